/*
 * Renders a TicketPreview as plain text, one output line per printed line. Marker lines become
 * bracketed text. Text lines are indented by their alignment and carry a tag wherever the style
 * changes. Widths are worked out in dots from each run's cell width and turned into font-A columns
 * for the indent.
 */
#include "preview/ticket_preview.h"

#include <QStringList>
#include <algorithm>

namespace {

// Lists the differing attributes in a fixed order, width, height, bold, underline, font B, red, so
// equal styles always give the same tag; a style with all defaults gives "<normal>".
QString styleTag(const PreviewStyle& style)
{
    QStringList parts;
    if (style.width > 1)
        parts << QStringLiteral("W%1").arg(style.width);
    if (style.height > 1)
        parts << QStringLiteral("H%1").arg(style.height);
    if (style.bold)
        parts << QStringLiteral("fett");
    if (style.underline)
        parts << QStringLiteral("unterstrichen");
    if (style.smallFont)
        parts << QStringLiteral("schmal");
    if (style.red)
        parts << QStringLiteral("rot");
    return u'<' + (parts.isEmpty() ? QStringLiteral("normal") : parts.join(u' ')) + u'>';
}

// The runs without the blanks at the end of the line, which print nothing.
QList<PreviewRun> withoutTrailingBlanks(QList<PreviewRun> runs)
{
    // Takes the runs by value, so the line itself keeps its blanks. The loop strips the last run
    // and drops it when nothing is left, then moves on to the run before it, so trailing blanks
    // that span several styled runs all go.
    while (!runs.isEmpty()) {
        QString& text = runs.last().text;
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (!text.isEmpty())
            break;
        runs.removeLast();
    }
    return runs;
}

QString lineText(const PreviewLine& line, int paperDots)
{
    if (!line.marker.isEmpty())
        return u'[' + line.marker + u']';
    // The indent uses widthDots of all runs, trailing blanks included, and never goes below zero
    // for lines wider than the paper.
    const int freeDots = std::max(0, paperDots - line.widthDots());
    const int indentDots = line.align == PreviewLine::Align::Center  ? freeDots / 2
                           : line.align == PreviewLine::Align::Right ? freeDots
                                                                     : 0;
    // For example, centred "Titel" is 5 × 12 = 60 dots; (512 − 60) / 2 = 226 dots, and 226 / 12 =
    // 18 blanks.
    QString text(indentDots / kFontACellWidth, u' ');
    // Starts from the default style on every line, so a size left on gets its tag again on each
    // line, and a line in plain text gets no tag at all.
    PreviewStyle previous;
    for (const PreviewRun& run : withoutTrailingBlanks(line.runs)) {
        if (!(run.style == previous))
            text += styleTag(run.style);
        text += run.text;
        previous = run.style;
    }
    return text;
}

}  // namespace

// Each character counts its run's full cell width, for example "2x" in double width is 2 × 24 = 48
// dots.
int PreviewLine::widthDots() const
{
    int dots = 0;
    for (const PreviewRun& run : runs)
        dots += int(run.text.size()) * run.style.cellWidth();
    return dots;
}

QString PreviewText(const TicketPreview& preview)
{
    QString text;
    for (const PreviewLine& line : preview.lines)
        text += lineText(line, preview.paperDots) + u'\n';
    return text;
}
