#include "common/printer_char_map.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <iterator>
#include <optional>

namespace {

struct Mapping {
    char32_t from;
    quint8 to;
};

// The kitchen and receipt printers' own table; it wins over the code page (é, ó, ú lose the
// accent although the code page has them, as tickets always have printed them).
constexpr Mapping kMappings[] = {
    {U'Ä', 142}, {U'Ö', 153}, {U'Ü', 154}, {U'ä', 132}, {U'ö', 148}, {U'ü', 129},
    {U'ß', 225}, {U'€', 213}, {U'é', 'e'}, {U'ó', 'o'}, {U'ú', 'u'},
};

// Code page 858, bytes 0x80..0xFF: code page 850 with € in place of the dotless i.
constexpr char16_t kCodePage858High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // 0xB0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // 0xC8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x20AC, 0x00CD, 0x00CE,  // 0xD0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // 0xE0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // 0xE8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // 0xF0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

constexpr char kReplacement = '?';

// The byte for a character, or nothing when neither the table nor the code page has it.
std::optional<char> directByte(char32_t c)
{
    for (const Mapping& m : kMappings) {
        if (m.from == c)
            return char(m.to);
    }
    if (c < 128)
        return char(c);
    const auto* end = std::end(kCodePage858High);
    const auto* hit = std::find(std::begin(kCodePage858High), end, c);
    if (hit != end)
        return char(0x80 + (hit - std::begin(kCodePage858High)));
    return std::nullopt;
}

// A letter the code page lacks ("ő", "ź") prints as its base letter, as the table does for é;
// only canonical decompositions count, so "…" or "ﬁ" are not turned into several characters.
char printerByte(char32_t c)
{
    if (const auto byte = directByte(c))
        return *byte;
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        const auto base = parts.isEmpty() ? std::nullopt : directByte(parts.front().unicode());
        if (base && *base != kReplacement)
            return *base;
    }
    return kReplacement;
}

}  // namespace

QByteArray PrinterCharMap(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        out.append(printerByte(c));
    return out;
}
