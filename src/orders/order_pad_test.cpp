/*
 * Tests of the order pad against a live database and a recording station. The fixture's sessions
 * max and leo act as a touch and a keypad handheld, as the screens the tests expect show. The
 * tests add articles, move the cursor, change quantities and apply list selections. They then
 * check three things: the omanscr rows read back as "position quantity x article", the last screen
 * calls sent to the handheld, and the main window's row text. The checkout fixture loads a table
 * into both bestellung and omanscr with every line marked, so the tests can follow each mark in
 * both tables and the sum of the marked lines.
 */
#include "common/sql_literals.h"
#include "orders/pad_quantity.h"
#include "order_pad_fixture_test.h"

#include <gmock/gmock.h>

#include <limits>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Prices are in cents: 480 is shown as 4,80 in the sum.
struct CheckoutLine {
    QString artnr;
    QString artbez;
    qint32 quantity;
    qint32 price;
};

class OrderPadCheckoutTest : public OrderPadTest {
protected:
    // The table's positions in bestellung and on the pad, every one marked, as loading the table
    // for checkout leaves them.
    void loadTable(HandheldSession& session, const QList<CheckoutLine>& positions)
    {
        const QString marked = SqlBool(true, db().dialect());
        qint32 pos = 0;
        for (const CheckoutLine& p : positions) {
            // Each position gets its bestellung row first, because the omanscr line must carry
            // that row's id in bestrecid.
            run("INSERT INTO bestellung (tisch, artnr, artbez, menge, epreis, payoman) VALUES (?, ?, ?, ?, ?, " + marked
                    + ")",
                {session.table, p.artnr, p.artbez, p.quantity, p.price});
            // MAX(id) is taken as the row just inserted. This holds only while the test inserts
            // one row at a time.
            Rows id = db().query("SELECT MAX(id) AS id FROM bestellung");
            // An ASSERT in this helper only leaves the helper; the calling test goes on.
            ASSERT_TRUE(id.next());
            // Pad positions are numbered 1, 2, 3 with no gaps, in the order of the list.
            run("INSERT INTO omanscr (oman, pos, mark, artnr, artbez, menge, preis, bestrecid) VALUES (?, ?, " + marked
                    + ", ?, ?, ?, ?, ?)",
                {session.handheld, ++pos, p.artnr, p.artbez, p.quantity, p.price, id.integer("id")});
        }
        // The cursor and the window start on the first line, as a freshly loaded table would.
        session.pad.cursor = 1;
        session.pad.firstLine = 1;
    }
    // "artnr pad-mark order-mark" per line.
    QStringList marksOf(const HandheldSession& session)
    {
        QStringList marks;
        // The join on bestrecid pairs each pad line with its order row, so a mark written to only
        // one of the two tables shows up as differing flags.
        Rows r = db().query("SELECT omanscr.artnr, omanscr.mark, bestellung.payoman FROM omanscr "
                            "JOIN bestellung ON bestellung.id = omanscr.bestrecid WHERE oman = ? ORDER BY pos",
                            {session.handheld});
        while (r.next())
            marks << QString("%1 %2 %3").arg(r.text("artnr")).arg(r.flag("mark")).arg(r.flag("payoman"));
        return marks;
    }

    // The sum of all three lines is 2 × 480 + 2290 + 3 × 250 = 4000 cents, shown as 40,00.
    const QList<CheckoutLine> table_{{"601", "Helles vom Fass 0,5l", 2, 480},
                                     {"301", "Wiener Schnitzel vom Kalb", 1, 2290},
                                     {"803", "Espresso", 3, 250}};
};

}  // namespace

TEST_F(OrderPadTest, AddedLinesFollowEachOtherAndTheWindowFollowsTheCursor)
{
    // The first line gets position 1, and the cursor and window stay on it.
    add(max, {"301"});
    EXPECT_EQ(padOf(max), QStringList({"1 1x301"}));
    EXPECT_EQ(max.pad.cursor, 1);
    EXPECT_EQ(max.pad.firstLine, 1);

    // After seven lines the cursor is on 7. The window of five lines has moved to start at 3, so
    // positions 3 to 7 are drawn.
    add(max, {"302", "601", "602", "803", "804", "101"});
    EXPECT_EQ(max.pad.cursor, 7);
    EXPECT_EQ(max.pad.firstLine, 3);
    pad.ShowPad(max);
    EXPECT_EQ(lastScreenOf(max),
              QStringList({"BeginScreen(7, 16)", "SetWindow(0, 20, 140, 92)", "ClearWindow()", "SetPos(0, 0)",
                           "AddText(\" 1xHelles vom Fass \\r 1xWeißbier 0,5l   \\r 1xEspresso        \\r"
                           " 1xTee             \\r>1xLeberknödelsuppe\")",
                           "SetIndicator(255, 255, 0)", "SendScreen(7)"}));
    // The main window's row shows the same lines.
    EXPECT_EQ(rows.row(1).padText.split("\r\n").size(), 5);
    // The mirror separates lines with CR LF, while the station text uses CR alone.
    EXPECT_TRUE(rows.row(1).padText.endsWith("\r\n>1xLeberknödelsuppe"));
}

TEST_F(OrderPadTest, AnArticleThatDoesNotExistNeverReachesThePad)
{
    EXPECT_FALSE(pad.AddPadArticle(max, "999", 1));
    // An empty article number is refused like an unknown one.
    EXPECT_FALSE(pad.AddPadArticle(max, "", 1));
    EXPECT_THAT(padOf(max), IsEmpty());
    EXPECT_THAT(lines, Contains("Artikel 999 nicht gefunden."));

    EXPECT_FALSE(pad.AddPadArticleAndShow(max, "999", 1));
    // The variant that shows the pad answers a refusal with the error signal instead of a pad
    // screen.
    EXPECT_EQ(lastScreenOf(max), errorSignalOf(max));
}

TEST_F(OrderPadTest, PadLineIsNineteenCharactersWithTheQuantityFirst)
{
    struct Case {
        const char* artnr;
        qint32 quantity;
        bool checkout;
        bool marked;
        bool onCursor;
        const char* expected;
    };
    // Cases: a two-digit quantity shortens the visible name by one character, and checkout adds
    // the mark column in front of the cursor column. Every line is 19 characters long.
    const Case cases[] = {
        {"803", 1, false, false, true, ">1xEspresso        "},
        {"301", 12, false, false, true, ">12xWiener Schnitze"},
        {"301", 12, false, false, false, " 12xWiener Schnitze"},
        {"601", 2, true, true, false, "$ 2xHelles vom Fass"},
        {"301", 1, true, false, true, " >1xWiener Schnitze"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        run("DELETE FROM omanscr");
        run("INSERT INTO omanscr (oman, pos, mark, artnr, artbez, menge) "
            "SELECT ?, 1, " + SqlBool(c.marked, db().dialect()) + ", artnr, artbez, ? FROM artikel WHERE artnr = ?",
            {max.handheld, c.quantity, c.artnr});
        // Position 2 holds no line, so a cursor there leaves the only line off the cursor.
        max.pad.cursor = c.onCursor ? 1 : 2;
        max.pad.firstLine = 1;
        max.numpadPurpose = c.checkout ? NumpadPurpose::Checkout : NumpadPurpose::Table;
        // maxLines 5 does not exceed the five visible lines, so no sum is appended even in
        // checkout and exactly one line comes back.
        const QStringList shown = pad.KeypadPadLines(max, 5);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], c.expected);
    }
}

TEST_F(OrderPadTest, ANameWithALineBreakKeepsToItsPadLine)
{
    // The name holds CR LF and a control character. The expected screen shows it drawn on a single
    // pad line.
    run("UPDATE artikel SET artbez = ? WHERE artnr = '803'", {QString("Espr\r\nes") + QChar(3) + "so"});
    add(max, {"301", "803"});
    pad.ShowPad(max);
    EXPECT_THAT(lastScreenOf(max), Contains("AddText(\" 1xWiener Schnitzel\\r>1xEspr esso       \")"));
}

TEST_F(OrderPadTest, QuantityKeysWorkOnTheCursorLineAndLeaveGaps)
{
    add(max, {"301", "302", "601"});
    // Three lines leave the cursor on 3, so one step up reaches 2.
    pad.MoveCursorUp(max);
    EXPECT_EQ(max.pad.cursor, 2);

    pad.IncrementPadQuantity(max);
    pad.DecrementPadQuantity(max);
    // The quantity goes 1 → 2 → 1 → gone. Position 2 becomes a gap, and 3 keeps its number.
    pad.DecrementPadQuantity(max);  // 1 → the line goes, the others keep their positions
    EXPECT_EQ(padOf(max), QStringList({"1 1x301", "3 1x601"}));
    EXPECT_EQ(max.pad.cursor, 2);

    station.clearCalls();
    // The cursor is on the gap at 2, so each quantity key gives one error signal and changes
    // nothing.
    pad.IncrementPadQuantity(max);  // no line under the cursor
    pad.DecrementPadQuantity(max);
    EXPECT_EQ(station.screensOf(max.handheld), QList<QStringList>({errorSignalOf(max), errorSignalOf(max)}));
    EXPECT_EQ(padOf(max), QStringList({"1 1x301", "3 1x601"}));

    // The cursor is bounded by the highest position, not by the number of lines.
    moveCursor(max, 2);
    // From 2, two steps down stop at 3, the highest position. Four steps up from there stop at 1.
    EXPECT_EQ(max.pad.cursor, 3);
    moveCursor(max, -4);
    EXPECT_EQ(max.pad.cursor, 1);
    EXPECT_EQ(max.pad.firstLine, 1);
}

TEST_F(OrderPadTest, QuantitiesStayWithinOneToTheMaximum)
{
    // A line one below the maximum takes one "+", the next is refused with the error signal.
    add(max, {"301"});
    // The quantity is set directly to one below the maximum, so a single increment reaches 999.
    run("UPDATE omanscr SET menge = ? WHERE oman = ?", {kMaxPadQuantity - 1, max.handheld});
    pad.IncrementPadQuantity(max);
    EXPECT_EQ(padOf(max), QStringList({"1 999x301"}));
    station.clearCalls();
    pad.IncrementPadQuantity(max);
    EXPECT_EQ(padOf(max), QStringList({"1 999x301"}));
    EXPECT_EQ(station.screensOf(max.handheld), QList<QStringList>({errorSignalOf(max)}));

    // The same bound for a quantity that comes with an article: from a list or from a key.
    struct Case {
        qint32 quantity;
        QStringList pad;
    };
    // Quantities 1 and 999 are taken. Quantities 0, -1, 1000 and the largest qint32 are refused,
    // both from a list and from a key, and leave the pad empty.
    const Case cases[] = {{1, {"1 1x803"}}, {999, {"1 999x803"}}, {1000, {}}, {0, {}}, {-1, {}},
                          {std::numeric_limits<qint32>::max(), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        run("DELETE FROM omanscr");
        const ListApplied applied = pad.ApplyListSelection(max, {"FULL", {{indexOf("FULL", "803"), c.quantity}}});
        EXPECT_EQ(applied.refused, c.pad.isEmpty());
        EXPECT_EQ(padOf(max), c.pad);
        run("DELETE FROM omanscr");
        EXPECT_EQ(pad.AddPadArticle(max, "803", c.quantity), !c.pad.isEmpty());
        EXPECT_EQ(padOf(max), c.pad);
    }
    // The refusal of 1000 is logged with the allowed range.
    EXPECT_THAT(lines, Contains("Menge 1000 nicht erlaubt (1 bis 999)."));
}

TEST_F(OrderPadTest, CursorDownMovesTheWindowAlongAfterFiveLines)
{
    add(max, {"101", "102", "103", "201", "202", "203", "301"});
    // Six steps up from 7 reach 1 and bring the window back to 1. Five steps down reach 6, which
    // pushes the window to 2, so positions 2 to 6 are shown.
    moveCursor(max, -6);
    EXPECT_EQ(max.pad.firstLine, 1);
    moveCursor(max, 5);
    EXPECT_EQ(max.pad.cursor, 6);
    EXPECT_EQ(max.pad.firstLine, 2);
}

TEST_F(OrderPadTest, ClearPadEmptiesOnlyThisHandheldsPad)
{
    add(max, {"301", "302"});
    add(leo, {"601"});
    // An old mirror text is set first so the test can see that ClearPad empties it.
    rows.setPadText(max.row, "old");
    pad.ClearPad(max);
    EXPECT_THAT(padOf(max), IsEmpty());
    // Only rows with max's handheld number go; leo's line keeps position 1.
    EXPECT_EQ(padOf(leo), QStringList({"1 1x601"}));
    EXPECT_EQ(max.pad.cursor, 1);
    EXPECT_EQ(rows.row(max.row).padText, "");
    EXPECT_THAT(station.calls(), IsEmpty());  // it runs inside the screens that call it
}

TEST_F(OrderPadTest, KeypadHandheldShowsThePadThroughItsKeypadScreen)
{
    add(leo, {"301", "803"});
    pad.ShowPad(leo);
    const QStringList screen = lastScreenOf(leo);
    // The keypad screen draws its own heading and each pad line as a separate text. The mirror
    // still gets the same lines joined by CR LF.
    EXPECT_THAT(screen, Contains("AddText(\"T:5   BESTELLUNG\")"));
    EXPECT_THAT(screen, Contains("AddText(\" 1xWiener Schnitzel\")"));
    EXPECT_THAT(screen, Contains("AddText(\">1xEspresso        \")"));
    EXPECT_EQ(rows.row(leo.row).padText, " 1xWiener Schnitzel\r\n>1xEspresso        ");
}

TEST_F(OrderPadTest, ListsAddTheirArticlesAndTellWhatWasChosen)
{
    const qint32 schnitzel = indexOf("0003", "301");
    const qint32 braten = indexOf("0003", "302");
    const ListApplied applied = pad.ApplyListSelection(max, {"0003", {{schnitzel, 2}, {braten, 1}}});
    EXPECT_TRUE(applied.changed);
    EXPECT_FALSE(applied.refused);
    // Two entries are chosen, and the expected chosen article is that of the first entry.
    EXPECT_EQ(applied.chosenArticle, "301");
    EXPECT_EQ(padOf(max), QStringList({"1 2x301", "2 1x302"}));
    EXPECT_EQ(lastScreenOf(max).first(), "BeginScreen(7, 16)");
    EXPECT_THAT(lastScreenOf(max), Contains("SetWindow(0, 20, 140, 92)"));
    // The log line gives the quantity, the article's full name, its number and the entry's list
    // index.
    EXPECT_THAT(lines, Contains(QString("        2 x Wiener Schnitzel vom Kalb(301/%1)").arg(schnitzel)));
}

TEST_F(OrderPadTest, ListEntriesThatNameNoArticleAreRefused)
{
    // The article went after the lists were built: its entry is still in the station's list.
    run("DELETE FROM artikel WHERE artnr = '803'");
    struct Case {
        const char* name;
        ListSelection selection;
        QStringList pad;
        bool changed;
        QString chosen;
    };
    const Case cases[] = {
        {"index past the end", {"FULL", {{999, 1}}}, {}, false, ""},
        {"article gone", {"FULL", {{indexOf("FULL", "803"), 1}}}, {}, false, ""},
        {"quantity 0", {"FULL", {{indexOf("FULL", "802"), 0}}}, {}, false, ""},
        {"good entry after a bad one", {"FULL", {{999, 1}, {indexOf("FULL", "802"), 1}}}, {"1 1x802"}, true, "802"},
        {"nothing chosen", {"FULL", {}}, {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM omanscr");
        station.clearCalls();
        const ListApplied applied = pad.ApplyListSelection(max, c.selection);
        EXPECT_EQ(padOf(max), c.pad);
        EXPECT_EQ(applied.changed, c.changed);
        EXPECT_EQ(applied.chosenArticle, c.chosen);
        // Every selection, whether refused, partly applied or empty, sends exactly one screen to
        // the handheld.
        ASSERT_EQ(station.screensOf(max.handheld).size(), 1);  // always one answer
    }
}

TEST_F(OrderPadTest, ChoosingSideDishesTwiceKeepsOnlyTheSecondChoice)
{
    add(max, {"301", "302"});
    // The cursor moves to position 1, so the side dishes go to the 301 line and position 2 stays
    // untouched.
    pad.MoveCursorUp(max);
    const qint32 pommes = indexOf("BELA", "1");
    const qint32 speck = indexOf("BELA", "7");
    const qint32 spaetzle = indexOf("BELA", "4");

    EXPECT_TRUE(pad.ApplyListSelection(max, {"BELA", {{pommes, 2}, {speck, 1}}}).changed);
    // The second BELA selection replaces the first one's texts instead of adding to them.
    EXPECT_TRUE(pad.ApplyListSelection(max, {"BELA", {{spaetzle, 1}}}).changed);

    Rows line = db().query("SELECT pos, belaginfo, belnrinfo FROM omanscr WHERE oman = ? ORDER BY pos", {max.handheld});
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.text("belaginfo"), "Spätzle,");  // texts read back trimmed
    EXPECT_EQ(line.text("belnrinfo"), "1x4;");
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.text("belnrinfo"), "");
}

TEST_F(OrderPadTest, SideDishesAndKitchenTextGoToTheCursorLine)
{
    add(max, {"301"});
    const qint32 pommes = indexOf("BELA", "1");
    const qint32 speck = indexOf("BELA", "7");
    pad.ApplyListSelection(max, {"BELA", {{pommes, 2}, {speck, 1}}});
    // The kitchen texts' list indexes are read from omanlisttab, so the test does not depend on
    // their numbering.
    Rows kitchen = db().query("SELECT listindex FROM omanlisttab WHERE listname = 'KUEI' ORDER BY listindex");
    QList<qint32> texts;
    while (kitchen.next())
        texts << qint32(kitchen.integer("listindex"));
    ASSERT_GE(texts.size(), 2);
    // Two kitchen texts are chosen, and the expected kueinfo holds only one of them.
    pad.ApplyListSelection(max, {"KUEI", {{texts[0], 1}, {texts[1], 1}}});  // the last one wins

    Rows line = db().query("SELECT * FROM omanscr WHERE oman = ?", {max.handheld});
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.text("belaginfo"), "2xPommes frites, Speck,");
    EXPECT_EQ(line.text("belnrinfo"), "2x1;1x7;");
    EXPECT_EQ(line.text("kueinfo"), "extra scharf");
}

TEST_F(OrderPadTest, SideDishesWithoutACursorLineGiveTheErrorSignal)
{
    // An empty pad has no cursor line, so the side dish is refused and the handheld gets only the
    // error signal.
    const ListApplied applied = pad.ApplyListSelection(max, {"BELA", {{indexOf("BELA", "1"), 1}}});
    EXPECT_FALSE(applied.changed);
    EXPECT_TRUE(applied.refused);
    EXPECT_EQ(lastScreenOf(max), errorSignalOf(max));
}

TEST_F(OrderPadCheckoutTest, TouchCheckoutShowsMarksAndTheSumOfTheMarkedLines)
{
    // A touch handheld is in checkout through its numpad purpose.
    max.numpadPurpose = NumpadPurpose::Checkout;
    loadTable(max, table_);
    pad.ShowPad(max);
    EXPECT_THAT(lastScreenOf(max), Contains("AddText(\"$>2xHelles vom Fass\\r$ 1xWiener Schnitze\\r$ 3xEspresso       \")"));
    EXPECT_THAT(lastScreenOf(max), Contains("AddText(\"  40,00\")"));  // 2 × 4.80 + 22.90 + 3 × 2.50

    // The cursor is on 601, so its 960 cents leave the sum: 4000 - 960 = 3040, shown as 30,40.
    pad.TogglePadMark(max);  // a touch handheld: the chosen line is unmarked, the rest stay
    EXPECT_EQ(marksOf(max), QStringList({"601 0 0", "301 1 1", "803 1 1"}));
    EXPECT_THAT(lastScreenOf(max), Contains("AddText(\"  30,40\")"));

    // Unmark all writes 0 to both tables for every line, and the sum drops to 0,00.
    pad.UnmarkAllPad(max);
    EXPECT_EQ(marksOf(max), QStringList({"601 0 0", "301 0 0", "803 0 0"}));
    EXPECT_THAT(lastScreenOf(max), Contains("AddText(\"   0,00\")"));
}

TEST_F(OrderPadCheckoutTest, FirstToggleAfterLoadingDependsOnTheModel)
{
    struct Case {
        HandheldSession* session;
        bool allPreMarked;
        QStringList marks;
    };
    // The keypad case starts with every line pre-marked, so its first toggle clears all marks and
    // then marks only the cursor line. The touch case flips the cursor line alone.
    const Case cases[] = {
        {&leo, true, {"601 0 0", "301 1 1", "803 0 0"}},  // keypad: only the chosen line
        {&max, false, {"601 1 1", "301 0 0", "803 1 1"}},  // touch: all but the chosen line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session->link.model.toStdString());
        run("DELETE FROM omanscr");
        run("DELETE FROM bestellung");
        // Both mode fields are set, so either kind of handheld counts as being in checkout.
        c.session->keypad.mode = KeypadMode::Pay;
        c.session->numpadPurpose = NumpadPurpose::Checkout;
        loadTable(*c.session, table_);
        c.session->pad.allPreMarked = c.allPreMarked;
        // The cursor is on position 2, the 301 line, in both cases.
        c.session->pad.cursor = 2;
        pad.TogglePadMark(*c.session);
        EXPECT_EQ(marksOf(*c.session), c.marks);
        EXPECT_FALSE(c.session->pad.allPreMarked);
    }
}

TEST_F(OrderPadCheckoutTest, KeypadPayScreenShowsTheSumBelowThePad)
{
    leo.keypad.mode = KeypadMode::Pay;
    loadTable(leo, table_);
    const QStringList shown = pad.KeypadPadLines(leo, 7);
    // Three lines, three blank lines, then the sum right-aligned to 19 columns on the seventh row.
    EXPECT_THAT(shown, ElementsAre("$>2xHelles vom Fass", "$ 1xWiener Schnitze", "$ 3xEspresso       ", "", "", "",
                                   "              40,00"));
}

TEST_F(OrderPadCheckoutTest, AMarkThatCannotBeWrittenOnTheOrderRowIsRolledBackOnThePadToo)
{
    loadTable(max, table_);
    // The trigger aborts every update of bestellung. The omanscr update that runs before it in the
    // same transaction must then be rolled back.
    run("CREATE TRIGGER refuse_payoman BEFORE UPDATE ON bestellung BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    pad.TogglePadMark(max);
    // All marks are still 1 in both tables, and no transaction is left open afterwards.
    EXPECT_EQ(marksOf(max), QStringList({"601 1 1", "301 1 1", "803 1 1"}));
    EXPECT_TRUE(anyStartsWith(lines, "SQL-FEHLER: "));
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(OrderPadCheckoutTest, MarkKeysOnAnEmptyPadGiveTheErrorSignal)
{
    // On an empty pad, unmark all finds no rows and toggle finds no cursor line, so each key gives
    // one error signal on both kinds of handheld.
    for (HandheldSession* session : {&max, &leo}) {
        station.clearCalls();
        pad.UnmarkAllPad(*session);
        pad.TogglePadMark(*session);
        EXPECT_EQ(station.screensOf(session->handheld),
                  QList<QStringList>({errorSignalOf(*session), errorSignalOf(*session)}));
    }
}
