/*
 * Builds one receipt's printed lines. It creates a ReceiptLines with the shape's margin and
 * paging, then runs each section builder in the order the sections appear on paper. Every builder
 * appends through one ReceiptLayout that refers to that same ReceiptLines.
 */
#include "receipt/receipt_layout.h"

#include "common/cents.h"
#include "receipt/receipt_layout_parts.h"
#include "receipt/receipt_texts.h"

namespace {

constexpr int kTrailingFeed = 3;

// Paged layouts use pageLeft as the margin and the others use leftMargin. Negative margins and a
// negative top margin count as zero, so a margin of 2 puts two spaces before every text line.
ReceiptLines linesFor(const ReceiptRecord& r, const ReceiptShape& shape)
{
    const ReceiptSettings& s = r.settings;
    const int margin = shape.paged ? s.pageLeft : s.leftMargin;
    return ReceiptLines(QString(qMax(0, margin), u' '), {shape.paged, s.linesPerPage, qMax(0, s.pageTop), r.bunr});
}

}  // namespace

void ReceiptLayout::addAmount(const QString& label, qint64 cents) const
{
    lines.add(AmountLine(shape, label, MoneyText(cents)));
}

void ReceiptLayout::addSeparator() const { lines.add(QString(shape.width, u'-')); }

QStringList LayOutReceipt(const ReceiptRecord& r, const ReceiptCodes& codes, const ReceiptPrintOptions& options)
{
    const ReceiptShape shape = ShapeOf(r);
    ReceiptLines lines = linesFor(r, shape);
    const ReceiptLayout layout{r, shape, codes, options, lines};
    const ReceiptSettings& s = r.settings;

    lines.addBlank(qMax(0, s.blankLinesBefore));
    if (shape.headerTexts) {
        // The logo code is added raw, so no margin spaces go in front of it.
        if (s.storedLogo)
            lines.addRaw(codes.logo);
        AddHeaderTexts(r.headerTexts, codes, lines);
    }
    AddTitleBlock(layout);
    AddPositions(layout);
    AddTotal(layout);
    AddVatSummary(layout);
    AddVouchersAndOutlays(layout);
    AddPayments(layout);
    if (s.showRemark && !r.info.isEmpty())
        for (const QString& line : r.info.split(u'\n'))
            lines.add(line.trimmed());
    AddFooterTexts(r.footerTexts, lines);
    if (options.reprint) {
        lines.addBlank();
        lines.add(QStringLiteral("Nachdruck ") + options.printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    }
    if (options.hospitalityForm)
        AddHospitalityForm(layout);
    if (shape.headerTexts && s.storedLogo2)
        lines.addRaw(codes.logo2);
    // Paper that is not paged gets three blank lines at the end; paged layouts get none.
    if (!shape.paged)
        lines.addBlank(kTrailingFeed);
    return lines.take();
}
