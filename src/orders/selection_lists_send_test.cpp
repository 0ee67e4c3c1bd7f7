/*
 * Tests SendSelectionLists and the log-on screen against a FakeStation that records each call as a
 * text line. Each test builds omanlisttab with BuildSelectionLists, sends inside handheld 5's
 * screen, and compares the recorded calls with sequences put together by definition(). Status
 * lines are collected as "handheld text" so that read failures can be checked.
 */
#include "orders/selection_lists_fixture_test.h"

#include "orders/menu_card_file.h"
#include "testsupport/fake_station.h"
#include "wire/menu_card.h"

#include <QFile>

namespace {

const QString kCr = "\r";
// The two separator characters the group chooser places between a group's visible name and its
// list name.
const QString kGroupValue = QString(QChar(3)) + QChar(4);

// Renders an AddText call the way the fake records it, with carriage returns written as \r so that
// the lines compare as plain text.
QString text(const QString& t) { return "AddText(\"" + QString(t).replace("\r", "\\r") + "\")"; }

// The calls one list definition produces: begin, properties, title, one call per entry, then end.
QStringList definition(const QString& name, int properties, const QString& title, const QStringList& entries)
{
    QStringList calls{"BeginList(\"" + name + "\")", QString("SetListProperties(0, 0, 0, %1)").arg(properties),
                      text(title + kCr)};
    for (const QString& e : entries)
        calls << text(e + kCr);
    return calls << "EndList()";
}

class SelectionListsSendTest : public SelectionListsTest {
protected:
    // The lists as the log-on sends them: inside handheld 5's welcome screen.
    QStringList sendToHandheld5()
    {
        station.clearCalls();
        station.BeginScreen(5, ScreenMode::Standard);
        SendSelectionLists(station, db(), 5, statusLine);
        station.SendScreen(5);
        const QList<QStringList> screens = station.screensOf(5);
        // Exactly one screen is expected for handheld 5. Anything else yields an empty list, which
        // fails the comparison.
        return screens.size() == 1 ? screens.first() : QStringList{};
    }

    FakeStation station;
    QStringList statusLines;
    StatusLine statusLine = [this](const QString& t, qint32 h) { statusLines << QString("%1 %2").arg(h).arg(t); };
};

TEST_F(SelectionListsSendTest, SendsEveryListFromTheTableCutForTheHandheld)
{
    group(0, "Sonstiges");
    group(1, "Alkoholfreie Getränke aus der Region");
    group(2, "Leere Gruppe");
    article("00", "Diverses", 0);
    article("11", "Apfelschorle naturtrüb vom Bauernhof", 1);
    article("12", "Cola", 1);
    sideDish(1, "Pommes");
    param("KUETXTBTN3", "ohne Zwiebeln");
    build();

    QStringList expected{"BeginScreen(5, 16)", text("- Lade Artikellisten..."), "BeginListDefinitions()"};
    // The empty group has no list in the table, so GRP1 leaves it out. Chooser and entries are cut
    // to 20 characters, while the list title keeps the full group name.
    expected << definition("GRP1", 0, "Artikelgruppe",
                     {"Sonstiges" + kGroupValue + "0000", "Alkoholfreie Getränk" + kGroupValue + "0001"})
             << definition("0000", 1027, "Sonstiges", {"Diverses"})
             << definition("0001", 1027, "Alkoholfreie Getränke aus der Region", {"Apfelschorle naturtr", "Cola"})
             << definition("FULL", 0, "Neue Taste lernen", {"Apfelschorle naturtr", "Cola"})
             << definition("BELA", 1027, "Belag/Beilage", {"Pommes"})
             << definition("KUEI", 0, "Kuecheninfo", {"ohne Zwiebeln"}) << text("ok") << "SendScreen(5)";
    EXPECT_EQ(sendToHandheld5(), expected);
    EXPECT_TRUE(statusLines.isEmpty());
}

TEST_F(SelectionListsSendTest, ANameWithAnEntrySeparatorStaysOneEntry)
{
    // Every entry source with a line break or Chr(3)/Chr(4) inside a name: one entry each, so the
    // index the handheld reports still selects the article it showed.
    const QString ctl3 = QString(QChar(3)), ctl4 = QString(QChar(4));
    // The expectations show a line break becoming one space and characters 3 and 4 being dropped.
    // The only separators left are then the chooser's own.
    group(1, "Haupt\r\ngerichte" + ctl3);
    article("11", "Wiener\rSchnitzel", 1);
    article("12", "Zwiebel" + ctl4 + "rostbraten", 1);
    sideDish(1, "Pom" + ctl3 + ctl4 + "mes\nfrites");
    param("KUETXTBTN1", "ohne\rZwiebeln");
    build();

    QStringList expected{"BeginScreen(5, 16)", text("- Lade Artikellisten..."), "BeginListDefinitions()"};
    expected << definition("GRP1", 0, "Artikelgruppe", {"Haupt gerichte" + kGroupValue + "0001"})
             << definition("0001", 1027, "Haupt gerichte", {"Wiener Schnitzel", "Zwiebelrostbraten"})
             << definition("FULL", 0, "Neue Taste lernen", {"Wiener Schnitzel", "Zwiebelrostbraten"})
             << definition("BELA", 1027, "Belag/Beilage", {"Pommes frites"})
             << definition("KUEI", 0, "Kuecheninfo", {"ohne Zwiebeln"}) << text("ok") << "SendScreen(5)";
    EXPECT_EQ(sendToHandheld5(), expected);
}

TEST_F(SelectionListsSendTest, SendsWhatTheTableHoldsNotTheArticlesAddedSince)
{
    group(1, "Suppen");
    group(2, "Desserts");
    article("1", "Gulaschsuppe", 1);
    build();
    // This article is added after the build, so it must appear nowhere, and no list "0002" exists
    // to open.
    article("2", "Apfelstrudel", 2);  // after the rebuild: the handheld's indexes must stay valid

    const QStringList calls = sendToHandheld5();

    EXPECT_TRUE(calls.contains(text("Suppen" + kGroupValue + "0001\r")));
    EXPECT_FALSE(calls.contains(text("Desserts" + kGroupValue + "0002\r"))) << "no list 0002 to open";
    EXPECT_FALSE(calls.contains("BeginList(\"0002\")"));
    EXPECT_FALSE(calls.contains(text("Apfelstrudel\r")));
}

TEST_F(SelectionListsSendTest, FullListStopsAt254EntriesAGroupListDoesNot)
{
    group(1, "Alles");
    ASSERT_TRUE(db().begin().ok());
    for (int n = 1; n <= 300; ++n)
        article(QString::number(n), QString("Artikel %1").arg(n, 3, 10, QChar('0')), 1);
    ASSERT_TRUE(db().commit().ok());
    build();
    // The table holds all 300 entries, so the 254 cut below comes from sending.
    ASSERT_EQ(list("FULL").size(), 300);

    const QStringList calls = sendToHandheld5();

    const auto entriesOf = [&](const QString& name) {
        const qsizetype begin = calls.indexOf("BeginList(\"" + name + "\")");
        const qsizetype end = calls.indexOf("EndList()", begin);
        return end - begin - 3;  // without BeginList, SetListProperties and the title
    };
    EXPECT_EQ(entriesOf("FULL"), 254);
    // Group lists are sent without a limit.
    EXPECT_EQ(entriesOf("0001"), 300);
}

TEST_F(SelectionListsSendTest, AnUnreadableTableIsAStatusLineAndTheListsStillClose)
{
    // Reading the list table fails while reading artgrp still works, so exactly one status line is
    // expected. With no lists, the chooser offers no group.
    run("DROP TABLE omanlisttab");
    group(1, "Suppen");

    const QStringList calls = sendToHandheld5();

    ASSERT_EQ(statusLines.size(), 1);
    EXPECT_TRUE(statusLines.first().startsWith("5 SQL-FEHLER (omanlisttab): ")) << statusLines.first().toStdString();
    EXPECT_EQ(calls.count("EndList()"), 4);  // GRP1, FULL, BELA, KUEI, each empty
    EXPECT_EQ(calls.last(), "SendScreen(5)");
}

// The log-on of a touch handheld: menu card, then lists, in its welcome screen.
TEST_F(SelectionListsSendTest, LogonScreenCarriesTheMenuCardThenTheLists)
{
    group(1, "Suppen");
    article("1", "Gulaschsuppe", 1);
    build();
    // A one-key card is written to the till folder under the menu-card file name, where
    // LoadMenuCard reads it.
    const EncodedMenuCard card = EncodeMenuCard({1, 1, {{0, 0, 7, "Gulasch"}}});
    ASSERT_TRUE(card.ok());
    const QString folder = till.folder();
    QFile file(folder + kMenuCardFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ComposeMenuCardFile(card.block, "Test"));
    file.close();

    station.BeginScreen(5, ScreenMode::Standard);
    LoadMenuCard(station, folder, 5, statusLine);
    SendSelectionLists(station, db(), 5, statusLine);
    station.SendScreen(5);

    const QStringList screen = station.screensOf(5).value(0);
    // The menu-card part, from font to "ok", comes before the list part, and nothing is placed
    // between them.
    const QStringList head{"BeginScreen(5, 16)",
                           "SetFont(65, 0, 0)",
                           text("- Lade Menükarte..."),
                           "SendMenuCard(" + QString::fromLatin1(card.block.toHex(' ').toUpper()) + ")",
                           "SendKeyCodes(" + QString::fromLatin1(MenuCardKeyCodeTable().toHex(' ').toUpper()) + ")",
                           text("ok\r"),
                           text("- Lade Artikellisten..."),
                           "BeginListDefinitions()"};
    EXPECT_EQ(screen.mid(0, head.size()), head);
    EXPECT_TRUE(screen.contains("BeginList(\"0001\")"));
    EXPECT_EQ(screen.mid(screen.size() - 2), QStringList({text("ok"), "SendScreen(5)"}));
    // All three status lines come from LoadMenuCard. Sending the lists adds none.
    EXPECT_EQ(statusLines, QStringList({"5 Initialisiere Menükarte", "5 Initialisiere KeyCodes", "5 Menükarte geladen"}));
}

}  // namespace
