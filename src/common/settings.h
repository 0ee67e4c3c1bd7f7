#pragma once
#include "platform/db_literal_forms.h"

#include <QDateTime>
#include <QString>
#include <array>

// What the start sequence read and probed. Built once, then handed (const) to whoever needs it.
struct Settings {
    // WIRTEX.INI, section DATABASE
    QString dbType;
    QString dbServer;
    QString dbUser;
    QString dbPassword;  // secret: never logged or shown
    QString odbcDsn;
    QString jetPassword; // secret; kept for the suite, an SQLite file has no password

    QString databaseFile;          // DATENBANK + "/WIRTEX.MDB" (an SQLite file on this platform)
    QString programFolder;         // EXE, always ending in "/"
    QString logFolder;             // program folder + "LOG/" + year of the start + "/"
    QString archiveFolder;         // program folder + "ARCHIV/"
    QString dataExportFolder;      // program folder + "ARCHIV/DTA/"
    QString receiptArchiveFolder;  // program folder + "ARCHIV/BON/yyyy/MM/"
    QString cardArchiveFolder;     // program folder + "ARCHIV/ELPAY/yyyy/MM/"
    QString receiptHeaderTemplate; // executable folder + "/REKOPF.RTF"
    QString voucherTemplate;       // executable folder + "/voucher.RTF"
    QString receiptKeyFile;        // PFADE/BELEGSCHLUESSEL, else "receipt.key" beside WIRTEX.INI

    qint32 registerNumber = 0;  // |KASSNR|
    qint32 branchNumber = 1;
    bool purchasePriceRecording = true;
    bool stockKeeping = true;
    bool roomPrinterForHandheldReceipts = true;
    bool showCustomerBalance = true;  // SETUP/KUNDENSALDO: the balance under a payment on account

    DbLiteralForms literals;            // DbType, DbDateFlag, DbTrueValue
    std::array<float, 4> vatRates{};    // index 0 = 0, 1 = mwst1, 2 = mwst2, 3 = 0

    QDateTime startedAt;                // folders keep the year and month of this moment
    QString iniPath;                    // where WIRTEX.INI lives
};
