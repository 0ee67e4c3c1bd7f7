// Tickets whose printer failed, tried again without a new order of their table, on every engine:
// by the retry timer and by the next good ticket at the same printer; nothing prints twice.
#include "kitchen_fixture.h"
#include "testsupport/engine_test_target.h"

namespace {

class KitchenRetry : public KitchenTillTest {
protected:
    // The till with a kitchen (COM1) and a bar printer (COM2), the waiter in the ticket's header.
    KitchenTill& withPrinters()
    {
        till->printer({.drucker = 1, .name = "KÜCHE"});
        till->printer({.drucker = 2, .name = "BAR"});
        till->setSystem("kuebonkellner", 1);
        return *till;
    }

    // Devices printed to since the last clear, in order.
    QStringList devices() const
    {
        QStringList out;
        for (const MemoryPrinterChannels::Sent& sent : till->channels.sent())
            out << sent.device;
        return out;
    }
};

TEST_P(KitchenRetry, TheTimerPrintsWhatWaitedOnceThePrinterIsBack)
{
    KitchenTill& t = withPrinters();
    t.channels.setUnavailable({"COM1"});
    const qint64 schnitzel = t.order({"30", "Schnitzel", 1});
    const KitchenRun failed = t.print();
    ASSERT_EQ(failed.failedNames, QStringList{"KÜCHE"});
    const qint64 tillsOwn = t.order({"31", "Braten", 1});  // another till's, not read by that run

    EXPECT_EQ(t.tickets->RetryUnprinted(), 0) << "the printer is still off";
    EXPECT_FALSE(t.announced(schnitzel));

    t.channels.setUnavailable({});
    t.channels.clear();
    EXPECT_EQ(t.tickets->RetryUnprinted(), 1);
    EXPECT_TRUE(t.announced(schnitzel));
    EXPECT_FALSE(t.announced(tillsOwn)) << "comes with the table's next order, as before";
    ASSERT_EQ(t.channels.sent().size(), 1u);
    EXPECT_TRUE(t.channels.sent()[0].bytes.contains("1x Schnitzel"));
    EXPECT_TRUE(t.channels.sent()[0].bytes.contains("3 - Vroni")) << "the waiter of the order";
    EXPECT_FALSE(t.channels.sent()[0].bytes.contains("Braten"));
    EXPECT_TRUE(t.status.contains("Küchenbon für Tisch 12 nachgedruckt")) << t.status.join('\n').toStdString();

    t.channels.clear();
    EXPECT_EQ(t.tickets->RetryUnprinted(), 0);
    EXPECT_TRUE(t.channels.sent().empty()) << "printed once";
}

TEST_P(KitchenRetry, AGoodTicketAtThePrinterTakesWhatWaitedForItAtOtherTables)
{
    KitchenTill& t = withPrinters();
    t.channels.setUnavailable({"COM1", "COM2"});
    const qint64 soup = t.order({"10", "Suppe", 1});
    const qint64 beer = t.order({"50", "Helles", 2});
    t.print();

    // Table 14 orders; the kitchen printer is back, the bar's is not.
    t.channels.setUnavailable({"COM2"});
    t.channels.clear();
    t.order({.artnr = "30", .artbez = "Schnitzel", .kueprt = 1, .tisch = 14});
    t.print(14);

    EXPECT_EQ(devices(), (QStringList{"COM1", "COM1"}));
    ASSERT_EQ(t.channels.sent().size(), 2u);
    EXPECT_TRUE(t.channels.sent()[0].bytes.contains("Tisch 14"));
    EXPECT_TRUE(t.channels.sent()[1].bytes.contains("1x Suppe"));
    EXPECT_TRUE(t.announced(soup));
    EXPECT_FALSE(t.announced(beer)) << "the bar's printer is still off and was not tried for it";
}

TEST_P(KitchenRetry, WhatTheTablesNextOrderPrintedIsNotPrintedAgain)
{
    KitchenTill& t = withPrinters();
    t.channels.setUnavailable({"COM1"});
    t.order({"10", "Suppe", 1});
    t.print();

    t.channels.setUnavailable({});
    t.channels.clear();
    t.print();  // the table's next send takes it along
    ASSERT_EQ(t.channels.sent().size(), 1u);

    EXPECT_EQ(t.tickets->RetryUnprinted(), 0);
    EXPECT_EQ(t.channels.sent().size(), 1u);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) AS v FROM kuebonlog"), 1);
}

TEST_P(KitchenRetry, ASettingsProblemWaitsForTheNextOrderInsteadOfFailingEveryMinute)
{
    KitchenTill& t = withPrinters();
    const qint64 unknown = t.order({"10", "Suppe", 9});
    const KitchenRun failed = t.print();
    ASSERT_EQ(failed.failedNames, QStringList{"Drucker 9"});
    const QStringList status = t.status;

    EXPECT_EQ(t.tickets->RetryUnprinted(), 0);
    EXPECT_EQ(t.status, status) << "no new failure line";
    EXPECT_FALSE(t.announced(unknown));
}

GW_INSTANTIATE_FOR_ENGINES(KitchenRetry);

}  // namespace
