/*
 * Implements ReceiptLines. Every line goes through append, which on paged layouts starts a new
 * page once the current page holds linesPerPage lines.
 */
#include "receipt/receipt_lines.h"

namespace {

const QString kFormFeed = QStringLiteral("\f");

}  // namespace

ReceiptLines::ReceiptLines(QString margin, Pages pages) : margin_(std::move(margin)), pages_(pages)
{
    if (pages_.paged)
        for (int i = 0; i < pages_.topMargin; ++i)
            append(QString());
}

// An empty line stays empty and does not hold just the margin.
void ReceiptLines::add(const QString& text) { append(text.isEmpty() ? text : margin_ + text); }

void ReceiptLines::addRaw(const QString& line) { append(line); }

void ReceiptLines::addBlank(int count)
{
    for (int i = 0; i < count; ++i)
        append(QString());
}

void ReceiptLines::fillPage()
{
    if (!pages_.paged || pages_.linesPerPage < 1)
        return;
    while (onPage_ != 0 && onPage_ < pages_.linesPerPage)
        append(QString());
}

void ReceiptLines::startPage()
{
    // The header and the top margin stand on the new page even when they fill it.
    ++page_;
    lines_ << kFormFeed << margin_ + QStringLiteral("Rechnung %1,  Seite %2").arg(pages_.bunr).arg(page_);
    for (int i = 0; i < pages_.topMargin; ++i)
        lines_ << QString();
    // The page header and the top margin count toward the page: with pageTop 1 and 14 lines per
    // page, 12 lines of content follow.
    onPage_ = 1 + pages_.topMargin;
}

void ReceiptLines::append(const QString& line)
{
    if (pages_.paged && pages_.linesPerPage >= 1 && onPage_ >= pages_.linesPerPage)
        startPage();
    lines_ << line;
    ++onPage_;
}
