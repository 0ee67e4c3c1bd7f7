#include "common/printer_char_map.h"

namespace {

struct Mapping {
    char16_t from;
    quint8 to;
};

constexpr Mapping kMappings[] = {
    {u'Ä', 142}, {u'Ö', 153}, {u'Ü', 154}, {u'ä', 132}, {u'ö', 148}, {u'ü', 129},
    {u'ß', 225}, {u'€', 213}, {u'é', 'e'}, {u'ó', 'o'}, {u'ú', 'u'},
};

char printerByte(char16_t c)
{
    for (const Mapping& m : kMappings) {
        if (m.from == c)
            return char(m.to);
    }
    return c < 256 ? char(c) : '?';
}

}  // namespace

QByteArray PrinterCharMap(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(printerByte(c.unicode()));
    return out;
}
