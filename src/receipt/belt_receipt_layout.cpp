#include "receipt/belt_receipt_layout.h"

#include "common/cents.h"
#include "common/fixed_text.h"
#include "common/word_wrap.h"
#include "receipt/receipt_layout_parts.h"
#include "receipt/receipt_texts.h"

#include <QRegularExpression>

namespace {

constexpr int kBeltWidth = 29;
constexpr int kVatLabel = 8;
constexpr int kVatColumn = 7;

ReceiptShape beltShape()
{
    ReceiptShape shape;
    shape.columns = ReceiptShape::Columns::Narrow;
    shape.width = kBeltWidth;
    return shape;
}

void addCustomer(ReceiptLines& lines, const ReceiptCustomer& customer)
{
    lines.addBlank();
    for (const QString& text : {customer.name, customer.name2, customer.street, customer.town})
        if (!text.isEmpty())
            lines.add(text);
}

// Date (and time) of the booking, receipt number, table, waiter and the column header.
void addTitle(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    l.lines.addBlank();
    l.lines.add(r.bookedAt.toString(r.settings.showTime ? QStringLiteral("dd.MM.yyyy  HH:mm") : QStringLiteral("dd.MM.yyyy")));
    l.lines.addBlank();
    l.lines.add(QStringLiteral("Beleg-Nr %1").arg(r.bunr));
    l.lines.addBlank();
    l.lines.add(TableLine(r, QStringLiteral("Tisch "), QStringLiteral("Zimmer ")));
    if (r.settings.showWaiter)
        l.lines.add(QStringLiteral("Es bediente Sie ") + r.waiterName);
    l.lines.addBlank();
    l.lines.add(QStringLiteral("Text                  Preis"));
    l.addSeparator();
}

// Amounts are never cut: a wider one pushes the line past the paper and gets wrapped.
QString vatRow(const QString& label, qint64 gross, qint64 vat, qint64 net)
{
    return PadRight(label, kVatLabel) + MoneyText(gross).rightJustified(kVatColumn)
           + MoneyText(vat).rightJustified(kVatColumn) + MoneyText(net).rightJustified(kVatColumn);
}

// The VAT table in columns that fit the paper: a row per key with turnover (letters as on the
// till's receipt, key 0 last) and the total, all as booked in `kass`.
void addVatTable(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    l.lines.add(QString(kVatLabel, u' ') + PadLeft(u"Summe", kVatColumn) + PadLeft(u"MwSt", kVatColumn)
                + PadLeft(u"Netto", kVatColumn));
    qint64 totalVat = 0;
    qint64 totalGross = 0;
    for (int key : {1, 2, 3, 0}) {
        const qint64 gross = r.sums[size_t(key)];
        const qint64 tax = r.vat[size_t(key)];
        totalGross += gross;
        totalVat += tax;
        if (gross == 0)
            continue;
        const QString label = QString(VatLetter(key)) + u' ' + PadLeft(RateText(r.rates[size_t(key)]), 4) + u'%';
        l.lines.add(vatRow(label, gross, tax, gross - tax));
    }
    l.lines.add(vatRow(QStringLiteral("Summe"), totalGross, totalVat, totalGross - totalVat));
}

// A label with an amount that does not fit one line: the label wrapped, the amount still in the
// amount column, on the label's last line when there is room.
QStringList wrappedAmountLine(const QString& line, const ReceiptShape& shape)
{
    static const QRegularExpression amountAtEnd(QStringLiteral(" (-?\\d+,\\d\\d)$"));
    const QRegularExpressionMatch amount = amountAtEnd.match(line);
    if (!amount.hasMatch() || line.left(amount.capturedStart()).trimmed().isEmpty())
        return WrapWords(line, shape.width);
    QStringList lines = WrapWords(line.left(amount.capturedStart()), shape.width);
    const QString last = lines.takeLast();
    const QString joined = AmountLine(shape, last, amount.captured(1));
    if (joined.size() <= shape.width)
        lines << joined;
    else
        lines << last << amount.captured(1).rightJustified(shape.amountEnd());
    return lines;
}

QStringList onBeltPaper(const QStringList& laidOut, const ReceiptShape& shape)
{
    QStringList lines;
    for (const QString& line : laidOut) {
        if (line.trimmed().isEmpty())
            lines << QStringLiteral(" ");
        else if (line.size() <= shape.width)
            lines << line;
        else
            lines << wrappedAmountLine(line, shape);
    }
    return lines;
}

}  // namespace

QStringList LayOutBeltReceipt(const ReceiptRecord& r, const ReceiptPrintOptions& options)
{
    const ReceiptShape shape = beltShape();
    const ReceiptCodes noCodes{};
    ReceiptLines lines(QString(), ReceiptLines::Pages{});
    const ReceiptLayout layout{r, shape, noCodes, options, lines};

    AddHeaderTexts(r.headerTexts, noCodes, lines);
    if (r.customer)
        addCustomer(lines, *r.customer);
    addTitle(layout);
    AddPositions(layout);
    AddTotal(layout);
    AddVatSummary(layout, addVatTable);
    AddVouchersAndOutlays(layout);
    AddPayments(layout);
    if (!r.footerTexts.isEmpty()) {
        lines.addBlank();
        AddFooterTexts(r.footerTexts, lines);
    }
    return onBeltPaper(lines.take(), shape);
}
