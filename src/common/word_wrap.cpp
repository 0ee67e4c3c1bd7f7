#include "common/word_wrap.h"

QStringList WrapWords(const QString& text, int width)
{
    if (width <= 0 || text.size() <= width)
        return {text};
    // Lines after the first keep the text's indent, unless it would leave too little room.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        ++lead;
    const QString indent(lead * 2 < width ? lead : 0, u' ');

    QStringList lines;
    QString rest = text;
    while (rest.size() > width) {
        // The last blank that still lets the line end inside the width; none: cut the word.
        qsizetype cut = rest.lastIndexOf(u' ', width);
        const bool onlyIndent = cut >= 0 && rest.left(cut).trimmed().isEmpty();
        if (cut <= 0 || onlyIndent)
            cut = width;
        QString line = rest.left(cut);
        while (line.endsWith(u' '))
            line.chop(1);
        lines << line;
        rest = rest.mid(cut);
        while (rest.startsWith(u' '))
            rest.remove(0, 1);
        if (rest.isEmpty())
            break;
        rest.prepend(indent);
    }
    if (!rest.isEmpty())
        lines << rest;
    return lines;
}
