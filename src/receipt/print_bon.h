#pragma once
#include "common/status_line.h"

#include <QString>
#include <array>

class Clock;
class Database;
class PrintEngine;
class PrinterCodeTable;
class SystemLog;

// What printing a receipt needs: the shared connection, the clock, the print engine (whose
// operator port must not open dialogs on a handheld's path), the printer codes, the logs and
// this till.
struct ReceiptPrinting {
    Database& db;
    const Clock& clock;
    PrintEngine& engine;
    const PrinterCodeTable& codes;
    SystemLog& sysLog;
    StatusLine status;
    qint32 branch = 1;                  // filnr
    qint32 till = 0;                    // kasse
    std::array<float, 4> rates{};       // the rate table (keys no position carries)
    bool showCustomerBalance = false;   // the balance under a payment on account
};

enum class ReceiptPrint { First, Reprint };

struct BonOutcome {
    bool printed = false;
    QString reason;  // why not: the status-log text
};

// PrintBon: reads receipt `bunr`, lays it out and prints it on the receipt printer (or the
// table's room printer). Never asks anyone: problems go to the status log (and read failures to
// the SQL error log) with `handheld`, and come back in the outcome.
BonOutcome PrintBon(const ReceiptPrinting& parts, qint32 bunr, ReceiptPrint kind, bool withHospitalityForm,
                    qint32 handheld = 0);
