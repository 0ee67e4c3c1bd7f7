/*
 * Converts between QString and single-byte code page 1252 text. Values below 0x80 and from 0xA0 to
 * 0xFF map one to one. The range 0x80 to 0x9F goes through kHighControls in both directions.
 */
#include "platform/ansi_text.h"

#include <array>

namespace {

// Code page 1252 between 0x80 and 0x9F; 0 where the code page leaves a hole.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char ansiByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // A character outside Latin-1 is searched for in the table, and its index gives the byte, 0x80
    // + index. A character not found becomes "?".
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c && c != 0)
            return char(0x80 + i);
    }
    return '?';
}

}  // namespace

QString FromAnsi(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = uchar(b);
        // A hole in the table reads as 0 and falls back to the byte's own value, so an undefined
        // byte keeps its Latin-1 meaning.
        const char16_t high = u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : 0;
        out.append(QChar(high != 0 ? high : char16_t(u)));
    }
    return out;
}

QByteArray ToAnsi(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(ansiByte(c.unicode()));
    return out;
}
