/*
 * Prints one line per booked position: the article text and the amount in columns set by the
 * shape, then the VAT letter. Optional lines for quantity, discount and info follow each position.
 */
#include "common/cents.h"
#include "common/fixed_text.h"
#include "receipt/receipt_layout_parts.h"

namespace {

// With article numbers on, the text becomes number, dash, name, for example P1-Pfand.
QString articleText(const ReceiptLayout& l, const ReceiptPosition& p)
{
    return l.receipt.settings.showArticleNumbers ? p.artnr + u'-' + p.artbez : p.artbez;
}

QString positionLine(const ReceiptLayout& l, const ReceiptPosition& p)
{
    const QString amount = MoneyText(p.posbetrag);
    QString line;
    // Widths are in characters per shape: roll 27+9, narrow 18+9, short invoice 38+2+9. The full
    // invoice adds columns for quantity and unit price.
    switch (l.shape.columns) {
    case ReceiptShape::Columns::Roll:
        line = PadRight(articleText(l, p), 27) + PadLeft(amount, 9);
        break;
    case ReceiptShape::Columns::Narrow:
        line = PadRight(articleText(l, p), 18) + PadLeft(amount, 9);
        break;
    case ReceiptShape::Columns::ShortInvoice:
        line = PadRight(articleText(l, p), 38) + QStringLiteral("  ") + PadLeft(amount, 9);
        break;
    case ReceiptShape::Columns::Invoice:
        if (l.receipt.settings.showArticleNumbers)
            line = PadRight(p.artnr, 13) + QStringLiteral("  ") + PadRight(p.artbez, 24);
        else
            line = PadRight(p.artbez, 30);
        line += QStringLiteral("  ") + PadLeft(QString::number(p.menge), 5) + QStringLiteral("  ")
                + PadLeft(MoneyText(p.preis), 9) + QStringLiteral("  ") + PadLeft(amount, 9);
        break;
    }
    // Every layout ends the line with a space and the letter of the position's VAT key.
    return line + u' ' + VatLetter(p.vatKey);
}

}  // namespace

void AddPositions(const ReceiptLayout& l)
{
    for (const ReceiptPosition& p : l.receipt.positions) {
        l.lines.add(positionLine(l, p));
        // Layouts without a quantity column show quantity and unit price when more than one was sold.
        if (l.shape.columns != ReceiptShape::Columns::Invoice && p.menge != 1)
            l.lines.add(QStringLiteral("  %1 x ").arg(p.menge) + MoneyText(p.preis));
        if (p.rabatt != 0)
            l.lines.add(QStringLiteral(" Rabatt ") + MoneyText(p.rabatt));
        // Info is split at semicolons and empty or blank parts are dropped, so "ohne Pommes;;mit
        // Salat" gives two lines.
        for (const QString& info : p.info.split(u';', Qt::SkipEmptyParts))
            if (!info.trimmed().isEmpty())
                l.lines.add(QStringLiteral("  ") + info.trimmed());
    }
}
