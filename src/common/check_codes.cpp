/*
 * Computes CRC-16/KERMIT over ANSI bytes with a 256-entry table built at compile time and writes
 * bytes as upper-case hex. It combines both into receipt check codes from a date and two
 * zero-padded numbers.
 */
#include "common/check_codes.h"

#include "platform/ansi_text.h"
#include "common/fixed_text.h"

#include <array>

namespace {

constexpr std::array<quint16, 256> makeCrcTable()
{
    std::array<quint16, 256> table{};
    // Each entry is the CRC of one byte value shifted out bit by bit with the reflected
    // polynomial, so the main loop handles a whole byte per lookup.
    for (unsigned i = 0; i < 256; ++i) {
        quint16 crc = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8408) : quint16(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<quint16, 256> kCrcTable = makeCrcTable();

}  // namespace

QByteArray Crc16Text(QByteArrayView ansi)
{
    quint16 crc = 0;
    // The low byte of the running CRC is mixed with the next input byte to pick the entry, and the
    // high byte shifts down into place.
    for (char c : ansi)
        crc = kCrcTable[(quint8(c) ^ crc) & 0xFF] ^ (crc >> 8);
    QByteArray out(2, Qt::Uninitialized);
    out[0] = char(crc & 0xFF);
    out[1] = char(crc >> 8);
    return out;
}

QByteArray Crc16Text(QStringView text) { return Crc16Text(ToAnsi(text)); }

QString HexText(QByteArrayView ansi)
{
    return QString::fromLatin1(ansi.toByteArray().toHex().toUpper());
}

QString HexText(QStringView text) { return HexText(ToAnsi(text)); }

QString CheckCode(const QDate& date, float number1, float number2)
{
    // The three parts are joined without separators in this exact order; changing the order, a
    // width or the date format changes every code stored beside existing receipts.
    const QString input = date.toString(QStringLiteral("dd.MM.yyyy")) + ZeroPad(number1, 10)
                          + ZeroPad(number2, 10);
    return HexText(Crc16Text(input));
}
