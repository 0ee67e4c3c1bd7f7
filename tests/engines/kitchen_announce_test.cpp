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

    const KitchenRun first = t.print();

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

GW_INSTANTIATE_FOR_ENGINES(KitchenAnnounce);

}  // namespace
