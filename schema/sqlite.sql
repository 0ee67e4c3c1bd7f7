-- Reference schema of the POS database for the embedded SQLite file.
-- Declared kinds: INTEGER (money in whole cents), TEXT, REAL, BOOLEAN (0/1), DATE and DATETIME
-- (ISO text 'YYYY-MM-DD' / 'YYYY-MM-DD HH:MM:SS'). Same table and column names as on the
-- servers. The gateway creates no tables; gwoman-dbinit runs this file statement by statement.

-- Installation settings, one row. Start-up probes write moddate and booltest (booltest is a
-- number: the probe stores 0, 1 and -1) and read the VAT rates; the station connection and the
-- settings dialog use comoman; receipts, belt receipts, kitchen tickets, prices and the EC slip
-- read the rest.
CREATE TABLE system (
    id                  INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (id = 1),
    moddate             DATETIME,
    booltest            SMALLINT DEFAULT 0,
    mwst1               REAL DEFAULT 0,
    mwst2               REAL DEFAULT 0,
    comoman             TEXT DEFAULT '',
    nokassi0            BOOLEAN DEFAULT FALSE,
    gstypeu1mwstschl    INTEGER DEFAULT 1,
    waehrung            TEXT DEFAULT 'EUR',
    slowbon             BOOLEAN DEFAULT FALSE,
    bonshowartnr        BOOLEAN DEFAULT FALSE,
    bonshowtitel        BOOLEAN DEFAULT FALSE,
    bonshowrabatt       BOOLEAN DEFAULT FALSE,
    bonshowzeit         BOOLEAN DEFAULT FALSE,
    bonshowtischname    BOOLEAN DEFAULT FALSE,
    bonshowbed          BOOLEAN DEFAULT FALSE,
    bonshowrueck        BOOLEAN DEFAULT FALSE,
    printbubemerk       BOOLEAN DEFAULT FALSE,
    bonsumgross         BOOLEAN DEFAULT FALSE,
    bonvor              INTEGER DEFAULT 0,
    bondruckport        TEXT DEFAULT '',
    bondrucker          TEXT DEFAULT '',
    bontyp              INTEGER DEFAULT 0,
    logo                TEXT DEFAULT '',
    logolrand           INTEGER DEFAULT 0,
    logoorand           INTEGER DEFAULT 0,
    a4top               INTEGER DEFAULT 0,
    a4left              INTEGER DEFAULT 0,
    a4lpp               INTEGER DEFAULT 0,
    fremdwaeh           TEXT DEFAULT '',
    waehkurs            REAL DEFAULT 0,
    bonlrand            INTEGER DEFAULT 0,
    bonmemlogo          BOOLEAN DEFAULT FALSE,
    bonmemlogo2         BOOLEAN DEFAULT FALSE,
    omanuseraumprt      BOOLEAN DEFAULT FALSE,
    bewdruck            INTEGER DEFAULT 0,
    bewjanein           BOOLEAN DEFAULT FALSE,
    belkoprech          BOOLEAN DEFAULT FALSE,
    bon1                TEXT DEFAULT '',
    bon2                TEXT DEFAULT '',
    bon3                TEXT DEFAULT '',
    bon4                TEXT DEFAULT '',
    bon5                TEXT DEFAULT '',
    blgdruckport        TEXT DEFAULT '',
    kuebonport1         TEXT DEFAULT '',
    kuebonport2         TEXT DEFAULT '',
    kuebonport3         TEXT DEFAULT '',
    kuebonport4         TEXT DEFAULT '',
    kuebonprt1          TEXT DEFAULT '',
    kuebonprt2          TEXT DEFAULT '',
    kuebonprt3          TEXT DEFAULT '',
    kuebonprt4          TEXT DEFAULT '',
    kuebonpreis         INTEGER DEFAULT 0,
    kuebonartnr         INTEGER DEFAULT 0,
    kuebongast          INTEGER DEFAULT 0,
    kuebonnr            BOOLEAN DEFAULT FALSE,
    kueartbez           BOOLEAN DEFAULT FALSE,
    kuebongross         BOOLEAN DEFAULT FALSE,
    kuebonkellner       INTEGER DEFAULT 0,
    kuebonkunde         INTEGER DEFAULT 0,
    happy1start         TEXT DEFAULT '',
    happy1ende          TEXT DEFAULT '',
    happy2start         TEXT DEFAULT '',
    happy2ende          TEXT DEFAULT '',
    bonussystem         INTEGER DEFAULT 0,
    bonusminums         INTEGER DEFAULT 0,
    bonusprodm          INTEGER DEFAULT 0,
    bonuspunkte         INTEGER DEFAULT 0
);

-- Per-till overrides of the receipt and kitchen printers (receipt layout, kitchen tickets) and
-- the beverage dispenser port.
CREATE TABLE systemhw (
    filnr               INTEGER NOT NULL,
    kasse               INTEGER NOT NULL,
    slowbon             BOOLEAN DEFAULT FALSE,
    bondruckport        TEXT DEFAULT '',
    bondrucker          TEXT DEFAULT '',
    kuebonport1         TEXT DEFAULT '',
    kuebonport2         TEXT DEFAULT '',
    kuebonport3         TEXT DEFAULT '',
    kuebonport4         TEXT DEFAULT '',
    kuebonprt1          TEXT DEFAULT '',
    kuebonprt2          TEXT DEFAULT '',
    kuebonprt3          TEXT DEFAULT '',
    kuebonprt4          TEXT DEFAULT '',
    comschankanl        INTEGER DEFAULT 0,
    PRIMARY KEY (filnr, kasse)
);

-- Key/value settings: kitchen texts KUETXTBTN1..9 for the selection lists, GetParam.
CREATE TABLE params (
    code                TEXT NOT NULL PRIMARY KEY,
    wert                TEXT DEFAULT ''
);

-- Waiters: waiter choice in the main window, receipts, kitchen tickets, logs.
CREATE TABLE kassi (
    kanr                INTEGER NOT NULL PRIMARY KEY,
    name                TEXT DEFAULT ''
);

-- Ledger account names: AccountNumber (bonus rows of the receipt booking).
CREATE TABLE kontenrahmen (
    bez                 TEXT NOT NULL PRIMARY KEY,
    konto               INTEGER DEFAULT 0
);

-- Article groups: selection lists, kitchen printer of a group (kueprt), receipt positions.
CREATE TABLE artgrp (
    artgrp              INTEGER NOT NULL PRIMARY KEY,
    grpbez              TEXT DEFAULT '',
    artgrp2             INTEGER DEFAULT 0,
    kueprt              INTEGER DEFAULT 0
);

-- Main article groups: receipt positions (kasspro.grpbez2).
CREATE TABLE artgrp2 (
    artgrp2             INTEGER NOT NULL PRIMARY KEY,
    grpbez              TEXT DEFAULT ''
);

-- Article master: prices (normal, second level, staff, offer, take-away, happy hours), VAT
-- class, side-dish pricing, stock keeping and kitchen-ticket details.
CREATE TABLE artikel (
    artnr               TEXT NOT NULL PRIMARY KEY,
    artbez              TEXT DEFAULT '',
    artgrp              INTEGER DEFAULT 0,
    mwst                INTEGER DEFAULT 1,
    ausserhaus          BOOLEAN DEFAULT FALSE,
    hasbelag            BOOLEAN DEFAULT FALSE,
    belpreis            INTEGER DEFAULT 0,
    vkpreis             INTEGER DEFAULT 0,
    vkpreis2            INTEGER DEFAULT 0,
    perspreis           INTEGER DEFAULT 0,
    angpreis            INTEGER DEFAULT 0,
    angbis              DATE,
    ahpreis             INTEGER DEFAULT 0,
    happy1preis         INTEGER DEFAULT 0,
    happy2preis         INTEGER DEFAULT 0,
    rabatt              BOOLEAN DEFAULT TRUE,
    konto               INTEGER DEFAULT 0,
    kostenstelle        INTEGER DEFAULT 0,
    ticket              INTEGER DEFAULT 0,
    typ                 INTEGER DEFAULT 0,
    zutnr               INTEGER DEFAULT 0,
    ekpreis             INTEGER DEFAULT 0,
    lagfue              BOOLEAN DEFAULT FALSE,
    bestand             REAL DEFAULT 0,
    kueartbez           TEXT DEFAULT '',
    schankanlcode       TEXT DEFAULT '',
    printrezept         BOOLEAN DEFAULT FALSE
);
CREATE INDEX ix_artikel_artgrp ON artikel (artgrp);

-- Suppliers: stock log of ingredients.
CREATE TABLE lief (
    linr                INTEGER NOT NULL PRIMARY KEY,
    name1               TEXT DEFAULT ''
);

-- Ingredients with stock: stock movements, purchase prices, recipe lines on kitchen tickets.
CREATE TABLE zutaten (
    zutnr               INTEGER NOT NULL PRIMARY KEY,
    zutbez              TEXT DEFAULT '',
    typ                 INTEGER DEFAULT 0,
    linr                INTEGER DEFAULT 0,
    einheit             TEXT DEFAULT '',
    bestand             REAL DEFAULT 0,
    ekpreis             INTEGER DEFAULT 0
);

-- Recipes: ingredients of an article (stock movements, purchase price, kitchen tickets).
CREATE TABLE artzut (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    artnr               TEXT NOT NULL,
    zutnr               INTEGER NOT NULL,
    menge               REAL DEFAULT 0
);
CREATE INDEX ix_artzut_artnr ON artzut (artnr);

-- Side dishes with their three price columns: list BELA, order prices.
CREATE TABLE belaege (
    belnr               INTEGER NOT NULL PRIMARY KEY,
    belbez              TEXT DEFAULT '',
    preis1              INTEGER DEFAULT 0,
    preis2              INTEGER DEFAULT 0,
    preis3              INTEGER DEFAULT 0
);

-- Ingredients of a side dish: stock movements.
CREATE TABLE belzut (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    belnr               INTEGER NOT NULL,
    zutnr               INTEGER NOT NULL,
    menge               REAL DEFAULT 0
);
CREATE INDEX ix_belzut_belnr ON belzut (belnr);

-- Tables: remark and guest count taken into the receipt.
CREATE TABLE tische (
    tisch               INTEGER NOT NULL PRIMARY KEY,
    bubemerk            TEXT DEFAULT '',
    gaeste              INTEGER DEFAULT 0
);

-- Table names: receipts, belt receipts, kitchen tickets.
CREATE TABLE tischnamen (
    tisch               INTEGER NOT NULL PRIMARY KEY,
    name                TEXT DEFAULT ''
);

-- Rooms: a range of tables with its printer (kitchen destination 5, room receipt printer).
CREATE TABLE rauminfo (
    raum                TEXT NOT NULL PRIMARY KEY,
    starttisch          INTEGER DEFAULT 0,
    tischzahl           INTEGER DEFAULT 0,
    kuebonport          TEXT DEFAULT '',
    kuebonprt           TEXT DEFAULT ''
);

-- Receipt header and footer lines; the first character of txt is not printed.
CREATE TABLE bontexte (
    kf                  TEXT NOT NULL,
    pos                 INTEGER NOT NULL,
    txt                 TEXT DEFAULT '',
    font                INTEGER DEFAULT 0,
    PRIMARY KEY (kf, pos)
);

-- Kitchen printer parameters per destination 1..4 (kitchen tickets).
CREATE TABLE kueprtparam (
    drucker             INTEGER NOT NULL PRIMARY KEY,
    name                TEXT DEFAULT '',
    bonvorlauf          BOOLEAN DEFAULT FALSE,
    grupp               INTEGER DEFAULT 0,
    sort                INTEGER DEFAULT 0,
    split               BOOLEAN DEFAULT FALSE,
    kuesummer           BOOLEAN DEFAULT FALSE,
    kopien              INTEGER DEFAULT 0
);

-- Customers: customer and Ordercard cards, discount rate, receipt address, last visit.
CREATE TABLE kunden (
    kdnr                INTEGER NOT NULL PRIMARY KEY,
    name                TEXT DEFAULT '',
    vname               TEXT DEFAULT '',
    name2               TEXT DEFAULT '',
    strasse             TEXT DEFAULT '',
    plz                 TEXT DEFAULT '',
    ort                 TEXT DEFAULT '',
    cardno              TEXT DEFAULT '',
    kdgrp               INTEGER DEFAULT 0,
    rabsatz             REAL DEFAULT 0,
    letztbes            DATE,
    kundeseit           DATETIME,
    moddate             DATETIME
);
CREATE INDEX ix_kunden_cardno ON kunden (cardno);

-- Open orders of the tables, shared with the tills: sending orders, checkout marks (payoman),
-- kitchen-ticket marker (haskuebon), customer discounts.
CREATE TABLE bestellung (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    tisch               INTEGER NOT NULL DEFAULT 0,
    kompri              BOOLEAN DEFAULT FALSE,
    kanr                INTEGER DEFAULT 0,
    kdnr                INTEGER DEFAULT 0,
    konto               INTEGER DEFAULT 0,
    gast                INTEGER DEFAULT 0,
    gang                INTEGER DEFAULT 0,
    artnr               TEXT DEFAULT '',
    artbez              TEXT DEFAULT '',
    artgrp              INTEGER DEFAULT 0,
    menge               INTEGER DEFAULT 0,
    epreis              INTEGER DEFAULT 0,
    opreis              INTEGER DEFAULT 0,
    rabatt              INTEGER DEFAULT 0,
    rabgrund            TEXT DEFAULT '',
    mwst                INTEGER DEFAULT 1,
    volgew              INTEGER DEFAULT 0,
    kueprt              INTEGER DEFAULT 0,
    haskuebon           BOOLEAN DEFAULT FALSE,
    mark                BOOLEAN DEFAULT FALSE,
    payoman             BOOLEAN DEFAULT FALSE,
    kueinfo             TEXT DEFAULT '',
    info                TEXT DEFAULT '',
    belaginfo           TEXT DEFAULT '',
    belnrinfo           TEXT DEFAULT '',
    insdate             DATETIME DEFAULT (datetime('now', 'localtime')),
    moddate             DATETIME DEFAULT (datetime('now', 'localtime'))
);
-- The kitchen tickets look for a table's unannounced positions after every order; the
-- table alone is this index's first column and serves every other lookup by table.
CREATE INDEX ix_bestellung_tisch_haskuebon ON bestellung (tisch, haskuebon);

-- Order pad of each handheld, one row per pad line.
CREATE TABLE omanscr (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    oman                INTEGER NOT NULL,
    pos                 INTEGER NOT NULL,
    mark                BOOLEAN DEFAULT FALSE,
    artnr               TEXT DEFAULT '',
    artbez              TEXT DEFAULT '',
    menge               INTEGER DEFAULT 0,
    preis               INTEGER DEFAULT 0,
    bestrecid           INTEGER DEFAULT 0,
    kueinfo             TEXT DEFAULT '',
    belaginfo           TEXT DEFAULT '',
    belnrinfo           TEXT DEFAULT ''
);
CREATE INDEX ix_omanscr_oman_pos ON omanscr (oman, pos);

-- Selection lists of the base station, rebuilt from the article data at start.
CREATE TABLE omanlisttab (
    listname            TEXT NOT NULL,
    listindex           INTEGER NOT NULL,
    artnr               TEXT DEFAULT '',
    artbez              TEXT DEFAULT '',
    PRIMARY KEY (listname, listindex)
);

-- Learned menu-card keys: scancode to article or group key ("GRP:n"), 'XXX' while learning.
CREATE TABLE omancodetab (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    scancode            TEXT NOT NULL,
    artnr               TEXT DEFAULT '',
    artbez              TEXT DEFAULT ''
);
CREATE INDEX ix_omancodetab_scancode ON omancodetab (scancode);

-- Named number ranges (NextNumber): BUNR, SEQNR, BUNR2, BARSNR, KDNR, GSNR, KUEBONNR, ...
CREATE TABLE uniquenr (
    name                TEXT NOT NULL PRIMARY KEY,
    wert                INTEGER DEFAULT 1,
    startwert           INTEGER DEFAULT 1,
    maxwert             INTEGER DEFAULT 999999999
);

-- Receipt headers: receipt booking, turnover counter, check values, receipt printing.
CREATE TABLE kass (
    bunr                INTEGER NOT NULL PRIMARY KEY,
    seqnr               INTEGER DEFAULT 0,
    datumzeit           DATETIME,
    doy                 INTEGER DEFAULT 0,
    version             INTEGER DEFAULT 0,
    staid               TEXT DEFAULT '',
    kdnr                INTEGER DEFAULT 0,
    cardno              TEXT DEFAULT '',
    kdgrp               INTEGER DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    kaname              TEXT DEFAULT '',
    filnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    tisch               INTEGER DEFAULT 0,
    betrag              INTEGER DEFAULT 0,
    umsatzzaehler       INTEGER DEFAULT 0,
    umszaehlcrypt       TEXT DEFAULT '',
    mwst1               INTEGER DEFAULT 0,
    mwst2               INTEGER DEFAULT 0,
    mwst3               INTEGER DEFAULT 0,
    sum0                INTEGER DEFAULT 0,
    sum1                INTEGER DEFAULT 0,
    sum2                INTEGER DEFAULT 0,
    sum3                INTEGER DEFAULT 0,
    rabatt              INTEGER DEFAULT 0,
    zahlart             TEXT DEFAULT '',
    bargegeben          INTEGER DEFAULT 0,
    barzurueck          INTEGER DEFAULT 0,
    sumgsin             INTEGER DEFAULT 0,
    sumgsout            INTEGER DEFAULT 0,
    sumgsfremd          INTEGER DEFAULT 0,
    sumauslagen         INTEGER DEFAULT 0,
    bonus               INTEGER DEFAULT 0,
    gaeste              INTEGER DEFAULT 0,
    pcatransid          INTEGER DEFAULT 0,
    crc                 TEXT DEFAULT '',
    signatur0           TEXT DEFAULT '',
    sigver              INTEGER DEFAULT 0,
    payload             TEXT DEFAULT '',
    depline             TEXT DEFAULT '',
    sigsernr            TEXT DEFAULT '',
    info                TEXT DEFAULT '',
    txt                 TEXT DEFAULT '',
    checkin             DATETIME,
    checkout            DATETIME
);
CREATE INDEX ix_kass_datumzeit ON kass (datumzeit);

-- Archived receipt headers: the first number of range KABUBUNR follows their highest bunr.
CREATE TABLE kassea (
    bunr                INTEGER NOT NULL PRIMARY KEY,
    seqnr               INTEGER DEFAULT 0,
    datumzeit           DATETIME,
    kasse               INTEGER DEFAULT 0,
    betrag              INTEGER DEFAULT 0,
    zahlart             TEXT DEFAULT ''
);

-- Receipt positions: receipt booking, receipt and belt-receipt printing.
CREATE TABLE kasspro (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    bunr                INTEGER NOT NULL,
    seqnr               INTEGER DEFAULT 0,
    pos                 INTEGER DEFAULT 0,
    datumzeit           DATETIME,
    version             INTEGER DEFAULT 0,
    kdnr                INTEGER DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    filnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    artnr               TEXT DEFAULT '',
    artgrp              INTEGER DEFAULT 0,
    artgrp2             INTEGER DEFAULT 0,
    artbez              TEXT DEFAULT '',
    grpbez              TEXT DEFAULT '',
    grpbez2             TEXT DEFAULT '',
    ticket              INTEGER DEFAULT 0,
    konto               INTEGER DEFAULT 0,
    kostenstelle        INTEGER DEFAULT 0,
    menge               INTEGER DEFAULT 0,
    volgew              INTEGER DEFAULT 0,
    preis               INTEGER DEFAULT 0,
    posbetrag           INTEGER DEFAULT 0,
    ekpreis             INTEGER DEFAULT 0,
    rabatt              INTEGER DEFAULT 0,
    rabgrund            TEXT DEFAULT '',
    mwst                REAL DEFAULT 0,
    mwstproz            REAL DEFAULT 0,
    mwstsatz            INTEGER DEFAULT 0,
    mwstschl            INTEGER DEFAULT 0,
    info                TEXT DEFAULT '',
    crc                 TEXT DEFAULT '',
    zahlart             TEXT DEFAULT ''
);
CREATE INDEX ix_kasspro_bunr ON kasspro (bunr);

-- Vouchers sold and redeemed through the receipt booking.
CREATE TABLE gutscheine (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    status              INTEGER DEFAULT 0,
    gsnr                TEXT DEFAULT '',
    typ                 INTEGER DEFAULT 0,
    mwstschl            INTEGER DEFAULT 0,
    mwstproz            REAL DEFAULT 0,
    bunr                INTEGER DEFAULT 0,
    datum               DATE,
    betrag              INTEGER DEFAULT 0,
    filnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    zahlart             TEXT DEFAULT '',
    bemerk              TEXT DEFAULT '',
    datum_einl          DATE,
    filnr_einl          INTEGER DEFAULT 0,
    kasse_einl          INTEGER DEFAULT 0,
    bunr_einl           INTEGER DEFAULT 0
);
CREATE INDEX ix_gutscheine_gsnr ON gutscheine (gsnr);

-- Outlays paid out for a guest (receipt booking, receipt printing).
CREATE TABLE auslagen (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    bunr                INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    datumzeit           DATETIME,
    betrag              INTEGER DEFAULT 0,
    zahlart             TEXT DEFAULT '',
    txt                 TEXT DEFAULT '',
    kdnr                INTEGER DEFAULT 0,
    name1               TEXT DEFAULT '',
    name2               TEXT DEFAULT '',
    strasse             TEXT DEFAULT '',
    plzort              TEXT DEFAULT ''
);

-- Article stock log of sales.
CREATE TABLE lagio (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    datumzeit           DATETIME,
    bunr                INTEGER DEFAULT 0,
    artnr               TEXT DEFAULT '',
    artbez              TEXT DEFAULT '',
    menge               REAL DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    txt                 TEXT DEFAULT ''
);

-- Ingredient stock log of sales.
CREATE TABLE lagiozut (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    datumzeit           DATETIME,
    bunr                INTEGER DEFAULT 0,
    typ                 INTEGER DEFAULT 0,
    zutnr               INTEGER DEFAULT 0,
    zutbez              TEXT DEFAULT '',
    menge               REAL DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    kaname              TEXT DEFAULT '',
    linr                INTEGER DEFAULT 0,
    liname              TEXT DEFAULT '',
    txt                 TEXT DEFAULT ''
);

-- Payment bookings of receipts (ledger; id breaks ties between rows of the same second).
CREATE TABLE buch2 (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    bunr2               INTEGER DEFAULT 0,
    bunr                INTEGER DEFAULT 0,
    seqnr               INTEGER DEFAULT 0,
    typ                 INTEGER DEFAULT 0,
    datumzeit           DATETIME,
    zahlart             TEXT DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    kaname              TEXT DEFAULT '',
    crc                 TEXT DEFAULT '',
    kdnr                INTEGER DEFAULT 0,
    txt                 TEXT DEFAULT ''
);
CREATE INDEX ix_buch2_bunr ON buch2 (bunr);

-- Cash drawer ledger with running balance per till.
CREATE TABLE barsaldo (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    datumzeit           DATETIME,
    msecs               INTEGER DEFAULT 0,
    lfdnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    bunr                INTEGER DEFAULT 0,
    txt                 TEXT DEFAULT '',
    kanr                INTEGER DEFAULT 0,
    kaname              TEXT DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    saldo               INTEGER DEFAULT 0
);
CREATE INDEX ix_barsaldo_kasse ON barsaldo (kasse, datumzeit);

-- Customer account ledger with running balance per customer.
CREATE TABLE kdkto (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    datumzeit           DATETIME,
    kdnr                INTEGER DEFAULT 0,
    bunr                INTEGER DEFAULT 0,
    txt                 TEXT DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    saldo               INTEGER DEFAULT 0
);
CREATE INDEX ix_kdkto_kdnr ON kdkto (kdnr, datumzeit);

-- Bonus-point ledger with running balance per customer.
CREATE TABLE bkto (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    datumzeit           DATETIME,
    msecs               INTEGER DEFAULT 0,
    kdnr                INTEGER DEFAULT 0,
    txt                 TEXT DEFAULT '',
    punkte              INTEGER DEFAULT 0,
    saldo               INTEGER DEFAULT 0
);
CREATE INDEX ix_bkto_kdnr ON bkto (kdnr, datumzeit);

-- Receipts paid on account (open invoices).
CREATE TABLE offrech (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    datumzeit           DATETIME,
    bunr                INTEGER DEFAULT 0,
    kdnr                INTEGER DEFAULT 0,
    betrag              INTEGER DEFAULT 0,
    filnr               INTEGER DEFAULT 0
);

-- Approved credit-card payments taken at a handheld.
CREATE TABLE cconl (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    filnr               INTEGER DEFAULT 0,
    datum               DATE,
    cardno              TEXT DEFAULT '',
    cardname            TEXT DEFAULT '',
    verfall             TEXT DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    aid2                TEXT DEFAULT '',
    trace               TEXT DEFAULT '',
    belnr               TEXT DEFAULT '',
    kdnr                INTEGER DEFAULT 0
);

-- Approved EC direct-debit payments taken at a handheld.
CREATE TABLE econl (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    filnr               INTEGER DEFAULT 0,
    datum               DATE,
    blz                 TEXT DEFAULT '',
    kto                 TEXT DEFAULT '',
    kafolgnr            TEXT DEFAULT '',
    verfall             TEXT DEFAULT '',
    ktoinh              TEXT DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    trace               TEXT DEFAULT '',
    belnr               TEXT DEFAULT '',
    kdnr                INTEGER DEFAULT 0
);

-- Database log shared with the other programs of the suite.
CREATE TABLE syslog (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    datumzeit           DATETIME,
    filnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    staid               TEXT DEFAULT '',
    kanr                INTEGER DEFAULT 0,
    kaname              TEXT DEFAULT '',
    typ                 TEXT DEFAULT '',
    txt                 TEXT DEFAULT '',
    memotext            TEXT DEFAULT ''
);

-- Scratch rows of one till while its kitchen tickets are built.
CREATE TABLE tmpkuebon (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    kasse               INTEGER DEFAULT 0,
    artnr               TEXT DEFAULT '',
    artbez              TEXT DEFAULT '',
    artgrp              INTEGER DEFAULT 0,
    gang                INTEGER DEFAULT 0,
    gast                INTEGER DEFAULT 0,
    kueinfo             TEXT DEFAULT '',
    belaginfo           TEXT DEFAULT '',
    menge               INTEGER DEFAULT 0,
    epreis              INTEGER DEFAULT 0
);
CREATE INDEX ix_tmpkuebon_kasse ON tmpkuebon (kasse);

-- One row per announced kitchen-ticket line.
CREATE TABLE kuebonlog (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    kuebonnr            INTEGER DEFAULT 0,
    drucker             INTEGER DEFAULT 0,
    tisch               INTEGER DEFAULT 0,
    artnr               TEXT DEFAULT '',
    artbez              TEXT DEFAULT '',
    menge               INTEGER DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    kaname              TEXT DEFAULT '',
    datumzeit           DATETIME
);

-- Positions announced to the kitchen monitors (destinations 6 and 7).
CREATE TABLE kuemon (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    monitornr           INTEGER DEFAULT 0,
    status              INTEGER DEFAULT 0,
    tisch               INTEGER DEFAULT 0,
    gang                INTEGER DEFAULT 0,
    gast                INTEGER DEFAULT 0,
    menge               INTEGER DEFAULT 0,
    txt                 TEXT DEFAULT '',
    insdate             DATETIME
);
