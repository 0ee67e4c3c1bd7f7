// The screens of touch and keypad handhelds, as the station receives them.
#include "gateway/handheld_rows.h"
#include "gateway/handheld_screens.h"
#include "testsupport/fake_station.h"
#include "testsupport/recording_handheld_work.h"

#include <gtest/gtest.h>

namespace {

// A touch handheld (MAX) with handle 42 on row 3. Row 3's waiter list includes a name long enough
// to be cut on the main menu.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rows.setWaiterChoices({"1-Anna", "17-Maximiliane Mustermann"});
        session.handheld = 42;
        session.row = 3;
        session.link.model = "MAX";
    }

    // Strips the 9 characters of the AddText(" prefix and the 2 of the closing ") from each
    // recorded call, leaving the text as the fake recorded it.
    QStringList addedTexts() const
    {
        QStringList texts;
        for (const QString& call : station.calls().filter("AddText("))
            texts << call.mid(9, call.size() - 11);
        return texts;
    }

    FakeStation station;
    HandheldRows rows;
    RecordingHandheldWork work;
    // Declared after station, rows and work, so the references it takes are to members that are
    // already built.
    HandheldScreens screens{station, rows, work};
    HandheldSession session;
};

TEST_F(ScreensTest, MainMenuWithOrdercardReaderHasFourButtonsAndCutsTheWaiterLine)
{
    // Index 1 is the long name, which must be truncated.
    rows.selectWaiter(3, 1);
    rows.setPadText(3, "2x Cola");
    session.link.ordercardReader = true;
    session.table = 8;
    session.customerCard = "4711";
    session.customerNumber = 12;

    screens.ShowMainMenu(session, "Bestellung gesendet");

    // The reader layout: message at row 13, then four buttons in rows 1, 2, 4 and 5.
    EXPECT_EQ(station.calls(), (QStringList{
        "BeginScreen(42, 16)", "SetWindow(0, 0, 160, 160)", "ClearWindow()", "SetFont(65, 0, 0)",
        "SetPos(0, 13)", "AddText(\"Bestellung gesendet\\r\\r\")",
        "SetPos(0, 14)",
        "AddText(\"Angemeldet: 17-Maximilian\\r\\r Korvex-Kassensoftware\\rOrderman-Gateway " GW_VERSION "\")",
        "SetFont(65, 1, 0)", "EndTextBlock()", "EndTitleBlock()",
        "SetPos(1, 1)", "AddTouchButton(0, 70, 8, 0, \"\", \"Tisch: Bestellen\")",
        "SetPos(1, 2)", "AddTouchButton(0, 79, 8, 0, \"\", \"Tisch: Kassieren\")",
        "SetPos(1, 4)", "AddTouchButton(0, 89, 8, 0, \"\", \"Karte: Bestellen\")",
        "SetPos(1, 5)", "AddTouchButton(0, 90, 8, 0, \"\", \"Karte: Kassieren\")",
        "EndButtons()", "SetIndicator(255, 255, 0)", "SendScreen(42)"}));
    // The main menu clears the session's table, card and customer number, and the row's pad text.
    EXPECT_EQ(session.table, 0);
    EXPECT_EQ(session.customerCard, "");
    EXPECT_EQ(session.customerNumber, 0);
    EXPECT_EQ(rows.row(3).padText, "");
}

TEST_F(ScreensTest, AWaiterNameWithALineBreakStaysOnItsLine)
{
    // A CR LF and two control characters inside the name.
    rows.setWaiterChoices({QString("3-Vro\r\nni") + QChar(3) + QChar(4)});
    rows.selectWaiter(3, 0);
    screens.ShowMainMenu(session, "");
    // The line break became a single space and the control characters are gone.
    EXPECT_EQ(addedTexts().filter("Angemeldet").value(0),
              "Angemeldet: 3-Vro ni\\r\\r Korvex-Kassensoftware\\rOrderman-Gateway " GW_VERSION);

    station.clearCalls();
    session.link.model = "LEO";
    session.keypad.mode = KeypadMode::MainMenu;
    // The keypad main menu uses the same text, but without the width cut.
    screens.ShowKeypadScreen(session, "");
    EXPECT_EQ(addedTexts().filter("Angemeldet"), QStringList{"Angemeldet: 3-Vro ni"});
}

TEST_F(ScreensTest, OrderScreenTitleNamesTheCardOrTheTable)
{
    // A one-digit table is padded to three places in the title.
    session.table = 7;
    screens.ShowOrderScreen(session);
    EXPECT_EQ(station.calls(), (QStringList{
        "BeginScreen(42, 16)", "SetTitle(\"T:7   ORDER\")", "EndTitleBlock()",
        "SetPos(0, 8)",
        "AddTouchButton(0, 73, 8, 0, \"\", \"+\")",
        "AddTouchButton(0, 74, 8, 0, \"\", \"-\")",
        "AddTouchButton(0, 77, 8, 0, \"\", \"Nr\")",
        "AddTouchButton(0, 78, 4, 0, \"GRP1\", \"..\")",
        "AddTouchButton(0, 75, 8, 0, \"\", \"\x18\")",
        "AddTouchButton(0, 76, 8, 0, \"\", \"\x19\")",
        "SetPos(0, 9)", "AddTouchButton(0, 71, 8, 0, \"\", \" Bestellen \")",
        "SetPos(14, 9)", "AddTouchButton(0, 84, 4, 0, \"KUEI\", \"I\")",
        "AddTouchButton(0, 85, 4, 0, \"BELA\", \"B\")",
        "SetPos(18, 0)", "AddTouchButton(0, 72, 8, 0, \"\", \"X\")",
        "EndButtons()", "SetWindow(0, 20, 140, 92)", "ClearWindow()", "SetIndicator(255, 255, 0)",
        "SendScreen(42)"}));
    EXPECT_EQ(work.padsCleared, 1);

    station.clearCalls();
    session.customerCard = "4711";
    screens.ShowOrderScreen(session);
    // Index 1 is the call right after BeginScreen.
    EXPECT_EQ(station.calls()[1], "SetTitle(\"KARTE: ORDER\")");
}

TEST_F(ScreensTest, CheckoutScreenLoadsTheTableAfterItIsShown)
{
    // Three digits fill the padding completely.
    session.table = 123;
    screens.ShowCheckoutScreen(session);
    EXPECT_EQ(station.calls()[1], "SetTitle(\"T:123KASSE\")");
    // Each checkout button appears exactly once.
    for (const char* button : {"\"0\")", "\"$\")", "\"  BAR  \")", "\"KARTE\")", "\"X\")"})
        EXPECT_EQ(station.calls().filter(button).size(), 1) << button;
    EXPECT_EQ(station.calls().last(), "SendScreen(42)");
    EXPECT_EQ(work.padsCleared, 1);
    EXPECT_EQ(work.checkoutLoads, 1);
}

TEST_F(ScreensTest, KeypadScreenOfEveryMode)
{
    session.link.model = "LEO";
    session.table = 15;
    work.padLines = {"1 Cola", "2 Bier"};
    work.lists["AGRP"] = {"Getränke", "Speisen", "Desserts"};
    // The article list name matches chosenGroup 3 padded to "0003".
    work.lists["0003"] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
    session.keypad.chosenGroup = 3;
    struct Case {
        KeypadMode mode;
        qint32 cursor;
        QStringList texts;
    };
    // The cursor values cover the middle of a short list, the top and bottom of a long one, and a
    // cursor past the end.
    const std::vector<Case> cases = {
        {KeypadMode::MainMenu, 0,
         {"Hauptmenü", "Angemeldet: 1-Anna", " Korvex(R)-Kassensoftware", "OK = Bestellen", "F2 = Kassieren"}},
        {KeypadMode::NewOrder, 0, {"- NEUE BESTELLUNG -", "Tisch >"}},
        {KeypadMode::Order, 0, {"T:15   BESTELLUNG", "1 Cola", "2 Bier", "Artikel >", "=Menge F2=Such OK=Best"}},
        {KeypadMode::Checkout, 0, {"- KASSIEREN -", "Tisch >"}},
        {KeypadMode::Pay, 0, {"T:15 KASSE", "1 Cola", "2 Bier", "=Zahlen J/N   F4=BAR"}},
        {KeypadMode::GroupChoice, 2, {"WARENGRUPPE WÄHLEN", " Getränke", ">Speisen", " Desserts", "OK=Auswählen"}},
        {KeypadMode::ArticleChoice, 1, {"ARTIKEL WÄHLEN", ">A1", " A2", " A3", " A4", " A5", "...", "OK=Auswählen"}},
        {KeypadMode::ArticleChoice, 8, {"ARTIKEL WÄHLEN", " A4", " A5", " A6", " A7", ">A8", "OK=Auswählen"}},
        // A cursor beyond the list comes back to its last entry.
        {KeypadMode::GroupChoice, 9, {"WARENGRUPPE WÄHLEN", " Getränke", " Speisen", ">Desserts", "OK=Auswählen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        station.clearCalls();
        session.keypad.mode = c.mode;
        session.keypad.listCursor = c.cursor;
        screens.ShowKeypadScreen(session, {});
        EXPECT_EQ(station.calls().mid(0, 2), (QStringList{"BeginScreen(42, 16)", "ClearWindow()"}));
        EXPECT_EQ(station.calls().last(), "SendScreen(42)");
        EXPECT_EQ(addedTexts(), c.texts);
    }
    // The last case's cursor of 9 was clamped to 3 and stored back in the session.
    EXPECT_EQ(session.keypad.listCursor, 3);
    EXPECT_EQ(work.checkoutLoads, 0);  // drawing the pay screen loads nothing: marks would be reset on every key

    station.clearCalls();
    session.keypad.mode = KeypadMode::MainMenu;
    screens.ShowKeypadScreen(session, "Bestellung gesendet");
    EXPECT_EQ(addedTexts().last(), "Bestellung gesendet");
}

TEST_F(ScreensTest, ProgressMessageAndKeypadErrorDisplays)
{
    screens.ShowProgress(42, "Bitte warten");
    screens.ShowMessageScreen(42, "Buchung OK", "BAR-Zahlung");
    screens.ShowKeypadError(42, "Falsche Taste");
    // With an empty message, only the block end and the error indicator are sent.
    screens.ShowKeypadError(42, {});
    EXPECT_EQ(station.calls(), (QStringList{
        "BeginScreen(42, 16)", "SetWindow(0, 0, 160, 160)", "ClearWindow()", "AddText(\"Bitte warten\")", "SendScreen(42)",
        "BeginScreen(42, 16)", "ShowMessage(68, \"Buchung OK\", \"BAR-Zahlung\")", "SendScreen(42)",
        "BeginScreen(42, 16)", "SetPos(0, 9)", "AddText(\"Falsche Taste\")", "EndTextBlock()", "SetIndicator(80, 127, 42)", "SendScreen(42)",
        "BeginScreen(42, 16)", "EndTextBlock()", "SetIndicator(80, 127, 42)", "SendScreen(42)"}));
}

}  // namespace
