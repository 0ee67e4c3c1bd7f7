#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

// A booked receipt as it stands in the database, read once: what the receipt printer and the belt
// printer lay out. Amounts are the booked cents; nothing here is recomputed.

struct ReceiptPosition {
    QString artnr;
    QString artbez;
    qint32 artgrp = 0;
    qint32 menge = 0;
    qint32 preis = 0;      // unit price
    qint32 posbetrag = 0;  // the line as booked
    qint32 rabatt = 0;
    qint32 vatKey = 0;     // mwstsatz: 1 a, 2 b, 3 d, other c
    QString info;          // lines separated by ";"
};

struct ReceiptPayment {
    QString zahlart;
    qint32 betrag = 0;
};

struct ReceiptVoucher {
    QString gsnr;
    qint32 betrag = 0;
};

struct ReceiptOutlay {
    QString txt;
    qint32 betrag = 0;
};

// The settings of `system` (with this till's `systemhw` printer) that shape a receipt.
struct ReceiptSettings {
    QString currency = QStringLiteral("EUR");
    bool slowPrinting = false;
    bool showArticleNumbers = false;
    bool showTitle = false;
    bool showDiscount = false;
    bool showTableName = false;
    bool showGivenAndChange = false;
    bool showTime = false;        // bonshowzeit: the belt receipt's date with its time
    bool showWaiter = false;      // bonshowbed: the belt receipt names the waiter
    bool showRemark = false;
    bool bigTotal = false;
    bool storedLogo = false;      // bonmemlogo
    bool storedLogo2 = false;     // bonmemlogo2
    bool roomPrinter = false;     // omanuseraumprt
    int blankLinesBefore = 0;     // bonvor
    int leftMargin = 0;           // bonlrand
    int receiptType = 0;          // bontyp
    int pageTop = 0;              // a4top
    int pageLeft = 0;             // a4left
    int linesPerPage = 0;         // a4lpp; below 1: no page breaks
    QString foreignCurrency;      // fremdwaeh
    double exchangeRate = 0;      // waehkurs
    QString printerPort;          // bondruckport
    QString printerName;          // bondrucker
    QString printerTable = QStringLiteral("system");  // or "systemhw": where port and name came from
};

// The receipt's customer as `kunden` holds it now (the belt receipt prints the address).
struct ReceiptCustomer {
    QString name;     // first name and name
    QString name2;
    QString street;
    QString town;     // postcode and town
};

// A header or footer line of `bontexte`, its first character already taken off.
struct ReceiptText {
    QString text;
    int font = 0;  // header lines: 1 double height and width, 2 double height, 3 double width
};

struct ReceiptRecord {
    qint32 bunr = 0;
    QDateTime bookedAt;
    qint32 tisch = 0;
    QString tableName;    // tischnamen, when shown
    qint32 kanr = 0;
    QString waiterName;   // kaname, else kassi.name
    qint32 kdnr = 0;
    QString zahlart;
    qint32 betrag = 0;
    std::array<qint32, 4> sums{};   // sum0..sum3: gross per VAT key
    std::array<qint32, 4> vat{};    // [1..3]: mwst1..mwst3; [0] stays 0
    std::array<float, 4> rates{};   // percent per key, as booked on the positions
    qint32 rabatt = 0;
    qint32 bargegeben = 0;
    qint32 barzurueck = 0;
    qint32 sumgsin = 0, sumgsout = 0, sumgsfremd = 0, sumauslagen = 0;
    qint32 bonusPoints = 0;
    QString info;

    QList<ReceiptPosition> positions;   // by article group
    QList<ReceiptPayment> payments;     // buch2 sale bookings without vouchers
    QStringList redeemedVouchers;
    QList<ReceiptVoucher> soldVouchers;
    QList<ReceiptOutlay> outlays;
    std::optional<ReceiptCustomer> customer;  // when the receipt has one and its row is there
    std::optional<qint32> customerBalance;  // kdkto, for a payment on account
    std::optional<qint32> bonusBalance;     // bkto at the receipt's time, when points were earned

    QList<ReceiptText> headerTexts;
    QList<ReceiptText> footerTexts;
    ReceiptSettings settings;
};
