// Settling a table at the handheld, on every engine: exactly the lines marked on this handheld's
// pad are booked and leave the table in the booking's transaction; what the waiter is told
// follows what happened.
#include "handheld_checkout_fixture.h"

#include <gmock/gmock.h>

using ::testing::Contains;

namespace {

class HandheldCheckoutTest : public HandheldCheckoutFixture {};

TEST_P(HandheldCheckoutTest, WholeTableInCashBooksTheSumGivenAndEmptiesTheTable)
{
    order("S1", 2, 1290);
    order("B1", 3, 450);
    openCheckout(max);
    checkout->PayAtTouch(max, "BAR", "BAR-Zahlung");

    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 1);
    EXPECT_EQ(scalar("SELECT betrag AS v FROM kass"), 2 * 1290 + 3 * 450);
    EXPECT_EQ(scalar("SELECT bargegeben AS v FROM kass"), 2 * 1290 + 3 * 450);
    EXPECT_EQ(scalar("SELECT kanr AS v FROM kass"), 7);
    EXPECT_TRUE(openIds().isEmpty());
    EXPECT_EQ(printed, QList<qint32>{1});
    EXPECT_EQ(lastMessageOf(max), "ShowMessage(68, \"Buchung OK\", \"BAR-Zahlung\")");
    EXPECT_EQ(max.screen, TouchScreen::MainMenu);
    EXPECT_EQ(max.table, 0);
    EXPECT_EQ(lines, QStringList({"Starte Abrechnung Tisch12", "Tisch12 am Orderman abgerechnet (BAR).",
                                  "Tisch-Abrechnung beendet 12"}));
}

// The receipt comes out where the handheld's waiter is: on its belt printer when it uses one.
TEST_P(HandheldCheckoutTest, ReceiptGoesToTheBeltPrinterOfAHandheldThatUsesOne)
{
    other.link.beltPrinterInUse = true;
    order("S1", 1, 1290);
    openCheckout(other);
    checkout->PayAtTouch(other, "BAR", "BAR-Zahlung");
    EXPECT_EQ(printedOnBelt, QStringList{"22:1"});
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(lastMessageOf(other), "ShowMessage(68, \"Buchung OK\", \"BAR-Zahlung\")");

    order("B1", 1, 450);
    openCheckout(max);
    checkout->PayAtTouch(max, "BAR", "BAR-Zahlung");
    EXPECT_EQ(printed, QList<qint32>{2});
    EXPECT_EQ(printedOnBelt.size(), 1);
}

TEST_P(HandheldCheckoutTest, PartOfATableBooksOnlyTheMarkedLinesAndADoubleTapBooksOnce)
{
    order("S1", 1, 1290);
    order("B1", 2, 450);
    order("B1", 1, 450);
    openCheckout(max);
    pad->TogglePadMark(max);  // the cursor line (the schnitzel) stays on the table
    checkout->PayAtTouch(max, "KARTE", "Kartenzahlung");
    checkout->PayAtTouch(max, "KARTE", "Kartenzahlung");  // queued second tap: the screen has gone

    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 1);
    EXPECT_EQ(scalar("SELECT betrag AS v FROM kass"), 3 * 450);
    EXPECT_EQ(scalar("SELECT bargegeben AS v FROM kass"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM bestellung WHERE tisch = 12 AND artnr = 'S1'"), 1);
    EXPECT_EQ(openIds().size(), 1);
}

// Two waiters settle one table: the second load marks every row again in bestellung, but each
// books exactly the lines on its own pad.
TEST_P(HandheldCheckoutTest, TwoHandheldsOnOneTableEachBookTheirOwnMarks)
{
    order("S1", 1, 1290);
    order("B1", 1, 450);
    openCheckout(max);
    pad->TogglePadMark(max);  // max leaves the schnitzel
    openCheckout(other);
    pad->MoveCursorDown(other);
    pad->TogglePadMark(other);  // the other pays only the schnitzel

    checkout->PayAtTouch(other, "BAR", "BAR-Zahlung");
    checkout->PayAtTouch(max, "BAR", "BAR-Zahlung");
    Rows receipts = db.query("SELECT betrag FROM kass ORDER BY bunr");
    ASSERT_TRUE(receipts.next());
    EXPECT_EQ(receipts.integer("betrag"), 1290);
    ASSERT_TRUE(receipts.next());
    EXPECT_EQ(receipts.integer("betrag"), 450);
    EXPECT_FALSE(receipts.next());
    EXPECT_TRUE(openIds().isEmpty());
}

TEST_P(HandheldCheckoutTest, WhatWasNotBookedIsNeverReportedAsBooked)
{
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        const char* message;
        bool reloaded;
    };
    const Case cases[] = {
        {"nothing marked", [this] { pad->UnmarkAllPad(max); }, "ShowMessage(68, \"Achtung\", \"Keine Position markiert\")",
         false},
        {"a till changed a quantity", [this] { run("UPDATE bestellung SET menge = 5 WHERE artnr = 'B1'"); },
         "ShowMessage(68, \"Achtung\", \"Tisch wurde geändert\")", true},
        {"a till paid a line", [this] { run("DELETE FROM bestellung WHERE artnr = 'B1'"); },
         "ShowMessage(68, \"Achtung\", \"Tisch wurde geändert\")", true},
        {"waiter 0 is blocked", [this] {
             run("UPDATE system SET nokassi0 = ?", {true});
             max.link.waiterNumber = 0;
         },
         "ShowMessage(68, \"Achtung\", \"Buchung fehlgeschlagen\")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM bestellung");
        run("UPDATE system SET nokassi0 = ?", {false});
        max.link.waiterNumber = 7;
        order("S1", 1, 1290);
        order("B1", 2, 450);
        openCheckout(max);
        c.meanwhile();
        const int loadsBefore = int(station.screensOf(max.handheld).size());
        checkout->PayAtTouch(max, "BAR", "BAR-Zahlung");
        EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 0);
        EXPECT_EQ(lastMessageOf(max), c.message);
        EXPECT_EQ(max.screen, TouchScreen::Checkout);
        EXPECT_GT(int(station.screensOf(max.handheld).size()), loadsBefore + 1);  // the pad is shown again
        if (c.reloaded)
            EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM omanscr WHERE oman = 21"), openIds().size());
    }
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(operatorPort.messageTexts().isEmpty());  // nothing waits for a click at the till
}

// The booking removes the paid rows in its own transaction: a row that differs from what was paid
// rolls the whole receipt back, so it is neither paid twice nor lost.
TEST_P(HandheldCheckoutTest, ARowChangedBeforeTheCommitRollsTheReceiptBack)
{
    order("S1", 1, 1290);
    order("B1", 2, 450);
    const QList<qint64> ids = openIds();
    const CheckoutPositions positions = ReadCheckoutPositions(db, 12, ids);
    ASSERT_EQ(positions.rows.size(), 2u);
    CheckoutRequest request{12, 7, "BAR", 0, 0, {{ids[0], 1, 1290}, {ids[1], 3, 450}}};  // the till said 2
    const CheckoutOutcome out = TischAbrechnen(*ctx, *sysLog, kRates, positions.rows, request);
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.tableChanged);
    EXPECT_TRUE(out.errorText.contains(QStringLiteral("Bestellposition %1 wurde inzwischen geändert").arg(ids[1])))
        << out.errorText.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kasspro"), 0);
    EXPECT_EQ(openIds(), ids);
}

TEST_P(HandheldCheckoutTest, ReceiptThatDidNotPrintIsStillBookedAndSaysSo)
{
    printerWorks = false;
    order("S1", 1, 1290);
    openCheckout(max);
    checkout->PayAtTouch(max, "BAR", "BAR-Zahlung");
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 1);
    EXPECT_EQ(lastMessageOf(max), "ShowMessage(68, \"Buchung OK\", \"BAR-Zahlung\\rBeleg nicht gedruckt\")");
    EXPECT_THAT(lines, Contains("Beleg 1 nicht gedruckt."));
}

// A keypad handheld: the table loads once on entering the pay screen; the first mark toggle picks
// one line, and the booking takes just that one.
TEST_P(HandheldCheckoutTest, KeypadPaysOneLineOfTheTable)
{
    order("S1", 1, 1290);
    order("B1", 2, 450);
    leo.keypad.mode = KeypadMode::Pay;
    checkout->LoadTableForCheckout(leo);
    EXPECT_TRUE(leo.pad.allPreMarked);
    pad->MoveCursorDown(leo);
    pad->TogglePadMark(leo);
    const CheckoutAtHandheld outcome = checkout->CheckoutTable(leo, "BAR");
    EXPECT_EQ(outcome.kind, CheckoutAtHandheld::Kind::Booked);
    EXPECT_EQ(scalar("SELECT betrag AS v FROM kass"), 900);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM bestellung WHERE tisch = 12"), 1);
}

TEST_P(HandheldCheckoutTest, PayingAllSinglySplitsEveryPositionButPayments)
{
    order("S1", 3, 1290);
    order("B1", 1, 450);
    run("INSERT INTO bestellung ( tisch, artnr, artbez, menge, epreis, payoman ) VALUES ( 12 , '$$BAR' , 'Bar' , 2 , -500 , ? )",
        {false});
    EXPECT_TRUE(checkout->AllesEinzelnAbrechnen(max));
    Rows r = db.query("SELECT artnr, menge FROM bestellung WHERE tisch = 12 ORDER BY artnr, id");
    QStringList split;
    while (r.next())
        split << r.text("artnr") + "x" + QString::number(r.integer("menge"));
    EXPECT_EQ(split, QStringList({"$$BARx2", "B1x1", "S1x1", "S1x1", "S1x1"}));
}

GW_INSTANTIATE_FOR_ENGINES(HandheldCheckoutTest);

}  // namespace
