/*
 * Tests that a Handheld turns screen operations into its display model. They cover text and button
 * cells, window clears that keep what lies outside, overwriting a text, and the dialog and device
 * state the gateway sets. Each test applies ops to a fresh Handheld with its own StationStore.
 */
#include "handheld.h"
#include "omsim_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace wire;

// Returns by value so a test can keep the result const.
Handheld applied(const QList<ScreenOp>& ops)
{
    Handheld handheld;
    StationStore store;
    handheld.apply(ops, store);
    return handheld;
}

TEST(HandheldDisplay, MainMenuPutsMessageTextsAndButtonsOnTheirCells)
{
    Handheld handheld;
    StationStore store;
    handheld.apply(MainMenuScreen(7, QStringLiteral("Bestellung gesendet")).ops, store);

    const QStringList rows = handheld.display.rows();
    // 17 rows means row 16 is the last one written, with the empty rows below it dropped.
    ASSERT_EQ(rows.size(), 17) << "up to the last written row";
    EXPECT_EQ(rows[9], "Bestellung gesendet");
    EXPECT_EQ(rows[14], "Angemeldet: 1 - Anna");
    EXPECT_EQ(rows[15], "");
    EXPECT_EQ(rows[16], " Korvex-Kassensoftware");
    EXPECT_TRUE(handheld.display.texts().last().bold == false);

    const auto& buttons = handheld.display.buttons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0].rect.topLeft(), QPoint(32, 16));  // column 4 of 8 px, row 1 of 16 px
    EXPECT_EQ(buttons[1].rect.topLeft(), QPoint(32, 48));
    EXPECT_EQ(buttons[1].caption, "Kassieren");
    // (2, 150) lies left of x 32, where both buttons start, so no button is found.
    EXPECT_EQ(handheld.display.buttonAt(buttons[1].rect.center())->code, 79);
    EXPECT_EQ(handheld.display.buttonAt(QPoint(2, 150)), nullptr);
}

// The order screen keeps its title and buttons when the pad window is cleared, and a new button
// block replaces the main menu's buttons even where they lie outside every cleared window.
TEST(HandheldDisplay, PadWindowClearLeavesTitleAndButtonsOutsideIt)
{
    Handheld handheld;
    StationStore store;
    handheld.apply(MainMenuScreen(7, QStringLiteral("Eingabe abgebrochen")).ops, store);
    // The buttons sit on button row 8, y 128, and "-" flows 16 px after "+". "X" starts at column
    // 18, x 144. The window covers y 20 to 111, so the message at y 72 is cleared, while the login
    // line at y 112, the title above y 20 and the buttons at y 128 stay.
    handheld.apply({SetTitle{QStringLiteral("T:12  ORDER")}, EndTitleBlock{}, SetPos{0, 8},
                    AddTouchButton{0, 73, 8, 0, {}, QStringLiteral("+")},
                    AddTouchButton{0, 74, 8, 0, {}, QStringLiteral("-")},
                    AddTouchButton{0, 78, 4, 0, QStringLiteral("GRP1"), QStringLiteral("..")},
                    SetPos{18, 0}, AddTouchButton{0, 72, 8, 0, {}, QStringLiteral("X")}, EndButtons{},
                    SetWindow{0, 20, 140, 92}, ClearWindow{}, SetPos{0, 1}, AddText{QStringLiteral("1 Pils")}},
                   store);

    EXPECT_EQ(handheld.display.title(), "T:12  ORDER");
    QList<qint32> codes;
    for (const auto& b : handheld.display.buttons())
        codes << b.code;
    // The main menu's two buttons are gone because the first AddTouchButton after their EndButtons
    // opened a new set.
    EXPECT_EQ(codes, (QList<qint32>{73, 74, 78, 72}));
    EXPECT_EQ(handheld.display.buttonWithCode(74)->rect.topLeft(), QPoint(16, 128)) << "flows after +";
    EXPECT_EQ(handheld.display.buttonWithCode(72)->rect.right(), 159) << "X ends at the display edge";
    EXPECT_TRUE(handheld.display.buttonWithCaption(QStringLiteral(".."))->opensList());
    const QStringList rows = handheld.display.rows();
    EXPECT_EQ(rows.value(9), "") << "the message in the pad window is gone";
    EXPECT_EQ(rows.value(3), "1 Pils") << "row 1 of the window at y 20 is text row 3 of the display";
    EXPECT_EQ(rows.value(14), "Angemeldet: 1 - Anna") << "below the window nothing was cleared";

    // A full-display window reaches the title band, so title, buttons and every text go.
    handheld.apply({SetWindow{0, 0, 160, 160}, ClearWindow{}}, store);
    EXPECT_TRUE(handheld.display.title().isEmpty());
    EXPECT_TRUE(handheld.display.buttons().isEmpty());
    EXPECT_TRUE(handheld.display.rows().isEmpty());
}

TEST(HandheldDisplay, TextWrittenAgainOnTheSameCellReplacesTheOldOne)
{
    // The second text starts on the same cell, so it replaces the longer first one instead of
    // leaving "12" behind it.
    const Handheld handheld = applied({SetPos{0, 9}, AddText{QStringLiteral("Tisch > 12")}, SetPos{0, 9},
                                       AddText{QStringLiteral("Tisch >")}});
    EXPECT_EQ(handheld.display.rows().value(9), "Tisch >");
}

TEST(HandheldDisplay, DialogsAndDevicesTheGatewayOpens)
{
    // The test expects this raw sequence to leave the card reader on. The one sent later,
    // differing only in its last byte, switches it off.
    const Handheld handheld = applied({ShowMessage{68, QStringLiteral("Achtung"), QStringLiteral(" Artikel 99 nicht gefunden.")},
                                       OpenNumpad{4, QStringLiteral("Tischnummer eingeben")},
                                       OpenList{QStringLiteral("FULL"), 1, 0, {}}, ExpectCard{133},
                                       SendRaw{QByteArray("\x1B" "0\x80", 3)}, SetIndicator{80, 127, 7}});
    ASSERT_TRUE(handheld.message.has_value());
    EXPECT_EQ(handheld.message->title, "Achtung");
    EXPECT_EQ(handheld.numpad->prompt, "Tischnummer eingeben");
    EXPECT_EQ(handheld.list->name, "FULL");
    EXPECT_TRUE(handheld.ordercardExpected);
    EXPECT_TRUE(handheld.cardReaderOn);
    EXPECT_EQ(handheld.display.indicator(), (QList<qint32>{80, 127, 7}));

    // The copy keeps the first handheld unchanged. The effects report the switch without a beep.
    Handheld again = handheld;
    StationStore store;
    const ScreenEffects effects = again.apply({SendRaw{QByteArray("\x1B" "0\x00", 3)}}, store);
    EXPECT_FALSE(again.cardReaderOn);
    EXPECT_TRUE(effects.readerSwitched);
    EXPECT_FALSE(effects.beep);
}

}  // namespace
