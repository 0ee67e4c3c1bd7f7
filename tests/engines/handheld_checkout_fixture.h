/*
 * Sets up, on each engine, a table-12 checkout with two touch handhelds (21 and 22, model MAX) and
 * one keypad handheld (23, LEO), all with waiter 7. SetUp builds the system log, the order pad and
 * the checkout in that order, because the checkout takes references to the other two. Its receipt
 * callbacks record what would be printed instead of printing it. The helpers write unmarked order
 * rows, open the checkout screen and read back the last message, the status lines and the open row
 * ids.
 */
#pragma once
// Settling a table at a handheld on every engine: the checkout restaurant, a pad, the checkout and
// three handhelds on table 12 (two touch, one keypad), with what they were shown and told.
#include "booking/table_checkout.h"
#include "booking_fixture.h"
#include "common/sys_log.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "orders/handheld_checkout.h"
#include "orders/order_pad.h"
#include "testsupport/fake_station.h"
#include "testsupport/recording_handheld_work.h"
#include "testsupport/scripted_operator.h"

#include <QTemporaryDir>

inline const VatRates kRates{0.0f, 19.0f, 7.0f, 0.0f};

class HandheldCheckoutFixture : public BookingEngineTest {
protected:
    void SetUp() override
    {
        BookingEngineTest::SetUp();
        // A fatal ASSERT in the base SetUp only returns from that function, so this check keeps
        // the fixture from building on a failed database.
        if (IsSkipped() || HasFatalFailure())
            return;
        const Status restaurant = insertCheckoutRestaurant(db);
        ASSERT_TRUE(restaurant.ok()) << restaurant.text().toStdString();
        sysLog = std::make_unique<SystemLog>(db, clock, operatorPort, 1, 3, logDir.path() + "/");
        pad = std::make_unique<OrderPad>(OrderPad::Parts{db, station, screens, rows, record()});
        checkout = std::make_unique<HandheldCheckout>(HandheldCheckout::Parts{
            db, clock, key, 1, 3, kRates, *sysLog, *pad, screens,
            [this](const HandheldSession&, qint32 bunr, bool) {
                printed << bunr;
                return printerWorks;
            },
            record(),
            [this](const HandheldSession& s, qint32 bunr, bool) {
                printedOnBelt << QString("%1:%2").arg(s.handheld).arg(bunr);
                return true;
            }});
        max = sessionOf(21, 1, "MAX");
        other = sessionOf(22, 2, "MAX");
        leo = sessionOf(23, 3, "LEO");
    }

    StatusLine record()
    {
        // Keeps only the text of each status line; the second argument is dropped.
        return [this](const QString& text, qint32) { lines << text; };
    }

    static HandheldSession sessionOf(qint32 h, int row, const QString& model)
    {
        HandheldSession s;
        s.handheld = h;
        s.row = row;
        s.link.model = model;
        s.link.waiterNumber = 7;
        s.table = 12;
        return s;
    }

    // Positions of table 12 as handhelds write them: not yet marked.
    void order(const QString& artnr, qint32 menge, qint32 epreis)
    {
        // S1 is named Schnitzel and every other article Bier. Payoman false writes the row
        // unmarked, as a handheld would.
        run("INSERT INTO bestellung ( tisch, artnr, artbez, artgrp, menge, epreis, gast, payoman ) "
            "VALUES ( 12 , ? , ? , 10 , ? , ? , 1 , ? )",
            {artnr, artnr == "S1" ? "Schnitzel" : "Bier", menge, epreis, false});
    }

    // A touch handheld opens the checkout screen of table 12.
    void openCheckout(HandheldSession& session)
    {
        session.table = 12;
        session.numpadPurpose = NumpadPurpose::Checkout;
        session.screen = TouchScreen::Checkout;
        // Table, numpad purpose and screen must be set before the load, which reads them from the
        // session.
        checkout->LoadTableForCheckout(session);
    }

    QString lastMessageOf(const HandheldSession& session)
    {
        // Goes through every screen of the handheld and keeps the last ShowMessage call. It
        // returns an empty string if there was none.
        QString message;
        for (const QStringList& screen : station.screensOf(session.handheld))
            for (const QString& call : screen)
                if (call.startsWith("ShowMessage("))
                    message = call;
        return message;
    }

    QList<qint64> openIds()
    {
        QList<qint64> ids;
        Rows r = db.query("SELECT id FROM bestellung WHERE tisch = 12 ORDER BY id");
        while (r.next())
            ids << r.integer("id");
        return ids;
    }

    QTemporaryDir logDir;
    ScriptedOperator operatorPort;
    FakeStation station;
    HandheldRows rows;
    RecordingHandheldWork work;
    // Members are initialized in declaration order, so `station`, `rows` and `work` already exist
    // when `screens` is built from them.
    HandheldScreens screens{station, rows, work};
    std::unique_ptr<SystemLog> sysLog;
    std::unique_ptr<OrderPad> pad;
    std::unique_ptr<HandheldCheckout> checkout;
    QList<qint32> printed;
    QStringList printedOnBelt;  // handheld:bunr
    bool printerWorks = true;
    QStringList lines;
    HandheldSession max, other, leo;
};
