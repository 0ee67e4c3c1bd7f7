// Device log-on of MAX, DON and LEO: device reports, slots, rows, first screens; repeated log-on,
// the ninth handheld, events of handhelds that never logged on, and event data cut short.
#include "gateway/gateway_fixture_test.h"

namespace {

using LogonTest = GatewayTest;

// Builds the expected main-menu calls for a touch handheld without an Ordercard reader. The
// message goes at position (0, 9), and the waiter with the version text at (0, 14).
QStringList mainMenuWithoutOrdercard(qint32 h, const QString& message, const QString& waiter)
{
    return {
        QStringLiteral("BeginScreen(%1, 16)").arg(h),
        "SetWindow(0, 0, 160, 160)",
        "ClearWindow()",
        "SetFont(65, 0, 0)",
        "SetPos(0, 9)",
        "AddText(\"" + message + "\\r\\r\")",
        "SetPos(0, 14)",
        "AddText(\"Angemeldet: " + waiter + "\\r\\r Korvex-Kassensoftware\\rOrderman-Gateway " GW_VERSION "\")",
        "SetFont(65, 1, 0)",
        "EndTextBlock()",
        "EndTitleBlock()",
        "SetPos(4, 1)",
        "AddTouchButton(0, 70, 8, 0, \"\", \"Bestellen\")",
        "SetPos(4, 3)",
        "AddTouchButton(0, 79, 8, 0, \"\", \"Kassieren\")",
        "EndButtons()",
        "SetIndicator(255, 255, 0)",
        QStringLiteral("SendScreen(%1)").arg(h),
    };
}

// One MAX log-on case. The device is given as firmware, card reader, bluetooth and Ordercard
// reader, in that order.
struct MaxCase {
    const char* name;
    MaxDevice device;
    // Whether the row's belt printer box is ticked before the log-on.
    bool beltBoxTicked;
    QStringList deviceLines;  // after the firmware line
    bool beltPrinterInUse;
};

TEST_F(LogonTest, MaxReportsEveryDeviceAndShowsWelcomeThenMainMenu)
{
    const QString btYes = "  Bluetooth      : Ja (Belegdruck auf Gürteldrucker möglich)";
    const QString btNo = "  Bluetooth      : Nein (Belegdruck auf Kassendrucker)";
    const QString on = "                   Gürteldrucker-Ansteuerung aktiviert";
    const QString off = "                   Gürteldrucker-Ansteuerung deaktiviert";
    // The belt printer ends up in use only in the case with both bluetooth and a ticked box. Each
    // of the other three combinations leaves it off.
    const std::vector<MaxCase> cases = {
        {"bare", {812, false, false, false}, false,
         {btNo, "  EC-Kartenleser : Nein", "  Ordercard-Leser: Nein"}, false},
        {"bluetooth, box ticked", {812, false, true, false}, true,
         {btYes, on, "  EC-Kartenleser : Nein", "  Ordercard-Leser: Nein"}, true},
        {"bluetooth, box not ticked", {812, false, true, false}, false,
         {btYes, off, "  EC-Kartenleser : Nein", "  Ordercard-Leser: Nein"}, false},
        {"box ticked without bluetooth", {812, false, false, false}, true,
         {btNo, "  EC-Kartenleser : Nein", "  Ordercard-Leser: Nein"}, false},
        {"card reader and ordercard", {812, true, false, true}, false,
         {btNo, "  EC-Kartenleser : Ja", "  Ordercard-Leser: Ja"}, false},
    };
    // Each case logs on a new serial number (4102 to 4106), so each one takes the next free row
    // instead of repeating a log-on.
    qint32 h = 4101;
    for (const MaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++h;
        const int row = gateway_.sessions().assignedSlots() + 1;
        // The box must be set before the log-on, because registerHandheld reads it from the row at
        // that moment.
        rows_.setBeltPrinter(row, c.beltBoxTicked);
        lines_.clear();
        station_.clearCalls();

        events().MaxLogon(h, c.device);

        QStringList expected = {line(h, "Orderman MAX erkannt:"), line(h, QStringLiteral("  Seriennummer   : %1").arg(h)),
                                line(h, "  Firmware       : 812")};
        for (const QString& text : c.deviceLines)
            expected << line(h, text);
        // Only the leading lines are compared exactly: the three header lines followed by this
        // case's device lines.
        EXPECT_EQ(lines_.mid(0, expected.size()), expected);
        EXPECT_EQ(lines_.last(), line(h, "Geräte bereit"));

        const HandheldSession* session = gateway_.session(h);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->row, row);
        EXPECT_EQ(session->link.model, "MAX");
        EXPECT_EQ(session->table, 0);
        EXPECT_EQ(session->link.beltPrinterInUse, c.beltPrinterInUse);
        EXPECT_EQ(session->link.waiterNumber, 1.0);
        EXPECT_EQ(session->link.cardReader, c.device.cardReader);
        EXPECT_EQ(session->link.ordercardReader, c.device.ordercardReader);
        EXPECT_EQ(rows_.row(row).numberLabel, QString::number(h));
        EXPECT_EQ(rows_.statusText(), QStringLiteral("%1 Orderman im Netz").arg(row));

        const auto screens = screensOf(h);
        // Two screens: the welcome screen with the lists, then the main menu.
        ASSERT_EQ(screens.size(), 2);
        const QStringList welcomeStart = {
            QStringLiteral("BeginScreen(%1, 16)").arg(h), "SetOption(1)", "SetWindow(0, 0, 160, 160)", "ClearWindow()",
            "SetFont(65, 1, 0)", "AddText(\"** Korvex-Gateway **\\r\\r\")", "SetFont(65, 0, 0)"};
        EXPECT_EQ(screens[0].mid(0, welcomeStart.size()), welcomeStart);
        EXPECT_TRUE(screens[0].contains("BeginListDefinitions()")) << screens[0].join('\n').toStdString();
        // The full main menu is checked only without an Ordercard reader. With one, the layout
        // changes, as the DON test shows.
        if (!c.device.ordercardReader) {
            EXPECT_EQ(screens[1], mainMenuWithoutOrdercard(h, "", "1-Anna"));
        }
    }
}

TEST_F(LogonTest, DonIsATouchHandheldWithoutDevices)
{
    rows_.setBeltPrinter(1, true);
    // The box is ticked, but a DON logs on without bluetooth, so the belt printer must stay off.
    events().DonLogon(77, 5, true);

    EXPECT_EQ(lines_.mid(0, 3), (QStringList{line(77, "Orderman DON erkannt:"), line(77, "  Seriennummer   : 77"),
                                             line(77, "  Ordercard-Leser: Ja")}));
    EXPECT_EQ(lines_.last(), line(77, "Gerät bereit"));
    const HandheldSession* session = gateway_.session(77);
    ASSERT_NE(session, nullptr);
    // registerHandheld stores every model other than LEO as "MAX", so a DON reads as MAX.
    EXPECT_EQ(session->link.model, "MAX");
    EXPECT_FALSE(session->link.beltPrinterInUse);
    EXPECT_FALSE(session->link.cardReader);
    EXPECT_TRUE(session->link.ordercardReader);
    const auto screens = screensOf(77);
    ASSERT_EQ(screens.size(), 2);
    EXPECT_FALSE(screens[0].contains("SetOption(1)"));
    // Without SetOption(1), SetWindow comes right after BeginScreen.
    EXPECT_EQ(screens[0][1], "SetWindow(0, 0, 160, 160)");
    // With an Ordercard reader: four buttons, the message on row 13.
    EXPECT_TRUE(screens[1].contains("SetPos(0, 13)"));
    EXPECT_TRUE(screens[1].contains("AddTouchButton(0, 90, 8, 0, \"\", \"Karte: Kassieren\")"));
}

TEST_F(LogonTest, LeoGetsTheKeypadMainMenuAndNoListsOrMenuCard)
{
    // Firmware 21, and no Ordercard reader.
    events().LeoLogon(300, 21, false);

    EXPECT_EQ(lines_, (QStringList{line(300, "Orderman LEO erkannt:"), line(300, "  Seriennummer   : 300"),
                                   line(300, "  Firmware       : 21"), line(300, "  Ordercard-Leser: Nein"),
                                   line(300, "Gerät bereit")}));
    const HandheldSession* session = gateway_.session(300);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->link.model, "LEO");
    EXPECT_EQ(session->keypad.mode, KeypadMode::MainMenu);
    EXPECT_EQ(rows_.statusText(), "1 Orderman im Netz");
    // This list is every call made, so it also proves that no welcome screen, menu card or lists
    // went to the LEO.
    EXPECT_EQ(station_.calls(), (QStringList{
        "BeginScreen(300, 16)", "ClearWindow()",
        "SetPos(0, 0)", "AddText(\"Hauptmenü\")",
        "SetPos(0, 2)", "AddText(\"Angemeldet: 1-Anna\")",
        "SetPos(0, 3)", "AddText(\" Korvex(R)-Kassensoftware\")",
        "SetPos(0, 5)", "AddText(\"OK = Bestellen\")",
        "SetPos(0, 6)", "AddText(\"F2 = Kassieren\")",
        "EndTextBlock()", "SetIndicator(255, 255, 0)", "SendScreen(300)"}));
}

TEST_F(LogonTest, RepeatedLogonKeepsSlotRowAndCounterAndReportsAgain)
{
    events().MaxLogon(11, {});
    events().LeoLogon(12, 1, false);
    // The pad text, table and scancode are filled in, so the repeated log-on can be seen clearing
    // them.
    rows_.setPadText(1, "1x Cola");
    gateway_.session(11)->table = 9;
    gateway_.session(11)->learning.scancode = "17";
    lines_.clear();

    events().MaxLogon(11, {700, false, true, false});

    // Still two slots, and handheld 11 keeps row 1. The repeated log-on reuses its slot instead of
    // taking a third.
    EXPECT_EQ(gateway_.sessions().assignedSlots(), 2);
    EXPECT_EQ(gateway_.sessions().FindSession(11), 1);
    EXPECT_EQ(rows_.statusText(), "2 Orderman im Netz");
    EXPECT_EQ(rows_.row(1).padText, "");
    EXPECT_EQ(gateway_.session(11)->table, 0);
    // The order work saw the old session before it started afresh.
    EXPECT_EQ(work_.learningGivenUp, QStringList{"17"});
    EXPECT_TRUE(gateway_.session(11)->learning.scancode.isEmpty());
    // lines_ was cleared before, so exactly one report belongs to the second log-on.
    EXPECT_EQ(lines_.count(line(11, "Orderman MAX erkannt:")), 1);
    EXPECT_TRUE(lines_.contains(line(11, "  Firmware       : 700")));
    EXPECT_TRUE(lines_.contains(line(11, "  Bluetooth      : Ja (Belegdruck auf Gürteldrucker möglich)")));
}

TEST_F(LogonTest, NinthHandheldIsRefusedAndDisturbsNobody)
{
    // Fills all eight slots, with odd serial numbers as MAX and even ones as LEO.
    for (qint32 h = 1; h <= 8; ++h) {
        if (h % 2)
            events().MaxLogon(h, {});
        else
            events().LeoLogon(h, 1, false);
    }
    station_.clearCalls();
    lines_.clear();

    events().MaxLogon(99, {});

    EXPECT_EQ(lines_, (QStringList{line(99, "Orderman MAX erkannt:"), line(99, "  Seriennummer   : 99"),
                                   line(99, "  Firmware       : 0"),
                                   line(99, "Orderman MAX 99 abgewiesen: alle 8 Plätze sind belegt.")}));
    // The refused handheld gets only the message screen: no welcome screen and no main menu.
    EXPECT_EQ(station_.calls(), (QStringList{"BeginScreen(99, 16)",
                                             "ShowMessage(68, \"Achtung\", \"Anmeldung abgewiesen: schon 8 Orderman angemeldet.\")",
                                             "SendScreen(99)"}));
    EXPECT_EQ(gateway_.session(99), nullptr);
    EXPECT_EQ(rows_.statusText(), "8 Orderman im Netz");
    // Row n still shows handheld n, so the refusal left every row as it was.
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(rows_.row(row).numberLabel, QString::number(row));

    // The refused one stays refused; the others go on.
    lines_.clear();
    // The refused handheld's event is ignored, while handheld 1's event runs normally.
    events().TouchButtonPressed(99, 70);
    events().TouchButtonPressed(1, 70);
    EXPECT_EQ(lines_, (QStringList{line(99, "TouchButtonPressed von nicht angemeldetem Orderman 99 ignoriert"),
                                   line(1, "[TouchButtonPressed]:  Keycode 70")}));
    EXPECT_TRUE(lastScreenOf(1).contains("OpenNumpad(4, \"Tischnummer eingeben\")"));
}

TEST_F(LogonTest, EventsOfAHandheldThatNeverLoggedOnAreIgnoredWithAStatusLine)
{
    logOnMax(1);
    // One event of each kind from handheld 555, which never logged on.
    const std::vector<std::pair<QString, std::function<void(StationEvents&)>>> cases = {
        {"TouchButtonPressed", [](StationEvents& e) { e.TouchButtonPressed(555, 70); }},
        {"NumpadClosed", [](StationEvents& e) { e.NumpadClosed(555, "12"); }},
        {"ListClosed", [](StationEvents& e) { e.ListClosed(555, {"GRP1", {{1, 1}}}); }},
        {"DeviceData", [](StationEvents& e) { e.DeviceData(QByteArray(12, '\0'), 555, 36); }},
        {"KeyString", [](StationEvents& e) { e.KeyString(555, "\x10", "\x1f"); }},
        {"OrdercardRead", [](StationEvents& e) { e.OrdercardRead(555, 0, "123"); }},
    };
    for (const auto& [name, inject] : cases) {
        SCOPED_TRACE(name.toStdString());
        lines_.clear();
        inject(events());
        EXPECT_EQ(lines_, QStringList{line(555, name + " von nicht angemeldetem Orderman 555 ignoriert")});
        // No station call and no new slot: the event is only logged.
        EXPECT_TRUE(station_.calls().isEmpty());
        EXPECT_EQ(gateway_.sessions().assignedSlots(), 1);
    }
}

// A note is for the kitchen whoever sent it: one from a handheld without a session goes on with
// its number and no row, after a status line that says so.
TEST_F(LogonTest, NoteOfAHandheldThatNeverLoggedOnIsHandedOnWithAStatusLine)
{
    logOnMax(1);
    lines_.clear();
    // Handheld 555 has no session, so its note is passed on with row 0. Handheld 1's note carries
    // its row 1.
    events().MessageReceived(555, {{{1, 2}}, "Tisch 4 wartet"}, 1);
    events().MessageReceived(1, {{{1, 2}}, "Danke"}, 1);

    EXPECT_EQ(lines_, QStringList{line(555, "Notiz von nicht angemeldetem Orderman 555 angenommen")});
    EXPECT_EQ(work_.notes, (QStringList{"555/0: Tisch 4 wartet", "1/1: Danke"}));
    EXPECT_EQ(gateway_.sessions().assignedSlots(), 1);
}

TEST_F(LogonTest, EventDataShorterThanItsFieldsIsReportedNotRead)
{
    logOnMax(1);
    events().LeoLogon(2, 1, false);
    station_.clearCalls();
    struct Case {
        const char* name;
        std::function<void(StationEvents&)> inject;
        QString expectedLine;
    };
    // Each input stops short of a field the reader needs. Card data needs more than 4 bytes, a
    // belt result needs its seventh byte (here only 6 bytes), and a keypad string needs a closing
    // key.
    const std::vector<Case> cases = {
        {"empty card data", [](StationEvents& e) { e.DeviceData({}, 1, 34); },
         line(1, "Kartenleser: unvollständige Daten (0 Bytes), ignoriert")},
        {"card data without start value", [](StationEvents& e) { e.DeviceData(QByteArray(4, '\xfe'), 1, 34); },
         line(1, "Kartenleser: unvollständige Daten (4 Bytes), ignoriert")},
        {"belt result without status", [](StationEvents& e) { e.DeviceData(QByteArray(6, '\0'), 1, 36); },
         line(1, "Belegdruck: unvollständige Rückmeldung (6 Bytes), ignoriert")},
        {"empty keypad string", [](StationEvents& e) { e.KeyString(2, {}, {}); },
         line(2, "Tasteneingabe ohne Abschluss-Taste ignoriert")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        c.inject(events());
        EXPECT_EQ(lines_, QStringList{c.expectedLine});
    }
    // The keypad gets its error display rather than waiting for an answer.
    EXPECT_EQ(station_.calls(), (QStringList{"BeginScreen(2, 16)", "EndTextBlock()", "SetIndicator(80, 127, 2)",
                                             "SendScreen(2)"}));
}

// The seventh byte tells whether the receipt printed; the ninth and tenth carry the error codes,
// shown as "??" where a short result ends before them.
TEST_F(LogonTest, BeltPrinterResultIsJudgedByItsStatusByte)
{
    logOnMax(1);
    const struct {
        const char* bytes;  // hex
        const char* expected;
    } cases[] = {
        {"00000000000000000000", "Belegdruck:OK"},
        {"00000000000001000201", "Belegdruck:FEHLER 0102"},
        {"000000000000010002AB", "Belegdruck:FEHLER AB02"},  // codes above 127 stay codes
        {"00000000000000", "Belegdruck:OK"},                 // ends at the status byte
        {"000000000000000000", "Belegdruck:OK"},
        {"000000000000010002", "Belegdruck:FEHLER ??02"},
        {"0000000000000100", "Belegdruck:FEHLER ????"},
    };
    for (const auto& c : cases) {
        lines_.clear();
        events().DeviceData(QByteArray::fromHex(c.bytes), 1, 36);
        EXPECT_EQ(lines_, QStringList{line(1, c.expected)}) << c.bytes;
    }
}

TEST_F(LogonTest, LoadWithoutWaitersStillLogsOnWithWaiterZero)
{
    // With no waiter rows, the row's list of waiters is empty.
    ASSERT_TRUE(db().exec("DELETE FROM kassi").ok());
    gateway_.LoadMainWindow();
    EXPECT_TRUE(rows_.waiterChoices().isEmpty());

    // Once the table is gone, loading writes an SQL error line with handheld 0 instead of
    // stopping.
    ASSERT_TRUE(db().exec("DROP TABLE kassi").ok());
    lines_.clear();
    gateway_.LoadMainWindow();
    ASSERT_FALSE(lines_.isEmpty());
    EXPECT_TRUE(lines_.first().startsWith(line(0, "SQL-FEHLER (kassi): "))) << lines_.first().toStdString();

    events().MaxLogon(5, {});
    // An empty waiter text gives waiter number 0, and the main menu shows "Angemeldet: " with
    // nothing after it.
    EXPECT_EQ(gateway_.session(5)->link.waiterNumber, 0.0);
    EXPECT_TRUE(lastScreenOf(5).contains(
        "AddText(\"Angemeldet: \\r\\r Korvex-Kassensoftware\\rOrderman-Gateway " GW_VERSION "\")"));
}

}  // namespace
