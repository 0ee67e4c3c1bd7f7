/*
 * Tests KeyInput for both kinds of handheld: menu-card keys on touch handhelds (article keys,
 * group keys, learning unassigned keys through list "FULL"), and digits plus a terminating key on
 * keypad handhelds. The fixture builds on OrderPadTest, which supplies the database, the station
 * that records screen calls, and the sessions max and leo. It adds a second touch session and fake
 * actions that count their calls and return outcomes each test can set. Tests drive KeyString,
 * ArticleNumberEntered and FinishLearning, then check logged lines, recorded screens, pad contents
 * and omancodetab rows.
 */
#include "orders/key_input.h"

#include "order_pad_fixture_test.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class KeyInputTest : public OrderPadTest {
protected:
    // A menu-card key of a touch handheld: one scancode, key code 31.
    void press(HandheldSession& session, int scancode)
    {
        // The keycode 0x1F (31) marks a menu-card key. The scancode is a single byte.
        keys.KeyString(session, QByteArray(1, char(scancode)), QByteArray("\x1F"));
    }
    // Typed digits and a terminating key of a keypad handheld.
    void type(const QByteArray& typed, int scan)
    {
        // Scancodes and keycodes carry the same bytes: the typed digits followed by the
        // terminating byte. Input always goes to the keypad session leo.
        keys.KeyString(leo, typed + char(scan), typed + char(scan));
    }
    // List "FULL" closing, as the work wires it: the choice goes to the pad, then learning ends.
    void closeFull(HandheldSession& session, const QList<ListSelectionEntry>& entries)
    {
        // The order matters: the choice reaches the pad first, and only then does FinishLearning
        // assign the chosen article to the key. An empty entry list means the list was closed
        // without a choice.
        const ListApplied applied = pad.ApplyListSelection(session, {"FULL", entries});
        keys.FinishLearning(session, applied.chosenArticle);
    }
    // omancodetab as "scancode artnr artbez" lines, for the keys from 50 on (the demo's own are below).
    QStringList learnedKeys()
    {
        QStringList keyRows;
        Rows r = db().query("SELECT * FROM omancodetab ORDER BY id");
        while (r.next()) {
            // Scancode "0" is kept explicitly, because its toInt() of 0 falls below 50. A
            // placeholder row has an empty artbez, so trimmed() turns "50 XXX " into "50 XXX".
            if (r.text("scancode").toInt() >= 50 || r.text("scancode") == "0")
                keyRows << QString("%1 %2 %3").arg(r.text("scancode"), r.text("artnr"), r.text("artbez")).trimmed();
        }
        return keyRows;
    }
    QString listEntry(const QString& list, int index)
    {
        Rows r = db().query("SELECT artnr FROM omanlisttab WHERE listname = ? AND listindex = ?", {list, index});
        // Returns the artnr at a 1-based list index, or an empty string when that index has no
        // row.
        return r.next() ? r.text("artnr") : QString();
    }
    // A refresh of a touch handheld is recorded with the same calls as its error signal, so the
    // two compare equal.
    static QStringList refreshOf(const HandheldSession& session) { return errorSignalOf(session); }
    static QStringList fullListOf(const HandheldSession& session)
    {
        const QString h = QString::number(session.handheld);
        // This is the screen that opens list "FULL" so the operator can pick an article for an
        // unassigned key.
        return {"BeginScreen(" + h + ", 16)", "OpenList(\"FULL\", 1, 0, \"\")", "SetIndicator(255, 255, 0)",
                "SendScreen(" + h + ")"};
    }

    // A second touch session (handheld 8) for the tests where two handhelds learn keys at the same
    // time.
    HandheldSession other = sessionOf(8, 3, "MAX", 4);
    int ordersSent = 0;
    bool allSent = true;
    QStringList ticketsNotPrinted;
    int splits = 0;
    CheckoutAtHandheld checkoutOutcome{CheckoutAtHandheld::Kind::Booked, 1, true};
    int checkoutLoads = 0;
    QStringList checkouts;
    // offerUnsent and discardUnsent are left unset, so table entry goes straight to the table
    // screen.
    KeyInput::Actions actions{.sendOrder =
                                  [this](HandheldSession&) {
                                      ++ordersSent;
                                      SentOrder sent;
                                      // allSent and ticketsNotPrinted shape the SentOrder returned
                                      // by the fake send, and with it the handheld text and the
                                      // mode after Ok.
                                      sent.positionsFailed = allSent ? 0 : 1;
                                      sent.kitchen.failedNames = ticketsNotPrinted;
                                      return sent;
                                  },
                              .payAllSeparately =
                                  [this](HandheldSession&) {
                                      ++splits;
                                      return true;
                                  },
                              .checkoutTable =
                                  [this](HandheldSession&, const QString& kind) {
                                      checkouts << kind;
                                      return checkoutOutcome;
                                  },
                              .loadTableForCheckout =
                                  [this](HandheldSession& session) {
                                      ++checkoutLoads;
                                      // The fake loader draws the keypad screen as a load would,
                                      // so tests see the pay screen. checkoutLoads counts how
                                      // often it ran.
                                      screens.ShowKeypadScreen(session, {});
                                  }};
    // Logged lines are collected in `lines`. The second argument of the log call is ignored.
    KeyInput keys{{till.db(), station, screens, pad, [this](const QString& text, qint32) { lines << text; }, actions}};
};

}  // namespace

TEST_F(KeyInputTest, KeyStringsThatAreNoMenuCardKeyGetNoAnswer)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"\xFD\xFC", "\x1F"}, {"\xFB", "\x1F"}, {"\x11", "\x20"}, {"\x11\x12", "\x1F"}, {"", "\x1F"},
    };
    for (const auto& [scancodes, keycodes] : cases) {
        SCOPED_TRACE(scancodes.toHex().toStdString());
        lines.clear();
        keys.KeyString(max, scancodes, keycodes);
        // Each case expects exactly the two raw key-string log lines and no call to the station at
        // all.
        EXPECT_EQ(lines.size(), 2);
        EXPECT_THAT(station.calls(), IsEmpty());
    }
    EXPECT_THAT(padOf(max), IsEmpty());
}

// A keypad entry without its terminating key: the error signal, and no key-string lines for an
// entry that never was.
TEST_F(KeyInputTest, KeypadStringWithoutTerminatingKeyWritesNoLinesAndSignalsTheError)
{
    // An empty array on either side means there is no terminating key. Nothing is logged, the
    // error signal is shown, and the mode stays Order.
    const std::pair<QByteArray, QByteArray> cases[] = {{"", ""}, {"12", ""}, {"", "12"}};
    for (const auto& [scancodes, keycodes] : cases) {
        SCOPED_TRACE(scancodes.toStdString() + "/" + keycodes.toStdString());
        lines.clear();
        station.clearCalls();
        leo.keypad.mode = KeypadMode::Order;
        keys.KeyString(leo, scancodes, keycodes);
        EXPECT_THAT(lines, IsEmpty());
        EXPECT_EQ(lastScreenOf(leo), errorSignalOf(leo));
        EXPECT_EQ(leo.keypad.mode, KeypadMode::Order);
    }
}

TEST_F(KeyInputTest, MenuCardKeyWithoutTableOrInCheckoutOnlyRefreshes)
{
    // With no table (0), or while the numpad is in checkout, an article key and an unassigned key
    // both only refresh the screen. Nothing is added to the pad and nothing is learned.
    const std::pair<qint32, NumpadPurpose> cases[] = {{0, NumpadPurpose::Table}, {12, NumpadPurpose::Checkout}};
    for (const auto& [table, purpose] : cases) {
        max.table = table;
        max.numpadPurpose = purpose;
        station.clearCalls();
        press(max, 17);  // an article key
        press(max, 50);  // an unassigned key: not learned now
        EXPECT_EQ(station.screensOf(max.handheld), QList<QStringList>({refreshOf(max), refreshOf(max)}));
    }
    EXPECT_THAT(padOf(max), IsEmpty());
    EXPECT_THAT(learnedKeys(), IsEmpty());
}

TEST_F(KeyInputTest, ArticleKeyAddsItsArticleToThePad)
{
    press(max, 17);
    // The first two lines are the raw key string in hex and in ASCII. The third names the key and
    // its article.
    EXPECT_EQ(lines.mid(0, 3), QStringList({"[KeybStringInstr]:  Scancodes(Hex)=11 / Keycodes(Hex)=1F",
                                            "[KeybStringInstr]:  Scancodes(Asc)=\x11 / Keycodes(Asc)=\x1F",
                                            "Artikeltaste17: 301 Wiener Schnitzel vom Kalb"}));
    EXPECT_EQ(padOf(max), QStringList({"1 1x301"}));
    EXPECT_THAT(lastScreenOf(max), Contains("AddText(\">1xWiener Schnitzel\")"));
}

TEST_F(KeyInputTest, GroupKeysOpenTheGroupsArticleList)
{
    // Scancode 61 is mapped to a group that has no articles, so its press gets the error signal
    // instead of a list.
    run("INSERT INTO omancodetab (scancode, artnr) VALUES ('60', 'grp:7'), ('61', 'GRP:9')");
    const QStringList openWines = {"BeginScreen(7, 16)", "OpenList(\"0007\", 1, 0, \"\")", "SetIndicator(255, 255, 0)",
                                   "SendScreen(7)"};
    struct Case {
        int scancode;
        QString line;
        QStringList screen;
    };
    const Case cases[] = {
        {34, "ArtikelGrpTaste 34: 7 Weine", openWines},
        {60, "ArtikelGrpTaste 60: 7 Weine", openWines},        // lower case is a group key too
        {61, "ArtikelGrpTaste 61: 9 ", errorSignalOf(max)},   // a group without articles has no list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scancode);
        press(max, c.scancode);
        EXPECT_THAT(lines, Contains(c.line));
        EXPECT_EQ(lastScreenOf(max), c.screen);
    }
    EXPECT_THAT(padOf(max), IsEmpty());
}

TEST_F(KeyInputTest, UnassignedKeyIsLearnedFromListFull)
{
    // When learning starts, a placeholder row "XXX" is written at once and the session records
    // which key it is learning. After learning ends, pressing the key adds its article like any
    // article key: two presses give two pad lines.
    press(max, 0);
    EXPECT_THAT(lines, Contains("Artikeltaste 0 ist keiner ArtNr zugeordnet"));
    EXPECT_EQ(lastScreenOf(max), fullListOf(max));
    EXPECT_EQ(learnedKeys(), QStringList({"0 XXX"}));
    EXPECT_EQ(max.learning.scancode, "0");

    // Pressed again while its article is being chosen: only the screen again, never article "XXX".
    press(max, 0);
    EXPECT_EQ(lastScreenOf(max), refreshOf(max));
    EXPECT_EQ(learnedKeys(), QStringList({"0 XXX"}));

    closeFull(max, {{indexOf("FULL", "802"), 1}});
    EXPECT_EQ(learnedKeys(), QStringList({"0 802 Cappuccino"}));
    EXPECT_EQ(max.learning.scancode, "");
    press(max, 0);
    EXPECT_EQ(padOf(max), QStringList({"1 1x802", "2 1x802"}));
}

TEST_F(KeyInputTest, TwoHandheldsLearningAtOnceEachAssignOnlyTheirOwnKey)
{
    press(max, 50);
    press(other, 51);
    // Each handheld gets its own placeholder. Closing list "FULL" on one handheld assigns only
    // that handheld's key.
    EXPECT_EQ(learnedKeys(), QStringList({"50 XXX", "51 XXX"}));

    closeFull(other, {{indexOf("FULL", "803"), 1}});
    EXPECT_EQ(learnedKeys(), QStringList({"50 XXX", "51 803 Espresso"}));
    press(max, 50);  // still being learned by the first handheld
    EXPECT_EQ(lastScreenOf(max), refreshOf(max));

    // Closing without a choice deletes the placeholder, so the next press of key 50 starts
    // learning again.
    closeFull(max, {});  // closed without a choice
    EXPECT_EQ(learnedKeys(), QStringList({"51 803 Espresso"}));
    press(max, 50);
    EXPECT_EQ(lastScreenOf(max), fullListOf(max));
}

TEST_F(KeyInputTest, PlaceholdersOfAnEarlierRunGoAtStartSoTheirKeysCanBeLearned)
{
    press(max, 50);
    press(other, 51);
    closeFull(other, {{indexOf("FULL", "803"), 1}});
    // The gateway ended while the first key was being learned; the next run starts afresh.
    HandheldSession restarted = sessionOf(7, 1, "MAX", 12);
    // At startup, placeholders left over from an earlier run are dropped, while keys that were
    // already learned stay.
    keys.DropUnfinishedLearning();
    EXPECT_EQ(learnedKeys(), QStringList({"51 803 Espresso"}));
    press(restarted, 50);
    EXPECT_EQ(lastScreenOf(restarted), fullListOf(restarted));
}

TEST_F(KeyInputTest, ALogonAgainWhileLearningFreesTheKey)
{
    press(max, 50);
    press(other, 51);
    // Only max's learning is dropped. The other handheld's placeholder for 51 remains.
    keys.DropLearning(max);  // max logs on again; its list "FULL" is gone
    EXPECT_EQ(max.learning.scancode, "");
    EXPECT_EQ(learnedKeys(), QStringList({"51 XXX"}));  // the other handheld's learning goes on

    HandheldSession again = sessionOf(7, 1, "MAX", 12);
    press(again, 50);
    EXPECT_EQ(lastScreenOf(again), fullListOf(again));
    closeFull(again, {{indexOf("FULL", "802"), 1}});
    // Rows are ordered by id. Key 50's placeholder was deleted and written again, so its row now
    // follows 51.
    EXPECT_EQ(learnedKeys(), QStringList({"51 XXX", "50 802 Cappuccino"}));
}

TEST_F(KeyInputTest, AKeyDeletedWhileItWasLearnedIsReportedNotLearned)
{
    struct Case {
        const char* name;
        const char* meanwhile;  // what the operator or another handheld did to key 50
        QStringList keysAfter;
    };
    // If the placeholder disappears or changes while the list is open, learning overwrites nothing
    // and reports the deletion. In the second case the row keeps 803 and does not become 802.
    const Case cases[] = {
        {"deleted", "DELETE FROM omancodetab WHERE scancode = '50'", {}},
        {"deleted and learned elsewhere", "UPDATE omancodetab SET artnr = '803', artbez = 'Espresso' WHERE scancode = '50'",
         {"50 803 Espresso"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without key 50 and without omanscr rows, so the cases do not see each
        // other's rows.
        run("DELETE FROM omancodetab WHERE scancode = '50'");
        run("DELETE FROM omanscr");
        lines.clear();
        press(max, 50);
        run(c.meanwhile);
        closeFull(max, {{indexOf("FULL", "802"), 1}});

        EXPECT_EQ(learnedKeys(), c.keysAfter);
        EXPECT_EQ(max.learning.scancode, "");
        EXPECT_THAT(lines, Contains("Artikeltaste 50: Taste wurde inzwischen gelöscht"));
        EXPECT_EQ(lastScreenOf(max), QStringList({"BeginScreen(7, 16)",
                                                  "ShowMessage(68, \"Achtung\", \"Taste wurde inzwischen gelöscht\")",
                                                  "SetIndicator(255, 255, 0)", "SendScreen(7)"}));
        EXPECT_EQ(padOf(max), QStringList({"1 1x802"}));  // the chosen article still went to the pad
    }
}

TEST_F(KeyInputTest, ASecondUnassignedKeyBeforeTheListClosedGivesUpTheFirst)
{
    press(max, 50);
    press(max, 51);
    // Only the later key, 51, takes the choice. The placeholder for 50 is gone.
    closeFull(max, {{indexOf("FULL", "802"), 1}});
    EXPECT_EQ(learnedKeys(), QStringList({"51 802 Cappuccino"}));
}

TEST_F(KeyInputTest, NoArticleThatDoesNotExistIsAddedOrLearned)
{
    // The article is deleted after the lists were built, so 803 is still offered in "FULL". Key 52
    // is mapped to an article number that does not exist.
    run("DELETE FROM artikel WHERE artnr = '803'");  // after the lists were built
    run("INSERT INTO omancodetab (scancode, artnr) VALUES ('52', '999')");

    press(max, 52);
    EXPECT_EQ(lastScreenOf(max), errorSignalOf(max));

    press(max, 50);
    closeFull(max, {{indexOf("FULL", "803"), 1}});
    EXPECT_EQ(lastScreenOf(max), errorSignalOf(max));
    EXPECT_FALSE(anyStartsWith(learnedKeys(), "50 "));
    EXPECT_THAT(padOf(max), IsEmpty());
}

TEST_F(KeyInputTest, KeypadTerminatingKeysMoveBetweenTheScreens)
{
    struct Case {
        KeypadMode from;
        QByteArray typed;
        int scan;
        KeypadMode to;
        QString firstLine;  // "" = the keypad error display
    };
    // An empty firstLine means the expected screen is the error display. Only the Checkout-to-Pay
    // case enters Pay, which is why the table is loaded exactly once.
    const Case cases[] = {
        {KeypadMode::MainMenu, "", 27, KeypadMode::NewOrder, "- NEUE BESTELLUNG -"},
        {KeypadMode::MainMenu, "", 6, KeypadMode::Checkout, "- KASSIEREN -"},
        {KeypadMode::NewOrder, "12", 25, KeypadMode::Order, "T:12   BESTELLUNG"},
        {KeypadMode::Checkout, "7", 25, KeypadMode::Pay, "T:7 KASSE"},
        {KeypadMode::Order, "", 6, KeypadMode::GroupChoice, "WARENGRUPPE WÄHLEN"},
        {KeypadMode::GroupChoice, "", 1, KeypadMode::MainMenu, "Hauptmenü"},
        {KeypadMode::MainMenu, "", 28, KeypadMode::MainMenu, ""},
        {KeypadMode::Order, "", 8, KeypadMode::Order, ""},
        {KeypadMode::NewOrder, "", 99, KeypadMode::NewOrder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scan);
        leo.keypad.mode = c.from;
        type(c.typed, c.scan);
        EXPECT_EQ(leo.keypad.mode, c.to);
        if (c.firstLine.isEmpty())
            EXPECT_EQ(lastScreenOf(leo), errorSignalOf(leo));
        else
            EXPECT_THAT(lastScreenOf(leo), Contains("AddText(\"" + c.firstLine + "\")"));
    }
    EXPECT_EQ(checkoutLoads, 1);  // entering the pay screen loaded the table
}

TEST_F(KeyInputTest, KeypadTableNumberStartsAnEmptyPad)
{
    add(leo, {"301", "302"});
    leo.keypad.mode = KeypadMode::NewOrder;
    lines.clear();
    type("12", 25);
    // Table entry writes the two raw key-string lines, then the terminating key, then the typed
    // input, and finally the table.
    EXPECT_EQ(lines, QStringList({"[KeybStringInstr]:  Scancodes(Hex)=313219 / Keycodes(Hex)=313219",
                                  "[KeybStringInstr]:  Scancodes(Asc)=12\x19 / Keycodes(Asc)=12\x19",
                                  "Abschluss-Taste:  Scancode=25 / Keycode=25", "Eingabe:  Scancodes=12 / Keycodes=12",
                                  "Tisch 12"}));
    EXPECT_EQ(leo.table, 12);
    EXPECT_THAT(padOf(leo), IsEmpty());
    // The new table's pad starts with both the cursor and the first visible line at 1.
    EXPECT_EQ(leo.pad.cursor, 1);
    EXPECT_EQ(leo.pad.firstLine, 1);
}

TEST_F(KeyInputTest, KeypadPadKeysActOnTheCursorLine)
{
    add(leo, {"301"});
    type("", 28);
    EXPECT_EQ(padOf(leo), QStringList({"1 2x301"}));
    type("", 3);
    EXPECT_EQ(padOf(leo), QStringList({"1 1x301"}));
    type("", 26);
    EXPECT_THAT(padOf(leo), IsEmpty());
}

TEST_F(KeyInputTest, ArticleNumberIsLookedUp)
{
    type("301", 25);
    EXPECT_EQ(padOf(leo), QStringList({"1 1x301"}));
    EXPECT_THAT(lines, Contains("PLU: 301 Wiener Schnitzel vom Kalb"));

    type("999", 25);
    // A missing article is reported with a message, and the pad keeps what it already had.
    EXPECT_EQ(lastScreenOf(leo), QStringList({"BeginScreen(9, 16)",
                                              "ShowMessage(68, \"Achtung\", \" Artikel 999 nicht gefunden.\")",
                                              "SendScreen(9)"}));
    EXPECT_EQ(padOf(leo), QStringList({"1 1x301"}));

    // The touch handheld's article numpad takes the same road.
    keys.ArticleNumberEntered(max, "999");
    EXPECT_EQ(lastScreenOf(max), QStringList({"BeginScreen(7, 16)",
                                              "ShowMessage(68, \"Achtung\", \" Artikel 999 nicht gefunden.\")",
                                              "SetIndicator(255, 255, 0)", "SendScreen(7)"}));
    keys.ArticleNumberEntered(max, "803");
    EXPECT_EQ(padOf(max), QStringList({"1 1x803"}));
}

TEST_F(KeyInputTest, KeypadGroupAndArticleChoiceAddTheEntryUnderTheCursor)
{
    // F2 in Order opens the group choice. The test then puts the cursor on group 4 directly, and
    // Ok opens that group's articles with the cursor back at 1.
    type("", 6);
    leo.keypad.listCursor = indexOf("AGRP", "4");
    type("", 27);
    EXPECT_EQ(leo.keypad.mode, KeypadMode::ArticleChoice);
    EXPECT_EQ(leo.keypad.chosenGroup, 4);
    EXPECT_EQ(leo.keypad.listCursor, 1);
    type("", 9);
    type("", 27);
    // One CursorDown moved the cursor from 1 to 2, so Ok adds the group's second entry.
    const QString second = listEntry("0004", 2);
    EXPECT_EQ(leo.keypad.mode, KeypadMode::Order);
    EXPECT_EQ(padOf(leo), QStringList({"1 1x" + second}));
    EXPECT_THAT(lines, Contains("Auswahl Gruppe 4"));
    EXPECT_THAT(lines, Contains("Auswahl Artikel " + second));
}

TEST_F(KeyInputTest, KeypadChoiceOfWhatIsNotThereGivesTheErrorDisplay)
{
    // Group 9 is added at index 99 but has no article list. The first article of group 4 is
    // deleted. Index 120 lies past the end of AGRP.
    run("INSERT INTO omanlisttab (listname, listindex, artnr, artbez) VALUES ('AGRP', 99, '9', 'Leer')");
    run("DELETE FROM artikel WHERE artnr = ?", {listEntry("0004", 1)});
    struct Case {
        const char* name;
        KeypadMode mode;
        qint32 listCursor;
    };
    const Case cases[] = {
        {"group index past the end", KeypadMode::GroupChoice, 120},
        {"group without articles", KeypadMode::GroupChoice, 99},
        {"article index past the end", KeypadMode::ArticleChoice, 99},
        {"article gone", KeypadMode::ArticleChoice, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leo.keypad.mode = c.mode;
        leo.keypad.chosenGroup = 4;
        leo.keypad.listCursor = c.listCursor;
        type("", 27);
        EXPECT_EQ(leo.keypad.mode, c.mode);
        EXPECT_EQ(lastScreenOf(leo), errorSignalOf(leo));
    }
    EXPECT_THAT(padOf(leo), IsEmpty());
}

TEST_F(KeyInputTest, KeypadOkSendsTheOrder)
{
    type("", 27);
    EXPECT_EQ(ordersSent, 1);
    EXPECT_EQ(leo.keypad.mode, KeypadMode::MainMenu);
    EXPECT_THAT(lastScreenOf(leo), Contains("AddText(\"Bestellung gesendet\")"));
}

TEST_F(KeyInputTest, KeypadOkKeepsTheOrderScreenWhenNotEverythingWasSent)
{
    allSent = false;
    type("", 27);
    EXPECT_EQ(ordersSent, 1);
    EXPECT_EQ(leo.keypad.mode, KeypadMode::Order);
    EXPECT_THAT(lastScreenOf(leo), Contains("AddText(\"Nicht alles gesendet!\")"));
}

TEST_F(KeyInputTest, KeypadOkSaysWhichKitchenTicketDidNotPrint)
{
    // The positions were all sent, so the mode returns to the main menu. The failed tickets
    // replace the "sent" text.
    ticketsNotPrinted = {"KÜCHE", "BAR"};
    type("", 27);
    EXPECT_EQ(leo.keypad.mode, KeypadMode::MainMenu) << "the order is at the table";
    EXPECT_THAT(lastScreenOf(leo), Contains("AddText(\"Bon nicht gedruckt: KÜCHE, BAR\")"));
    EXPECT_THAT(lastScreenOf(leo), Not(Contains("AddText(\"Bestellung gesendet\")")));
}

TEST_F(KeyInputTest, KeypadCashCheckoutSaysBookedOnlyWhenItWas)
{
    using Kind = CheckoutAtHandheld::Kind;
    struct Case {
        CheckoutAtHandheld outcome;
        KeypadMode after;
        QString shown;
        int loads;  // the table loaded again
    };
    // Each outcome is set on the fake checkout and then the cash key is pressed in Pay for table
    // 5. The expected log line is "Tisch5 abgerechnet" only for Booked.
    const Case cases[] = {
        {{Kind::Failed}, KeypadMode::Pay, "Buchung fehlgeschlagen", 0},
        {{Kind::NothingMarked}, KeypadMode::Pay, "Keine Position markiert", 0},
        {{Kind::TableChanged}, KeypadMode::Pay, "Tisch wurde geändert", 1},
        {{Kind::Booked, 4, false}, KeypadMode::MainMenu, "Beleg nicht gedruckt", 0},
        {{Kind::Booked, 5, true}, KeypadMode::MainMenu, "Buchung OK", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        leo.keypad.mode = KeypadMode::Pay;
        leo.table = 5;
        checkoutOutcome = c.outcome;
        checkoutLoads = 0;
        lines.clear();
        type("", 8);
        EXPECT_EQ(leo.keypad.mode, c.after);
        EXPECT_THAT(lastScreenOf(leo), Contains("AddText(\"" + c.shown + "\")"));
        EXPECT_EQ(lines.contains("Tisch5 abgerechnet"), c.outcome.kind == Kind::Booked);
        EXPECT_EQ(checkoutLoads, c.loads);
    }
    // Every press books the kind "BAR".
    EXPECT_EQ(checkouts, QStringList(std::size(cases), "BAR"));

    leo.keypad.mode = KeypadMode::Pay;
    // Pay separately redraws the pay screen through the loader, showing "T:5 KASSE".
    type("", 2);
    EXPECT_EQ(splits, 1);
    EXPECT_THAT(lastScreenOf(leo), Contains("AddText(\"T:5 KASSE\")"));
}

TEST_F(KeyInputTest, KeypadCheckoutKeysWithoutCheckoutSaySoInsteadOfPretending)
{
    // This input has only sendOrder and no log sink. Both checkout keys show the unavailable
    // message, and Pay is kept.
    KeyInput withoutCheckout{{till.db(), station, screens, pad, {}, {.sendOrder = actions.sendOrder}}};
    const QStringList unavailable = {"BeginScreen(9, 16)", "SetPos(0, 9)", "AddText(\"Kassieren nicht verfügbar\")",
                                     "EndTextBlock()", "SetIndicator(80, 127, 9)", "SendScreen(9)"};
    for (const char scan : {'\x02', '\x08'}) {
        leo.keypad.mode = KeypadMode::Pay;
        withoutCheckout.KeyString(leo, QByteArray(1, scan), QByteArray(1, scan));
        EXPECT_EQ(leo.keypad.mode, KeypadMode::Pay);
        EXPECT_EQ(lastScreenOf(leo), unavailable);
    }
}
