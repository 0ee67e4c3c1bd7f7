#pragma once
// The checkout restaurant on one engine with what printing its receipts needs: the logs, the
// printer codes, a print engine that records its jobs and the status lines ("<handheld>: <text>").
#include "booking_fixture.h"
#include "common/sys_log.h"
#include "printing/printer_code_table.h"
#include "receipt/print_bon.h"
#include "testsupport/recording_print_engine.h"
#include "testsupport/scripted_operator.h"

#include <QTemporaryDir>

class ReceiptEngineTest : public BookingEngineTest {
public:
    using BookingEngineTest::run;
    using BookingEngineTest::scalar;

protected:
    void SetUp() override
    {
        BookingEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        log = std::make_unique<SystemLog>(db, clock, operatorPort, 1, 3, dir.path() + "/");
        codes = std::make_unique<PrinterCodeTable>(IniFile(dir.filePath("KASSEPRTCODES.INI")));
        const Status restaurant = insertCheckoutRestaurant(db);
        ASSERT_TRUE(restaurant.ok()) << restaurant.text().toStdString();
    }

    // Till 3 of branch 1, the balance under a payment on account shown.
    ReceiptPrinting printing()
    {
        return {db, clock, engine, *codes, *log,
                [this](const QString& text, qint32 h) { statusLines << QString("%1: %2").arg(h).arg(text); },
                1, 3, {0.0f, 19.0f, 7.0f, 0.0f}, true};
    }

    QTemporaryDir dir;
    ScriptedOperator operatorPort;
    std::unique_ptr<SystemLog> log;
    std::unique_ptr<PrinterCodeTable> codes;
    RecordingPrintEngine engine;
    QStringList statusLines;
};
