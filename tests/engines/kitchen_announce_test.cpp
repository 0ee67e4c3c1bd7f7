// Which positions a kitchen run marks as announced, on every engine: only those that went out on a
// ticket or a monitor, by the ids read when the run started.
#include "kitchen_fixture.h"
#include "testsupport/engine_test_target.h"

namespace {

class KitchenAnnounce : public KitchenTillTest {};

TEST_P(KitchenAnnounce, OnlyWhatWentOutIsMarkedAndTheRestComesWithTheNextOrder)
{
    KitchenTill& t = *till;
    t.printer({.drucker = 1, .name = "KÜCHE"});
    t.printer({.drucker = 2, .name = "SCHANK"});
    t.channels.setUnavailable({"COM1"});
    const qint64 schnitzel = t.order({"30", "Schnitzel", 1});
    const qint64 helles = t.order({"50", "Helles", 2, 2});
    const qint64 pizza = t.order({"40", "Pizza", 6, 1, 0, 2, 0, "ohne Oliven", "Rucola, "});
    const qint64 coffee = t.order({"60", "Kaffee", 0});
    const qint64 elsewhere = t.order({.artnr = "50", .artbez = "Helles", .kueprt = 2, .tisch = 14});
    qint64 late = 0;
    t.engine.duringPrint = [&] { late = t.order({"31", "Braten", 2}); };  // another till, meanwhile

    QStringList scratch;  // the scratch table's statements as the engine gets them
    QStringList record;   // the ticket log's
    t.db.setStatementTrace([&](const QString& sql) {
        if (sql.contains(" tmpkuebon "))
            scratch << sql;
        if (sql.contains("INTO kuebonlog"))
            record << sql;
    });
    const KitchenRun first = t.print();
    t.db.setStatementTrace({});

    EXPECT_FALSE(t.announced(schnitzel)) << "its printer was not there";
    EXPECT_FALSE(t.announced(late)) << "written while the tickets printed";
    EXPECT_FALSE(t.announced(elsewhere));
    EXPECT_TRUE(t.announced(helles));
    EXPECT_TRUE(t.announced(pizza));
    EXPECT_TRUE(t.announced(coffee)) << "no kitchen destination: nothing to announce";
    EXPECT_EQ(first.failedDestinations, QList<int>{1});
    EXPECT_TRUE(first.result.ok()) << first.result.text().toStdString();
    ASSERT_EQ(t.status.size(), 1);
    EXPECT_TRUE(t.status[0].startsWith("Küchenbon für KÜCHE (Drucker 1) nicht gedruckt: Ausdruck nicht möglich."))
        << t.status[0].toStdString();
    ASSERT_EQ(t.channels.sent().size(), 1u);
    EXPECT_EQ(t.channels.sent()[0].device, "COM2");
    EXPECT_TRUE(t.channels.sent()[0].bytes.contains("2x Helles"));
    EXPECT_FALSE(t.channels.sent()[0].bytes.contains("Braten"));

    Rows monitor = t.db.query("SELECT monitornr, status, tisch, gang, menge, txt, insdate FROM kuemon");
    ASSERT_TRUE(monitor.next());
    EXPECT_EQ(monitor.integer("monitornr"), 1);
    EXPECT_EQ(monitor.integer("status"), 0);
    EXPECT_EQ(monitor.integer("tisch"), 12);
    EXPECT_EQ(monitor.integer("gang"), 2);
    EXPECT_EQ(monitor.text("txt"), "Pizza\r\nohne Oliven\r\nRucola,");
    EXPECT_EQ(monitor.dateTime("insdate"), t.clock.now());
    EXPECT_FALSE(monitor.next());
    Rows log = t.db.query("SELECT kuebonnr, drucker, tisch, artnr, artbez, menge, kanr, kaname, datumzeit "
                          "FROM kuebonlog ORDER BY drucker");
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.integer("drucker"), 2);
    EXPECT_EQ(log.text("artbez"), "Helles");
    EXPECT_EQ(log.integer("menge"), 2);
    EXPECT_EQ(log.integer("kanr"), 3);
    EXPECT_EQ(log.text("kaname"), "3 - Vroni");
    EXPECT_EQ(log.dateTime("datumzeit"), t.clock.now());
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.integer("drucker"), 6);
    EXPECT_FALSE(log.next());
    // On PostgreSQL each destination's clearing, rows and read-back are one text, one round trip,
    // and so are the log rows with the marks.
    const bool together = GetParam().engine == DbEngine::PostgreSql;
    EXPECT_EQ(scratch.size(), together ? 3 : 9) << scratch.join('\n').toStdString();
    ASSERT_EQ(record.size(), 1);
    EXPECT_EQ(record[0].contains("UPDATE bestellung SET haskuebon"), together) << record[0].toStdString();

    // The next order of the table: the kitchen printer is back.
    t.channels.setUnavailable({});
    t.channels.clear();
    const KitchenRun second = t.print();

    EXPECT_TRUE(second.failedDestinations.isEmpty());
    EXPECT_TRUE(t.announced(schnitzel));
    EXPECT_TRUE(t.announced(late));
    ASSERT_EQ(t.channels.sent().size(), 2u);
    EXPECT_TRUE(t.channels.sent()[0].bytes.contains("1x Schnitzel"));
    EXPECT_TRUE(t.channels.sent()[1].bytes.contains("1x Braten"));
    EXPECT_FALSE(t.channels.sent()[1].bytes.contains("Helles"));
    EXPECT_EQ(t.scalar("SELECT COUNT(*) AS v FROM kuemon"), 1);

    // Nothing left to announce: nothing printed, nothing written.
    t.channels.clear();
    const KitchenRun third = t.print();
    EXPECT_EQ(third.ticketsPrinted, 0);
    EXPECT_TRUE(t.channels.sent().empty());
    EXPECT_EQ(t.scalar("SELECT COUNT(*) AS v FROM kuebonlog"), 4);
}

// A row the engine refuses fails alone, whether the statements went together or one at a time: the
// position whose scratch row failed waits for the next order, a refused log row is reported, and
// the rest is printed, logged and marked.
TEST_P(KitchenAnnounce, RefusedScratchOrLogRowFailsAlone)
{
    KitchenTill& t = *till;
    t.printer({.drucker = 1, .name = "KÜCHE"});
    t.refuseArticle("tmpkuebon", "99");
    t.refuseArticle("kuebonlog", "31");
    const qint64 broken = t.order({"99", "Spezial", 1});
    const qint64 soup = t.order({"10", "Suppe", 1});
    const qint64 roast = t.order({"31", "Braten", 1});

    const KitchenRun run = t.print();

    EXPECT_TRUE(run.result.ok()) << run.result.text().toStdString();
    EXPECT_FALSE(t.announced(broken));
    EXPECT_TRUE(t.announced(soup));
    EXPECT_TRUE(t.announced(roast)) << "on paper, though its log row was refused";
    EXPECT_EQ(run.failedDestinations, QList<int>{1});
    EXPECT_EQ(PositionLinesOfJobs(t.engine.jobs), (QList<QStringList>{{"1x Suppe", "1x Braten"}}));
    const QStringList messages = t.operatorPort.messageTexts();
    ASSERT_EQ(messages.size(), 2) << messages.join("|").toStdString();
    EXPECT_TRUE(messages[0].endsWith("Küchenbon-Position konnte nicht angelegt werden. ")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].endsWith("Küchenbonlog-Eintrag fehlgeschlagen.")) << messages[1].toStdString();
    EXPECT_EQ(t.scalar("SELECT COUNT(*) AS v FROM kuebonlog WHERE artnr = '10'"), 1);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) AS v FROM kuebonlog"), 1);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) AS v FROM syslog WHERE typ = 'F'"), 1);
}

GW_INSTANTIATE_FOR_ENGINES(KitchenAnnounce);

}  // namespace
