#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

// Short check codes stored beside receipts (the crc columns of the receipt tables).

// CRC-16/KERMIT (reflected polynomial 0x8408, start 0, no final XOR) over the text's ANSI codes.
// The result is the two CRC bytes, low byte first, as a two-byte array.
QByteArray Crc16Text(QByteArrayView ansi);
QByteArray Crc16Text(QStringView text);

// Two upper-case hex digits per byte (per character's ANSI code): "\x89\x21" → "8921".
QString HexText(QByteArrayView ansi);
QString HexText(QStringView text);

// HexText(Crc16Text(date "dd.MM.yyyy" + ZeroPad(number1, 10) + ZeroPad(number2, 10))):
// four hex digits, low byte first. The numbers are single precision, as ZeroPad takes them.
QString CheckCode(const QDate& date, float number1, float number2);
