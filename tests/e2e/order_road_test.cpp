// The road of an order end to end, on the embedded file, PostgreSQL and MariaDB: a real
// gwoman --headless on a demo installation of that engine and omsim as its base station. A touch
// handheld orders from the lists, with side dishes, a kitchen note, a learned menu-card key and an
// article number; a keypad handheld orders on its keys; both send. Checked: the screens the
// handhelds got, the rows in bestellung, the kitchen tickets in the FILE: archives. Bad input on
// the same road leaves the pad, the key table and bestellung as they were.
#include "road_fixture.h"

#include "preview/escpos_reader.h"
#include "testsupport/engine_test_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kSent = QStringLiteral("Bestellung gesendet");

// The columns SendOrder writes, in its order; booleans read through the dialect, so every engine
// prints the same text.
QStringList bestellungRows(const ConnectionSpec& database)
{
    enum Kind { Number, Flag, Text };
    const QList<QPair<QString, Kind>> columns = {
        {"tisch", Number},  {"kompri", Flag},  {"kanr", Number},   {"kdnr", Number},      {"konto", Number},
        {"gast", Number},   {"artnr", Text},   {"artbez", Text},   {"artgrp", Number},    {"menge", Number},
        {"epreis", Number}, {"opreis", Number}, {"rabatt", Number}, {"rabgrund", Text},    {"kueprt", Number},
        {"haskuebon", Flag}, {"mark", Flag},   {"kueinfo", Text},  {"belaginfo", Text},   {"belnrinfo", Text},
    };
    Database db;
    if (const Status opened = db.open(database); !opened.ok())
        return {QStringLiteral("database not opened: ") + opened.text()};
    Rows rows = db.query(QStringLiteral("SELECT * FROM bestellung ORDER BY id"));
    QStringList found;
    while (rows.next()) {
        QStringList fields;
        for (const auto& [column, kind] : columns) {
            fields << (kind == Text   ? rows.text(column)
                       : kind == Flag ? QString::number(int(rows.flag(column)))
                                      : QString::number(rows.integer(column)));
        }
        found << fields.join(QStringLiteral(" | "));
    }
    if (!rows.ok())
        found << QStringLiteral("query failed: ") + rows.status().text();
    return found;
}

// A kitchen archive as the printer would print it, with the run's date, time and ticket numbers
// masked: those are the only parts that differ from run to run.
QString maskedTicketText(const QByteArray& archive)
{
    QString text = PreviewText(PreviewOfPrintout(archive));
    text.replace(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}  \\d\\d:\\d\\d")),
                 QStringLiteral("TT.MM.JJJJ  hh:mm"));
    text.replace(QRegularExpression(QStringLiteral("Nr\\.\\d+")), QStringLiteral("Nr.#"));
    return text;
}

QString goldenPath(const QString& archive)
{
    return QStringLiteral(GW_SOURCE_DIR "/tests/e2e/golden/order_road_") + QFileInfo(archive).completeBaseName()
           + QStringLiteral(".txt");
}

class OrderRoad : public RoadFixture {
protected:
    OrderRoad() : RoadFixture(27200) {}
};

class OrderRoadBadInput : public RoadFixture {
protected:
    OrderRoadBadInput() : RoadFixture(27203) {}
};

TEST_P(OrderRoad, TouchAndKeypadOrdersReachTheTableAndTheKitchen)
{
    SimulatedWaiter max(*station, kMax);
    SimulatedWaiter leo(*station, kLeo);
    const QJsonObject maxMenu = max.logOn("MAX", {{"firmware", 201}});
    ASSERT_FALSE(maxMenu.isEmpty()) << qPrintable(log());
    EXPECT_TRUE(ButtonCaptions(maxMenu).contains("Bestellen")) << qPrintable(rowsOf(maxMenu));
    EXPECT_TRUE(rowsOf(maxMenu).contains("Angemeldet: 3-Vroni")) << qPrintable(rowsOf(maxMenu));
    const QJsonObject leoMenu = leo.logOn("LEO", {{"firmware", 12}});
    ASSERT_FALSE(leoMenu.isEmpty()) << qPrintable(log());
    EXPECT_TRUE(ScreenRows(leoMenu).contains("Hauptmenü")) << qPrintable(rowsOf(leoMenu));

    // MAX, table 12: a dish from the group lists with side dishes and a kitchen note.
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Bestellen"}}, "numpad").isEmpty()) << qPrintable(log());
    const QJsonObject order = max.act({{"cmd", "numpad"}, {"text", "12"}});
    EXPECT_EQ(order.value("title").toString(), "T:12  ORDER");
    const qint32 mains = max.listIndex("GRP1", "Hauptgerichte");
    const qint32 roast = max.listIndex("0003", "Zwiebelrostbraten");
    ASSERT_TRUE(mains && roast);
    ASSERT_TRUE(max.openList(".."));
    ASSERT_TRUE(station->request({{"cmd", "list"}, {"oman", kMax}, {"index", mains}}).value("ok").toBool());
    EXPECT_EQ(padLines(max.act({{"cmd", "list"}, {"index", roast}})), QStringList{">1xZwiebelrostbrate"});

    const qint32 fries = max.listIndex("BELA", "Pommes frites");
    const qint32 bacon = max.listIndex("BELA", "Speck");
    ASSERT_TRUE(fries && bacon);
    ASSERT_TRUE(max.openList("B"));
    ASSERT_FALSE(max.act({{"cmd", "list"},
                          {"entries", QJsonArray{QJsonObject{{"index", fries}, {"quantity", 2}},
                                                 QJsonObject{{"index", bacon}, {"quantity", 1}}}}})
                     .isEmpty());
    const qint32 rare = max.listIndex("KUEI", "rosa gebraten");
    ASSERT_TRUE(rare);
    ASSERT_TRUE(max.openList("I"));
    ASSERT_FALSE(max.act({{"cmd", "list"}, {"index", rare}}).isEmpty());

    // Menu-card key 1 has no article yet: learned from list FULL, then pressed again.
    const QJsonObject learning = max.act({{"cmd", "key"}, {"scancode", 1}}, "list");
    EXPECT_EQ(learning.value("list").toString(), "FULL") << qPrintable(log());
    const qint32 soup = max.listIndex("FULL", "Leberknödelsuppe");
    ASSERT_TRUE(soup);
    ASSERT_FALSE(max.act({{"cmd", "list"}, {"index", soup}}).isEmpty());
    ASSERT_FALSE(max.act({{"cmd", "key"}, {"scancode", 1}}).isEmpty());
    EXPECT_EQ(countOf(install->database(),
                      "SELECT COUNT(*) AS n FROM omancodetab WHERE scancode = '1' AND artnr = '101' AND artbez = ?",
                      {QStringLiteral("Leberknödelsuppe")}),
              1);

    // An article number on the numpad, then send.
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Nr"}}, "numpad").isEmpty());
    const QJsonObject pad = max.act({{"cmd", "numpad"}, {"text", "802"}});
    EXPECT_EQ(padLines(pad), (QStringList{" 1xZwiebelrostbrate", " 1xLeberknödelsuppe", " 1xLeberknödelsuppe",
                                          ">1xCappuccino"}))
        << qPrintable(rowsOf(pad));
    const QJsonObject sent = max.act({{"cmd", "touch"}, {"button", " Bestellen "}});
    EXPECT_TRUE(ScreenRows(sent).contains(kSent)) << qPrintable(rowsOf(sent));
    EXPECT_TRUE(ButtonCaptions(sent).contains("Bestellen")) << "back on the main menu";

    // LEO, table 7: new order, table, article number, one more, send.
    EXPECT_TRUE(ScreenRows(leo.act({{"cmd", "keypad"}, {"text", ""}, {"terminator", "OK"}})).contains("- NEUE BESTELLUNG -"));
    EXPECT_TRUE(ScreenRows(leo.act({{"cmd", "keypad"}, {"text", "7"}, {"terminator", "ENTER"}})).contains("T:7   BESTELLUNG"));
    ASSERT_FALSE(leo.act({{"cmd", "keypad"}, {"text", "502"}, {"terminator", "ENTER"}}).isEmpty());
    const QJsonObject keypadPad = leo.act({{"cmd", "keypad"}, {"text", ""}, {"terminator", "PLUS"}});
    EXPECT_TRUE(ScreenRows(keypadPad).contains(">2xApfelschorle 0,5")) << qPrintable(rowsOf(keypadPad));
    const QJsonObject keypadSent = leo.act({{"cmd", "keypad"}, {"text", ""}, {"terminator", "OK"}});
    EXPECT_TRUE(ScreenRows(keypadSent).contains(kSent)) << qPrintable(rowsOf(keypadSent));
    EXPECT_TRUE(ScreenRows(keypadSent).contains("Hauptmenü")) << qPrintable(rowsOf(keypadSent));

    // Prices of the demo menu; the side dishes are charged with preis1 (2 x 350 + 200).
    EXPECT_EQ(bestellungRows(install->database()),
              (QStringList{
                  "12 | 1 | 3 | 0 | 8400 | 0 | 304 | Zwiebelrostbraten | 3 | 1 | 3390 | 3390 | 0 |  | 1 | 1 | 0 | "
                  "rosa gebraten | 2xPommes frites, Speck, | 2x1;1x7;",
                  "12 | 1 | 3 | 0 | 8400 | 0 | 101 | Leberknödelsuppe | 1 | 1 | 490 | 490 | 0 |  | 1 | 1 | 0 |  |  | ",
                  "12 | 1 | 3 | 0 | 8400 | 0 | 101 | Leberknödelsuppe | 1 | 1 | 490 | 490 | 0 |  | 1 | 1 | 0 |  |  | ",
                  "12 | 1 | 3 | 0 | 8410 | 0 | 802 | Cappuccino | 8 | 1 | 380 | 380 | 0 |  | 4 | 1 | 0 |  |  | ",
                  "7 | 1 | 2 | 0 | 8410 | 0 | 502 | Apfelschorle 0,5l | 5 | 2 | 450 | 450 | 0 |  | 3 | 1 | 0 |  |  | ",
              }))
        << qPrintable(log());
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM omanscr"), 0) << "both pads empty";

    // Kitchen, bar and tap each got their tickets; every engine prints the same.
    EXPECT_EQ(archives(), (QStringList{"BAR.TXT", "KUECHE.TXT", "SCHANK.TXT"}));
    for (const QString& archive : archives()) {
        QFile file(install->files().programDir() + u'/' + archive);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString actual = maskedTicketText(file.readAll());
        QFile golden(goldenPath(archive));
        if (qEnvironmentVariable("GW_UPDATE_GOLDEN") == u"1") {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write(actual.toUtf8());
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << qPrintable(golden.fileName());
        EXPECT_EQ(actual.toStdString(), QString::fromUtf8(golden.readAll()).toStdString()) << qPrintable(archive);
    }
}

TEST_P(OrderRoadBadInput, RefusedInputWritesNothing)
{
    SimulatedWaiter max(*station, kMax);
    ASSERT_FALSE(max.logOn("MAX", {{"firmware", 201}}).isEmpty()) << qPrintable(log());
    const QStringList ordersBefore = bestellungRows(install->database());

    // A table number that is no number is table 0.
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Bestellen"}}, "numpad").isEmpty()) << qPrintable(log());
    EXPECT_EQ(max.act({{"cmd", "numpad"}, {"text", "zwölf"}}).value("title").toString(), "T:0   ORDER");
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "X"}}).isEmpty());
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Bestellen"}}, "numpad").isEmpty());
    ASSERT_EQ(max.act({{"cmd", "numpad"}, {"text", "5"}}).value("title").toString(), "T:5   ORDER");

    // Quotes and SQL in an article number are only a number that is not found.
    const QString injected = QStringLiteral("1' OR '1'='1");
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Nr"}}, "numpad").isEmpty());
    const QJsonObject notFound = max.act({{"cmd", "numpad"}, {"text", injected}}, "message");
    EXPECT_EQ(notFound.value("message").toObject().value("text").toString(),
              QStringLiteral(" Artikel ") + injected + QStringLiteral(" nicht gefunden."))
        << qPrintable(log());
    EXPECT_TRUE(padLines(notFound).isEmpty());

    // An index the gateway never defined: the error signal, nothing on the pad.
    ASSERT_TRUE(max.openList(".."));
    const QJsonObject refused = max.act({{"cmd", "list"}, {"index", 999}});
    ASSERT_FALSE(refused.isEmpty()) << qPrintable(log());
    EXPECT_EQ(max.lastScreenOps(), QStringList{"SetIndicator"}) << "the error signal, not a pad";
    EXPECT_TRUE(padLines(refused).isEmpty()) << qPrintable(rowsOf(refused));
    EXPECT_TRUE(log().contains("Listeneintrag GRP1/999 nicht gefunden")) << qPrintable(log());

    // A key the menu card does not have is offered for learning; closing the list without a
    // choice leaves the key unassigned.
    const QJsonObject learning = max.act({{"cmd", "key"}, {"scancode", 200}}, "list");
    EXPECT_EQ(learning.value("list").toString(), "FULL") << qPrintable(log());
    ASSERT_FALSE(max.act({{"cmd", "list"}}).isEmpty());
    EXPECT_EQ(countOf(install->database(),
                      "SELECT COUNT(*) AS n FROM omancodetab WHERE scancode = '200' OR artnr = 'XXX'"),
              0);

    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM omanscr WHERE oman = ?", {kMax}), 0);
    EXPECT_TRUE(ScreenRows(max.act({{"cmd", "touch"}, {"button", " Bestellen "}})).contains(kSent));
    EXPECT_EQ(bestellungRows(install->database()), ordersBefore);
    EXPECT_EQ(archives(), QStringList()) << "no kitchen ticket for nothing";
}

// A waiter's note reaches the kitchen archive (the demo's first kitchen printer is a FILE:
// archive), and so does the note of a handheld that never logged on. Headless, each printout is
// two status lines, not one per line.
class NoteRoad : public RoadFixture {
protected:
    NoteRoad() : RoadFixture(27400) {}

    bool sendNote(qint32 oman, const QString& text)
    {
        return station
            ->request({{"cmd", "note"}, {"oman", oman}, {"points", QJsonArray{QJsonArray{100, 200}}}, {"text", text}})
            .value("ok")
            .toBool();
    }
    QString kitchenArchive() const
    {
        QFile file(install->files().programDir() + QStringLiteral("/KUECHE.TXT"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
};

TEST_P(NoteRoad, NotesOfEveryHandheldReachTheKitchenArchive)
{
    const QString printed = QStringLiteral("Druck auf FILE:KUECHE.TXT beendet.");
    SimulatedWaiter max(*station, kMax);
    ASSERT_FALSE(max.logOn("MAX", {{"firmware", 201}}).isEmpty()) << qPrintable(log());

    ASSERT_TRUE(sendNote(kMax, QStringLiteral("Tisch 4 wartet")));
    ASSERT_TRUE(gateway->waitForLog(printed)) << qPrintable(log());
    EXPECT_TRUE(kitchenArchive().startsWith(QStringLiteral("NACHRICHT VON ORDERMAN\r\n3-Vroni\r\n")))
        << qPrintable(kitchenArchive());
    EXPECT_TRUE(kitchenArchive().contains(QStringLiteral("\r\nTisch 4 wartet\r\n")));

    ASSERT_TRUE(sendNote(77, QStringLiteral("Lieferung für die Küche")));
    ASSERT_TRUE(gateway->waitForLog(printed, 2)) << qPrintable(log());
    EXPECT_EQ(gateway->countInLog(QStringLiteral("Notiz von nicht angemeldetem Orderman 77 angenommen")), 1);
    EXPECT_TRUE(kitchenArchive().startsWith(QStringLiteral("NACHRICHT VON ORDERMAN\r\n\r\n")));
    EXPECT_TRUE(kitchenArchive().contains(QStringLiteral("\r\nLieferung für die Küche\r\n")));

    EXPECT_EQ(gateway->countInLog(QStringLiteral("Druck auf FILE:KUECHE.TXT: 12 Zeilen")), 2);
    EXPECT_EQ(gateway->countInLog(QStringLiteral("Belegdruck Zeile")), 0);
    EXPECT_EQ(gateway->countInLog(QStringLiteral("Archivierung")), 0);
}

GW_INSTANTIATE_FOR_ENGINES(NoteRoad);
GW_INSTANTIATE_FOR_ENGINES(OrderRoad);
GW_INSTANTIATE_FOR_ENGINES(OrderRoadBadInput);

}  // namespace
