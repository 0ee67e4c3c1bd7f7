/*
 * Writes the head of the receipt: receipt number, booking time, table or room, waiter, and a
 * column header above the positions, closed by a separator. AddTitleBlock picks the invoice form
 * when the shape asks for it and the roll form otherwise. TableLine serves both forms.
 */
#include "common/fixed_text.h"
#include "receipt/receipt_layout_parts.h"

namespace {

// There are two spaces between date and time, for example 05.03.2024  23:59.
QString dateText(const QDateTime& at) { return at.toString(QStringLiteral("dd.MM.yyyy  HH:mm")); }

// The headings use the same widths as the position columns, so each heading stands over its
// values.
QString invoiceColumns(const ReceiptLayout& l)
{
    if (l.shape.columns == ReceiptShape::Columns::ShortInvoice)
        return PadRight(u"Bezeichnung", 38) + QStringLiteral("  ") + PadLeft(u"Preis", 9);
    QString header;
    if (l.receipt.settings.showArticleNumbers)
        header = PadRight(u"Artikelnummer", 13) + QStringLiteral("  ") + PadRight(u"Bezeichnung", 24);
    else
        header = PadRight(u"Bezeichnung", 30);
    return header + QStringLiteral("  ") + PadLeft(u"Menge", 5) + QStringLiteral("  ") + PadLeft(u"E-Preis", 9)
           + QStringLiteral("  ") + PadLeft(u"G-Preis", 9);
}

void addRollTitle(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    l.lines.add(QStringLiteral("Rechnung-Nr. %1").arg(r.bunr));
    l.lines.add(dateText(r.bookedAt));
    l.lines.add(TableLine(r, QStringLiteral("Tisch "), QStringLiteral("Zimmer ")));
    l.lines.add(QStringLiteral("Es bediente Sie ") + r.waiterName);
    // The width of the heading follows the narrow or roll column widths.
    if (l.shape.columns == ReceiptShape::Columns::Narrow)
        l.lines.add(QStringLiteral("Artikel               Preis"));
    else
        l.lines.add(QStringLiteral("Artikel                        Preis"));
    l.addSeparator();
}

void addInvoiceTitle(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    if (l.shape.customerLine)
        l.lines.add(QStringLiteral("Kunden-Nr: %1").arg(r.kdnr));
    if (r.settings.showTitle)
        l.lines.add(QStringLiteral("RECHNUNG"));
    l.lines.add(QStringLiteral("Datum   : ") + dateText(r.bookedAt));
    l.lines.add(QStringLiteral("Beleg-Nr: %1").arg(r.bunr));
    l.lines.add(TableLine(r, QStringLiteral("Tisch   : "), QStringLiteral("Zimmer  : ")));
    l.lines.add(QStringLiteral("Es bediente Sie ") + r.waiterName);
    l.lines.addBlank();
    l.lines.add(invoiceColumns(l));
    l.addSeparator();
}

}  // namespace

QString TableLine(const ReceiptRecord& r, const QString& tischLabel, const QString& roomLabel)
{
    if (r.tisch == 0)
        return QStringLiteral("Ausser-Haus-Verkauf");
    // The table number is widened to 64 bits before it is negated, so the lowest 32-bit value
    // cannot overflow; -205 prints as Zimmer 205.
    if (r.tisch < 0)
        return roomLabel + QString::number(-qint64(r.tisch));
    QString line = tischLabel + QString::number(r.tisch);
    // The table name follows only for a positive table, after one space.
    if (!r.tableName.isEmpty())
        line += u' ' + r.tableName;
    return line;
}

void AddTitleBlock(const ReceiptLayout& layout)
{
    if (layout.shape.invoiceTitle())
        addInvoiceTitle(layout);
    else
        addRollTitle(layout);
}
