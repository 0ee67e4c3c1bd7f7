/*
 * Builds the narrow/wide element string of a Code 39 symbol from a lookup table with one entry per
 * character. elementsOf finds a character's entry by a linear search. Code39Elements frames the
 * data in "*", looks up every character, and joins their entries with one narrow space between
 * characters.
 */
#include "printing/code39.h"

namespace {

struct Code39Symbol {
    char character;
    const char* elements;  // bar, space, bar, ... : five bars, four spaces
};

// The 43 characters and the start/stop character.
constexpr Code39Symbol kSymbols[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"},
};

const char* elementsOf(QChar c)
{
    // Lower-case letters are mapped to their capitals before the search; every other character is
    // looked up as it is.
    if (c >= u'a' && c <= u'z')
        c = QChar(c.unicode() - u'a' + u'A');
    for (const Code39Symbol& s : kSymbols) {
        if (c.unicode() == uchar(s.character))
            return s.elements;
    }
    return nullptr;
}

}  // namespace

QString Code39Elements(QStringView data)
{
    QString out;
    const QString symbol = u'*' + data.toString() + u'*';
    for (qsizetype i = 0; i < symbol.size(); ++i) {
        const bool inner = i > 0 && i + 1 < symbol.size();
        // A "*" is refused everywhere except the first and last position, the two added by the
        // framing, so data holding "*" gives an empty result.
        if (inner && symbol[i] == u'*')
            return {};  // start/stop only at the ends
        const char* elements = elementsOf(symbol[i]);
        if (!elements)
            return {};
        // A character takes 9 elements plus a gap, so n data characters give (n + 2) × 10 − 1
        // elements: 19 for empty data, 59 for "4711".
        if (i > 0)
            out += u'n';  // gap between characters
        out += QLatin1String(elements);
    }
    return out;
}
