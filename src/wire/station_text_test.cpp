/*
 * Checks StationText against a table of inputs and expected outputs, then checks that a null input
 * gives a null result.
 */
#include "wire/station_text.h"

#include <gtest/gtest.h>

TEST(StationText, KeepsNoCharacterThatSplitsAnEntry)
{
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"Wiener Schnitzel", "Wiener Schnitzel"},
        {"Wiener\rSchnitzel", "Wiener Schnitzel"},
        {"Wiener\r\nSchnitzel", "Wiener Schnitzel"},
        {"Wiener\nSchnitzel", "Wiener Schnitzel"},
        {"Käse\r\r", "Käse  "},
        {QString("Pommes") + QChar(3) + QChar(4) + "0003", "Pommes0003"},
        {QString(QChar(4)) + "\r" + QChar(3), " "},
        {"Crème brûlée\t", "Crème brûlée\t"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The trace names the failing input, since every case runs inside one test.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(StationText(c.text), c.expected);
    }
    // This is checked apart from the table, because a null and an empty QString compare equal.
    EXPECT_TRUE(StationText(QString()).isNull());
}
