#include "common/printer_char_map.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(PrinterCharMap, TableFirstThenCodePage858ThenAVisibleReplacement)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("ÄÖÜäöüß€"), QByteArray("\x8E\x99\x9A\x84\x94\x81\xE1\xD5")},
        {QStringLiteral("éóú"), QByteArray("eou")},  // the table wins over the code page's é, ó, ú
        {QStringLiteral("Kaffee 2,50"), QByteArray("Kaffee 2,50")},
        {QStringLiteral("Crème brûlée"), QByteArray("Cr\x8Ame br\x96lee")},
        {QStringLiteral("Jalapeño"), QByteArray("Jalape\xA4o")},
        {QStringLiteral("20°C ½ £"), QByteArray("20\xF8" "C \xAB \x9C")},
        {QStringLiteral("ÉàÇÑÅøÿ"), QByteArray("\x90\x85\x80\xA5\x8F\x9B\x98")},
        {QStringLiteral("\u00A0\u00AD\u2017\u2592"), QByteArray("\xFF\xF0\xF2\xB1")},  // the code page's edges
        {QStringLiteral("\u0131"), QByteArray("?")},            // dotless i: its place holds € on 858
        {QStringLiteral("\u0151\u017A\u01D8"), QByteArray("oz\x81")},  // base letter: ő, ź, ǘ (ü + acute)
        {QStringLiteral("a\u2026b\u4e2d"), QByteArray("a?b?")},  // no byte and no base letter
        {QStringLiteral("\u0141\u0085"), QByteArray("??")},      // Ł has no decomposition; C1 control
        {QString::fromUcs4(U"x\U0001F600y"), QByteArray("x?y")},  // one replacement per character
        {QStringLiteral("\t\x1B"), QByteArray("\t\x1B")},        // ASCII controls unchanged
        {QString(), QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrinterCharMap(c.text).toHex(' '), c.bytes.toHex(' ')) << c.text.toStdString();
}

}  // namespace
