// Handheld events one at a time, per-handheld numpad purpose, "Beenden" during a handler, and the
// session's waiter following its row.
#include "gateway/gateway_fixture_test.h"

namespace {

class DispatchTest : public GatewayTest {
protected:
    // Runs `inject` once, while the handler that writes the status line `trigger` is running.
    void whileLogging(const QString& trigger, std::function<void()> inject)
    {
        // The flag lives on the heap because the watcher lambda is not mutable and cannot change a
        // captured bool. The watcher stays in watchers_ for the rest of the test, so without the
        // flag every later matching line would inject again.
        auto done = std::make_shared<bool>(false);
        watchLines([trigger, inject, done](const QString& written) {
            // The written line carries the handheld prefix, for example "00001
            // [TouchButtonPressed]:  Keycode 70", so only its end can be matched against the plain
            // status text.
            if (!*done && written.endsWith(trigger)) {
                *done = true;
                inject();
            }
        });
    }
};

TEST_F(DispatchTest, EventArrivingDuringAHandlerWaitsForIt)
{
    logOnMax(1);
    logOnMax(2);
    // The press of handheld 2 is injected from inside handheld 1's handler, while that handler
    // writes its first status line, so the gateway sees it as a nested event.
    whileLogging("[TouchButtonPressed]:  Keycode 70", [this] { events().TouchButtonPressed(2, 79); });

    events().TouchButtonPressed(1, 70);

    // Handheld 1's numpad went out before handheld 2's event was even logged.
    EXPECT_EQ(lines_, (QStringList{line(1, "[TouchButtonPressed]:  Keycode 70"), line(2, "[TouchButtonPressed]:  Keycode 79")}));
    // handheld 2's screen must start right after handheld 1's SendScreen. That shows the nested
    // event was held until the running handler had finished.
    const QStringList begins = station_.calls().filter("BeginScreen(");
    EXPECT_EQ(begins, (QStringList{"BeginScreen(1, 16)", "BeginScreen(2, 16)"}));
    EXPECT_EQ(station_.calls().indexOf("SendScreen(1)") + 1, station_.calls().indexOf("BeginScreen(2, 16)"));
}

TEST_F(DispatchTest, LogonIsCompleteBeforeAnEventOfTheSameHandheldRuns)
{
    // The event is injected at the first log-on status line. registerHandheld has already filled
    // the session by then, so the press must not be reported as coming from a handheld that is not
    // logged on.
    whileLogging("Orderman MAX erkannt:", [this] { events().TouchButtonPressed(5, 70); });

    events().MaxLogon(5, {});

    EXPECT_FALSE(lines_.join('\n').contains("nicht angemeldetem")) << lines_.join('\n').toStdString();
    const auto screens = screensOf(5);
    ASSERT_EQ(screens.size(), 3);  // welcome, main menu, then the numpad
    EXPECT_TRUE(screens[2].contains("OpenNumpad(4, \"Tischnummer eingeben\")"));
    // "Geräte bereit" is the last line handleMaxLogon writes, so the queued press running directly
    // after it means the whole log-on ran first.
    EXPECT_EQ(lines_.indexOf(line(5, "Geräte bereit")) + 1, lines_.indexOf(line(5, "[TouchButtonPressed]:  Keycode 70")));
}

TEST_F(DispatchTest, CloseDuringAHandlerWaitsForItsEndAndDropsWhatIsQueued)
{
    logOnMax(1);
    logOnMax(2);
    QStringList callsAtClose;
    bool closed = false;
    // Handheld 2's press and the close request are both issued inside handheld 1's handler. The
    // close callback must not run while that handler is still going.
    whileLogging("[TouchButtonPressed]:  Keycode 70", [&] {
        events().TouchButtonPressed(2, 70);
        gateway_.requestClose([&] {
            closed = true;
            callsAtClose = station_.calls();
        });
        EXPECT_FALSE(closed);
    });

    events().TouchButtonPressed(1, 70);

    EXPECT_TRUE(closed);
    // The callback saw handheld 1's SendScreen as the last call and handheld 2 got no screen at
    // all. So the close waited for the running handler and then threw away the queued event
    // instead of running it.
    EXPECT_EQ(callsAtClose.last(), "SendScreen(1)");
    EXPECT_TRUE(screensOf(2).isEmpty());
    EXPECT_FALSE(gateway_.isHandling());

    // With no handler running, requestClose calls its callback before it returns.
    bool closedAtOnce = false;
    gateway_.requestClose([&] { closedAtOnce = true; });
    EXPECT_TRUE(closedAtOnce);
}

TEST_F(DispatchTest, NumpadPurposeBelongsToEachHandheld)
{
    logOnMax(1);
    logOnMax(2);
    events().TouchButtonPressed(1, 70);  // order: table number
    events().TouchButtonPressed(2, 79);  // checkout: table number
    station_.clearCalls();

    // Both numpads are closed only after both were opened. If the purpose were shared by the whole
    // gateway, both titles would show the last one opened, here the checkout.
    events().NumpadClosed(1, "12");
    events().NumpadClosed(2, "5");

    EXPECT_TRUE(lastScreenOf(1).contains("SetTitle(\"T:12  ORDER\")")) << lastScreenOf(1).join('\n').toStdString();
    EXPECT_TRUE(lastScreenOf(2).contains("SetTitle(\"T:5  KASSE\")")) << lastScreenOf(2).join('\n').toStdString();
    EXPECT_EQ(gateway_.session(1)->table, 12);
    EXPECT_EQ(gateway_.session(2)->table, 5);
    EXPECT_EQ(gateway_.session(1)->numpadPurpose, NumpadPurpose::Table);
    EXPECT_EQ(gateway_.session(2)->numpadPurpose, NumpadPurpose::Checkout);
}

TEST_F(DispatchTest, TouchKeysOfTheMainMenuAndOrderScreen)
{
    // The fields are in the same order as the log-on test's MaxCase devices: firmware 0, a card
    // reader, no bluetooth and no Ordercard reader.
    logOnMax(1, {0, true, false, false});
    struct Case {
        qint32 code;
        QStringList screen;  // the last screen sent to the handheld
    };
    // Each entry is a key code and the last screen it must leave on handheld 1. For example, 89
    // asks for an Ordercard with ExpectCard(133), and 71 only resets the indicator because nothing
    // has been entered yet.
    const std::vector<Case> cases = {
        {79, {"BeginScreen(1, 16)", "OpenNumpad(4, \"Tischnummer eingeben\")", "SetIndicator(255, 255, 0)", "SendScreen(1)"}},
        {77, {"BeginScreen(1, 16)", "OpenNumpad(4, \"Artikelnr. eingeben\")", "SetIndicator(255, 255, 0)", "SendScreen(1)"}},
        {89, {"BeginScreen(1, 16)", "SetWindow(0, 0, 160, 160)", "ClearWindow()",
              "AddText(\"\\r    Ordercard\\r    berühren\")", "ExpectCard(133)", "SendScreen(1)"}},
        {80, {"BeginScreen(1, 16)", "SetIndicator(255, 255, 0)", "SendScreen(1)"}},
        {12, {"BeginScreen(1, 16)", "SetIndicator(255, 255, 0)", "SendScreen(1)"}},
        {71, {"BeginScreen(1, 16)", "SetIndicator(255, 255, 0)", "SendScreen(1)"}},  // nothing sent yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Calls and lines are cleared for each case, so lastScreenOf and lines_ show only this
        // press. Each press must write exactly one status line.
        station_.clearCalls();
        lines_.clear();
        events().TouchButtonPressed(1, c.code);
        EXPECT_EQ(lines_, QStringList{line(1, QStringLiteral("[TouchButtonPressed]:  Keycode %1").arg(c.code))});
        EXPECT_EQ(lastScreenOf(1), c.screen);
    }
    EXPECT_EQ(gateway_.session(1)->numpadPurpose, NumpadPurpose::Table);  // set by 89

    // "X" after a card order clears table, card and customer together.
    HandheldSession& session = *gateway_.session(1);
    // Table, card and customer are set by hand, so the test shows that key 72 resets all three at
    // once.
    session.table = 4;
    session.customerCard = "4711";
    session.customerNumber = 33;
    station_.clearCalls();
    events().TouchButtonPressed(1, 72);
    EXPECT_EQ(session.table, 0);
    EXPECT_EQ(session.customerCard, "");
    EXPECT_EQ(session.customerNumber, 0);
    EXPECT_TRUE(lastScreenOf(1).contains("AddText(\"Eingabe abgebrochen\\r\\r\")"));

    // Card abort: reader off, then the main menu.
    station_.clearCalls();
    events().TouchButtonPressed(1, 86);
    // The first screen after key 86 is a separate screen that holds only the raw reader command.
    // The main menu with the abort text comes last.
    EXPECT_EQ(screensOf(1).first(), (QStringList{"BeginScreen(1, 16)", "SendRaw(1B 30 00)", "SendScreen(1)"}));
    EXPECT_TRUE(lastScreenOf(1).contains("AddText(\"Karte Abbruch\\r\\r\")"));
}

TEST_F(DispatchTest, EmptyTableNumberOpensTableZeroForOrdersButNoCheckout)
{
    logOnMax(1);
    events().TouchButtonPressed(1, 70);
    events().NumpadClosed(1, "");
    // An empty entry is logged with nothing after "Eingabe=".
    EXPECT_EQ(lines_.last(), line(1, "[NumpadClosed]: Eingabe="));
    // The table part is padded to six characters: "T:0" plus three blanks here, against "T:12"
    // plus two blanks in the per-handheld test.
    EXPECT_TRUE(lastScreenOf(1).contains("SetTitle(\"T:0   ORDER\")"));

    // A cancelled checkout numpad would settle table 0 (take-away): the main menu instead.
    events().TouchButtonPressed(1, 79);
    events().NumpadClosed(1, "");
    // The session goes back to the main menu instead of a checkout screen, and the redrawn menu
    // shows the Kassieren button again.
    EXPECT_EQ(gateway_.session(1)->screen, TouchScreen::MainMenu);
    EXPECT_TRUE(lastScreenOf(1).contains("AddTouchButton(0, 79, 8, 0, \"\", \"Kassieren\")"))
        << lastScreenOf(1).join('\n').toStdString();
}

TEST_F(DispatchTest, SessionWaiterFollowsTheRowsChoice)
{
    logOnMax(1);
    // The row's waiter text is "1-Anna", and NumberValue turns it into 1 when the handheld logs
    // on.
    EXPECT_EQ(gateway_.session(1)->link.waiterNumber, 1.0);

    // The second entry (index 1) of row 1's waiter list is "2-Bernd". followWaiterChoice copies
    // its number into the session and reports the change.
    rows_.selectWaiter(1, 1);

    EXPECT_EQ(gateway_.session(1)->link.waiterNumber, 2.0);
    EXPECT_EQ(lines_.last(), line(1, "Kellner gewechselt: 2-Bernd"));
    // Key 72 redraws the main menu, which now names the new waiter.
    events().TouchButtonPressed(1, 72);
    EXPECT_TRUE(lastScreenOf(1).contains(
        "AddText(\"Angemeldet: 2-Bernd\\r\\r Korvex-Kassensoftware\\rOrderman-Gateway " GW_VERSION "\")"));

    // A row without a handheld changes no session.
    rows_.selectWaiter(5, 1);
    // Row 5 is above the single assigned slot, so followWaiterChoice returns early and no session
    // is created or changed.
    EXPECT_EQ(gateway_.sessions().assignedSlots(), 1);
}

}  // namespace

namespace {

// A card payment holds its handheld's events, the others go on; released, they run in order,
// ahead of what arrived after the release was due.
TEST_F(DispatchTest, AHeldHandheldsEventsWaitInOrderWhileOthersAreServed)
{
    logOnMax(1);
    logOnMax(2);
    lines_.clear();
    // The hold is set before any press arrives, so both presses of handheld 1 are kept back while
    // handheld 2's press runs at once.
    gateway_.holdEvents(1);
    events().TouchButtonPressed(1, 70);
    events().TouchButtonPressed(2, 79);
    events().TouchButtonPressed(1, 79);
    EXPECT_EQ(lines_, QStringList{line(2, "[TouchButtonPressed]:  Keycode 79")});

    // The release and handheld 2's new press happen in the same turn. The two held presses of
    // handheld 1 must still run, in their arrival order, before that later press.
    gateway_.runInTurn([this] {
        gateway_.releaseEvents(1);
        events().TouchButtonPressed(2, 70);
    });
    EXPECT_EQ(lines_, (QStringList{line(2, "[TouchButtonPressed]:  Keycode 79"), line(1, "[TouchButtonPressed]:  Keycode 70"),
                                   line(1, "[TouchButtonPressed]:  Keycode 79"), line(2, "[TouchButtonPressed]:  Keycode 70")}));
}

}  // namespace
