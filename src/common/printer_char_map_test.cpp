#include "common/printer_char_map.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(PrinterCharMap, MapsTheTableAndLeavesTheRest)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("ÄÖÜäöüß€"), QByteArray("\x8E\x99\x9A\x84\x94\x81\xE1\xD5")},
        {QStringLiteral("éóú"), QByteArray("eou")},
        {QStringLiteral("Kaffee 2,50"), QByteArray("Kaffee 2,50")},
        {QStringLiteral("ÉàÇ°"), QByteArray("\xC9\xE0\xC7\xB0")},  // outside the table: Latin-1 bytes
        {QStringLiteral("a\u2026b\u4e2d"), QByteArray("a?b?")},    // no byte at all
        {QString(), QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrinterCharMap(c.text).toHex(' '), c.bytes.toHex(' ')) << c.text.toStdString();
}

}  // namespace
