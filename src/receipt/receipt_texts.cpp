/*
 * Turns bontexte lines into printed receipt lines: header lines are wrapped in their font's size
 * codes, and footer lines stand behind the margin.
 */
#include "receipt/receipt_texts.h"

#include "receipt/receipt_lines.h"

namespace {

QString printedText(const QString& text)
{
    // Maps both blank-line markers to one space so that the empty check below keeps them.
    if (text == u"." || text.compare(u"<LEER>", Qt::CaseInsensitive) == 0)
        return QStringLiteral(" ");
    return text;
}

QString sizeCode(int font, const ReceiptCodes& codes)
{
    switch (font) {
    case 1: return codes.doubleHighWide;
    case 2: return codes.doubleHigh;
    case 3: return codes.doubleWide;
    default: return {};
    }
}

}  // namespace

void AddHeaderTexts(const QList<ReceiptText>& texts, const ReceiptCodes& codes, ReceiptLines& lines)
{
    for (const ReceiptText& t : texts) {
        const QString text = printedText(t.text);
        if (text.isEmpty())
            continue;
        const QString on = sizeCode(t.font, codes);
        // Only a sized line gets the normal-size code after it, so the size never carries into the
        // next line.
        lines.addRaw(on.isEmpty() ? text : on + text + codes.normalSize);
    }
}

void AddFooterTexts(const QList<ReceiptText>& texts, ReceiptLines& lines)
{
    for (const ReceiptText& t : texts) {
        const QString text = printedText(t.text);
        if (!text.isEmpty())
            lines.addRaw(lines.margin() + text);
    }
}
