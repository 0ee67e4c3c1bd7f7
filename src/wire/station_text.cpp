/*
 * Builds the cleaned copy in one pass over the text.
 */
#include "wire/station_text.h"

QString StationText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u' ';
            // Skipping the LF makes CR LF one blank, while each lone CR still gives its own.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u' ';
        } else if (c != QChar(3) && c != QChar(4)) {
            out += c;
        }
    }
    // A null input stays null rather than becoming empty.
    return text.isNull() ? QString() : out;
}
