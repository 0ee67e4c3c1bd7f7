-- Reference schema of the POS database for PostgreSQL 15.
-- Money in whole cents (INTEGER), flags BOOLEAN, dates DATE, date-times TIMESTAMP(0).
-- The gateway creates no tables; gwoman-dbinit runs this file statement by statement.

-- Installation settings, one row. Start-up probes write moddate and booltest (booltest is a
-- number: the probe stores 0, 1 and -1) and read the VAT rates; the station connection and the
-- settings dialog use comoman; receipts, belt receipts, kitchen tickets, prices and the EC slip
-- read the rest.
CREATE TABLE system (
    id                  INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (id = 1),
    moddate             TIMESTAMP(0),
    booltest            SMALLINT DEFAULT 0,
    mwst1               DOUBLE PRECISION DEFAULT 0,
    mwst2               DOUBLE PRECISION DEFAULT 0,
    comoman             VARCHAR(10) DEFAULT '',
    nokassi0            BOOLEAN DEFAULT FALSE,
    gstypeu1mwstschl    INTEGER DEFAULT 1,
    waehrung            VARCHAR(10) DEFAULT 'EUR',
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
    bondruckport        VARCHAR(100) DEFAULT '',
    bondrucker          VARCHAR(100) DEFAULT '',
    bontyp              INTEGER DEFAULT 0,
    logo                VARCHAR(255) DEFAULT '',
    logolrand           INTEGER DEFAULT 0,
    logoorand           INTEGER DEFAULT 0,
    a4top               INTEGER DEFAULT 0,
    a4left              INTEGER DEFAULT 0,
    a4lpp               INTEGER DEFAULT 0,
    fremdwaeh           VARCHAR(10) DEFAULT '',
    waehkurs            DOUBLE PRECISION DEFAULT 0,
    bonlrand            INTEGER DEFAULT 0,
    bonmemlogo          BOOLEAN DEFAULT FALSE,
    bonmemlogo2         BOOLEAN DEFAULT FALSE,
    omanuseraumprt      BOOLEAN DEFAULT FALSE,
    bewdruck            INTEGER DEFAULT 0,
    bewjanein           BOOLEAN DEFAULT FALSE,
    belkoprech          BOOLEAN DEFAULT FALSE,
    bon1                VARCHAR(60) DEFAULT '',
    bon2                VARCHAR(60) DEFAULT '',
    bon3                VARCHAR(60) DEFAULT '',
    bon4                VARCHAR(60) DEFAULT '',
    bon5                VARCHAR(60) DEFAULT '',
    blgdruckport        VARCHAR(100) DEFAULT '',
    kuebonport1         VARCHAR(100) DEFAULT '',
    kuebonport2         VARCHAR(100) DEFAULT '',
    kuebonport3         VARCHAR(100) DEFAULT '',
    kuebonport4         VARCHAR(100) DEFAULT '',
    kuebonprt1          VARCHAR(100) DEFAULT '',
    kuebonprt2          VARCHAR(100) DEFAULT '',
    kuebonprt3          VARCHAR(100) DEFAULT '',
    kuebonprt4          VARCHAR(100) DEFAULT '',
    kuebonpreis         INTEGER DEFAULT 0,
    kuebonartnr         INTEGER DEFAULT 0,
    kuebongast          INTEGER DEFAULT 0,
    kuebonnr            BOOLEAN DEFAULT FALSE,
    kueartbez           BOOLEAN DEFAULT FALSE,
    kuebongross         BOOLEAN DEFAULT FALSE,
    kuebonkellner       INTEGER DEFAULT 0,
    kuebonkunde         INTEGER DEFAULT 0,
    happy1start         VARCHAR(5) DEFAULT '',
    happy1ende          VARCHAR(5) DEFAULT '',
    happy2start         VARCHAR(5) DEFAULT '',
    happy2ende          VARCHAR(5) DEFAULT '',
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
    bondruckport        VARCHAR(100) DEFAULT '',
    bondrucker          VARCHAR(100) DEFAULT '',
    kuebonport1         VARCHAR(100) DEFAULT '',
    kuebonport2         VARCHAR(100) DEFAULT '',
    kuebonport3         VARCHAR(100) DEFAULT '',
    kuebonport4         VARCHAR(100) DEFAULT '',
    kuebonprt1          VARCHAR(100) DEFAULT '',
    kuebonprt2          VARCHAR(100) DEFAULT '',
    kuebonprt3          VARCHAR(100) DEFAULT '',
    kuebonprt4          VARCHAR(100) DEFAULT '',
    comschankanl        INTEGER DEFAULT 0,
    PRIMARY KEY (filnr, kasse)
);

-- Key/value settings: kitchen texts KUETXTBTN1..9 for the selection lists, GetParam.
CREATE TABLE params (
    code                VARCHAR(40) NOT NULL PRIMARY KEY,
    wert                VARCHAR(255) DEFAULT ''
);

-- Waiters: waiter choice in the main window, receipts, kitchen tickets, logs.
CREATE TABLE kassi (
    kanr                INTEGER NOT NULL PRIMARY KEY,
    name                VARCHAR(30) DEFAULT ''
);

-- Ledger account names: AccountNumber (bonus rows of the receipt booking).
CREATE TABLE kontenrahmen (
    bez                 VARCHAR(40) NOT NULL PRIMARY KEY,
    konto               INTEGER DEFAULT 0
);

-- Article groups: selection lists, kitchen printer of a group (kueprt), receipt positions.
CREATE TABLE artgrp (
    artgrp              INTEGER NOT NULL PRIMARY KEY,
    grpbez              VARCHAR(40) DEFAULT '',
    artgrp2             INTEGER DEFAULT 0,
    kueprt              INTEGER DEFAULT 0
);

-- Main article groups: receipt positions (kasspro.grpbez2).
CREATE TABLE artgrp2 (
    artgrp2             INTEGER NOT NULL PRIMARY KEY,
    grpbez              VARCHAR(40) DEFAULT ''
);

-- Article master: prices (normal, second level, staff, offer, take-away, happy hours), VAT
-- class, side-dish pricing, stock keeping and kitchen-ticket details.
CREATE TABLE artikel (
    artnr               VARCHAR(20) NOT NULL PRIMARY KEY,
    artbez              VARCHAR(60) DEFAULT '',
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
    bestand             DOUBLE PRECISION DEFAULT 0,
    kueartbez           VARCHAR(60) DEFAULT '',
    schankanlcode       VARCHAR(20) DEFAULT '',
    printrezept         BOOLEAN DEFAULT FALSE
);
CREATE INDEX ix_artikel_artgrp ON artikel (artgrp);

-- Suppliers: stock log of ingredients.
CREATE TABLE lief (
    linr                INTEGER NOT NULL PRIMARY KEY,
    name1               VARCHAR(60) DEFAULT ''
);

-- Ingredients with stock: stock movements, purchase prices, recipe lines on kitchen tickets.
CREATE TABLE zutaten (
    zutnr               INTEGER NOT NULL PRIMARY KEY,
    zutbez              VARCHAR(60) DEFAULT '',
    typ                 INTEGER DEFAULT 0,
    linr                INTEGER DEFAULT 0,
    einheit             VARCHAR(10) DEFAULT '',
    bestand             DOUBLE PRECISION DEFAULT 0,
    ekpreis             INTEGER DEFAULT 0
);

-- Recipes: ingredients of an article (stock movements, purchase price, kitchen tickets).
CREATE TABLE artzut (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    artnr               VARCHAR(20) NOT NULL,
    zutnr               INTEGER NOT NULL,
    menge               DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ix_artzut_artnr ON artzut (artnr);

-- Side dishes with their three price columns: list BELA, order prices.
CREATE TABLE belaege (
    belnr               INTEGER NOT NULL PRIMARY KEY,
    belbez              VARCHAR(60) DEFAULT '',
    preis1              INTEGER DEFAULT 0,
    preis2              INTEGER DEFAULT 0,
    preis3              INTEGER DEFAULT 0
);

-- Ingredients of a side dish: stock movements.
CREATE TABLE belzut (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    belnr               INTEGER NOT NULL,
    zutnr               INTEGER NOT NULL,
    menge               DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ix_belzut_belnr ON belzut (belnr);

-- Tables: remark and guest count taken into the receipt.
CREATE TABLE tische (
    tisch               INTEGER NOT NULL PRIMARY KEY,
    bubemerk            VARCHAR(255) DEFAULT '',
    gaeste              INTEGER DEFAULT 0
);

-- Table names: receipts, belt receipts, kitchen tickets.
CREATE TABLE tischnamen (
    tisch               INTEGER NOT NULL PRIMARY KEY,
    name                VARCHAR(40) DEFAULT ''
);

-- Rooms: a range of tables with its printer (kitchen destination 5, room receipt printer).
CREATE TABLE rauminfo (
    raum                VARCHAR(30) NOT NULL PRIMARY KEY,
    starttisch          INTEGER DEFAULT 0,
    tischzahl           INTEGER DEFAULT 0,
    kuebonport          VARCHAR(100) DEFAULT '',
    kuebonprt           VARCHAR(100) DEFAULT ''
);

-- Receipt header and footer lines; the first character of txt is not printed.
CREATE TABLE bontexte (
    kf                  VARCHAR(1) NOT NULL,
    pos                 INTEGER NOT NULL,
    txt                 VARCHAR(100) DEFAULT '',
    font                INTEGER DEFAULT 0,
    PRIMARY KEY (kf, pos)
);

-- Kitchen printer parameters per destination 1..4 (kitchen tickets).
CREATE TABLE kueprtparam (
    drucker             INTEGER NOT NULL PRIMARY KEY,
    name                VARCHAR(40) DEFAULT '',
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
    name                VARCHAR(60) DEFAULT '',
    vname               VARCHAR(40) DEFAULT '',
    name2               VARCHAR(60) DEFAULT '',
    strasse             VARCHAR(60) DEFAULT '',
    plz                 VARCHAR(10) DEFAULT '',
    ort                 VARCHAR(40) DEFAULT '',
    cardno              VARCHAR(40) DEFAULT '',
    kdgrp               INTEGER DEFAULT 0,
    rabsatz             DOUBLE PRECISION DEFAULT 0,
    letztbes            DATE,
    kundeseit           TIMESTAMP(0),
    moddate             TIMESTAMP(0)
);
CREATE INDEX ix_kunden_cardno ON kunden (cardno);

-- Open orders of the tables, shared with the tills: sending orders, checkout marks (payoman),
-- kitchen-ticket marker (haskuebon), customer discounts.
CREATE TABLE bestellung (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    tisch               INTEGER NOT NULL DEFAULT 0,
    kompri              BOOLEAN DEFAULT FALSE,
    kanr                INTEGER DEFAULT 0,
    kdnr                INTEGER DEFAULT 0,
    konto               INTEGER DEFAULT 0,
    gast                INTEGER DEFAULT 0,
    gang                INTEGER DEFAULT 0,
    artnr               VARCHAR(20) DEFAULT '',
    artbez              VARCHAR(60) DEFAULT '',
    artgrp              INTEGER DEFAULT 0,
    menge               INTEGER DEFAULT 0,
    epreis              INTEGER DEFAULT 0,
    opreis              INTEGER DEFAULT 0,
    rabatt              INTEGER DEFAULT 0,
    rabgrund            VARCHAR(40) DEFAULT '',
    mwst                INTEGER DEFAULT 1,
    volgew              INTEGER DEFAULT 0,
    kueprt              INTEGER DEFAULT 0,
    haskuebon           BOOLEAN DEFAULT FALSE,
    mark                BOOLEAN DEFAULT FALSE,
    payoman             BOOLEAN DEFAULT FALSE,
    kueinfo             VARCHAR(255) DEFAULT '',
    info                VARCHAR(255) DEFAULT '',
    belaginfo           VARCHAR(255) DEFAULT '',
    belnrinfo           VARCHAR(255) DEFAULT '',
    insdate             TIMESTAMP(0) DEFAULT CURRENT_TIMESTAMP,
    moddate             TIMESTAMP(0) DEFAULT CURRENT_TIMESTAMP
);
-- The kitchen tickets look for a table's unannounced positions after every order; the
-- table alone is this index's first column and serves every other lookup by table.
CREATE INDEX ix_bestellung_tisch_haskuebon ON bestellung (tisch, haskuebon);

-- Order pad of each handheld, one row per pad line.
CREATE TABLE omanscr (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    oman                INTEGER NOT NULL,
    pos                 INTEGER NOT NULL,
    mark                BOOLEAN DEFAULT FALSE,
    artnr               VARCHAR(20) DEFAULT '',
    artbez              VARCHAR(60) DEFAULT '',
    menge               INTEGER DEFAULT 0,
    preis               INTEGER DEFAULT 0,
    bestrecid           INTEGER DEFAULT 0,
    kueinfo             VARCHAR(255) DEFAULT '',
    belaginfo           VARCHAR(255) DEFAULT '',
    belnrinfo           VARCHAR(255) DEFAULT ''
);
CREATE INDEX ix_omanscr_oman_pos ON omanscr (oman, pos);

-- Selection lists of the base station, rebuilt from the article data at start.
CREATE TABLE omanlisttab (
    listname            VARCHAR(10) NOT NULL,
    listindex           INTEGER NOT NULL,
    artnr               VARCHAR(20) DEFAULT '',
    artbez              VARCHAR(60) DEFAULT '',
    PRIMARY KEY (listname, listindex)
);

-- Learned menu-card keys: scancode to article or group key ("GRP:n"), 'XXX' while learning.
CREATE TABLE omancodetab (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    scancode            VARCHAR(3) NOT NULL,
    artnr               VARCHAR(20) DEFAULT '',
    artbez              VARCHAR(60) DEFAULT ''
);
CREATE INDEX ix_omancodetab_scancode ON omancodetab (scancode);

-- Named number ranges (NextNumber): BUNR, SEQNR, BUNR2, BARSNR, KDNR, GSNR, KUEBONNR, ...
CREATE TABLE uniquenr (
    name                VARCHAR(20) NOT NULL PRIMARY KEY,
    wert                INTEGER DEFAULT 1,
    startwert           INTEGER DEFAULT 1,
    maxwert             INTEGER DEFAULT 999999999
);

-- Receipt headers: receipt booking, turnover counter, check values, receipt printing.
CREATE TABLE kass (
    bunr                INTEGER NOT NULL PRIMARY KEY,
    seqnr               INTEGER DEFAULT 0,
    datumzeit           TIMESTAMP(0),
    doy                 INTEGER DEFAULT 0,
    version             INTEGER DEFAULT 0,
    staid               VARCHAR(30) DEFAULT '',
    kdnr                INTEGER DEFAULT 0,
    cardno              VARCHAR(40) DEFAULT '',
    kdgrp               INTEGER DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    kaname              VARCHAR(30) DEFAULT '',
    filnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    tisch               INTEGER DEFAULT 0,
    betrag              INTEGER DEFAULT 0,
    umsatzzaehler       BIGINT DEFAULT 0,
    umszaehlcrypt       VARCHAR(255) DEFAULT '',
    mwst1               INTEGER DEFAULT 0,
    mwst2               INTEGER DEFAULT 0,
    mwst3               INTEGER DEFAULT 0,
    sum0                INTEGER DEFAULT 0,
    sum1                INTEGER DEFAULT 0,
    sum2                INTEGER DEFAULT 0,
    sum3                INTEGER DEFAULT 0,
    rabatt              INTEGER DEFAULT 0,
    zahlart             VARCHAR(20) DEFAULT '',
    bargegeben          INTEGER DEFAULT 0,
    barzurueck          INTEGER DEFAULT 0,
    sumgsin             INTEGER DEFAULT 0,
    sumgsout            INTEGER DEFAULT 0,
    sumgsfremd          INTEGER DEFAULT 0,
    sumauslagen         INTEGER DEFAULT 0,
    bonus               INTEGER DEFAULT 0,
    gaeste              INTEGER DEFAULT 0,
    pcatransid          INTEGER DEFAULT 0,
    crc                 VARCHAR(8) DEFAULT '',
    signatur0           TEXT DEFAULT '',
    sigver              INTEGER DEFAULT 0,
    payload             TEXT DEFAULT '',
    depline             TEXT DEFAULT '',
    sigsernr            VARCHAR(60) DEFAULT '',
    info                VARCHAR(255) DEFAULT '',
    txt                 VARCHAR(40) DEFAULT '',
    checkin             TIMESTAMP(0),
    checkout            TIMESTAMP(0)
);
CREATE INDEX ix_kass_datumzeit ON kass (datumzeit);

-- Archived receipt headers: the first number of range KABUBUNR follows their highest bunr.
CREATE TABLE kassea (
    bunr                INTEGER NOT NULL PRIMARY KEY,
    seqnr               INTEGER DEFAULT 0,
    datumzeit           TIMESTAMP(0),
    kasse               INTEGER DEFAULT 0,
    betrag              INTEGER DEFAULT 0,
    zahlart             VARCHAR(20) DEFAULT ''
);

-- Receipt positions: receipt booking, receipt and belt-receipt printing.
CREATE TABLE kasspro (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    bunr                INTEGER NOT NULL,
    seqnr               INTEGER DEFAULT 0,
    pos                 INTEGER DEFAULT 0,
    datumzeit           TIMESTAMP(0),
    version             INTEGER DEFAULT 0,
    kdnr                INTEGER DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    filnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    artnr               VARCHAR(20) DEFAULT '',
    artgrp              INTEGER DEFAULT 0,
    artgrp2             INTEGER DEFAULT 0,
    artbez              VARCHAR(60) DEFAULT '',
    grpbez              VARCHAR(40) DEFAULT '',
    grpbez2             VARCHAR(40) DEFAULT '',
    ticket              INTEGER DEFAULT 0,
    konto               INTEGER DEFAULT 0,
    kostenstelle        INTEGER DEFAULT 0,
    menge               INTEGER DEFAULT 0,
    volgew              INTEGER DEFAULT 0,
    preis               INTEGER DEFAULT 0,
    posbetrag           INTEGER DEFAULT 0,
    ekpreis             INTEGER DEFAULT 0,
    rabatt              INTEGER DEFAULT 0,
    rabgrund            VARCHAR(40) DEFAULT '',
    mwst                DOUBLE PRECISION DEFAULT 0,
    mwstproz            DOUBLE PRECISION DEFAULT 0,
    mwstsatz            INTEGER DEFAULT 0,
    mwstschl            INTEGER DEFAULT 0,
    info                VARCHAR(255) DEFAULT '',
    crc                 VARCHAR(8) DEFAULT '',
    zahlart             VARCHAR(20) DEFAULT ''
);
CREATE INDEX ix_kasspro_bunr ON kasspro (bunr);

-- Vouchers sold and redeemed through the receipt booking.
CREATE TABLE gutscheine (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    status              INTEGER DEFAULT 0,
    gsnr                VARCHAR(30) DEFAULT '',
    typ                 INTEGER DEFAULT 0,
    mwstschl            INTEGER DEFAULT 0,
    mwstproz            DOUBLE PRECISION DEFAULT 0,
    bunr                INTEGER DEFAULT 0,
    datum               DATE,
    betrag              INTEGER DEFAULT 0,
    filnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    zahlart             VARCHAR(20) DEFAULT '',
    bemerk              VARCHAR(255) DEFAULT '',
    datum_einl          DATE,
    filnr_einl          INTEGER DEFAULT 0,
    kasse_einl          INTEGER DEFAULT 0,
    bunr_einl           INTEGER DEFAULT 0
);
CREATE INDEX ix_gutscheine_gsnr ON gutscheine (gsnr);

-- Outlays paid out for a guest (receipt booking, receipt printing).
CREATE TABLE auslagen (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    bunr                INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    datumzeit           TIMESTAMP(0),
    betrag              INTEGER DEFAULT 0,
    zahlart             VARCHAR(20) DEFAULT '',
    txt                 VARCHAR(255) DEFAULT '',
    kdnr                INTEGER DEFAULT 0,
    name1               VARCHAR(120) DEFAULT '',
    name2               VARCHAR(60) DEFAULT '',
    strasse             VARCHAR(60) DEFAULT '',
    plzort              VARCHAR(60) DEFAULT ''
);

-- Article stock log of sales.
CREATE TABLE lagio (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    datumzeit           TIMESTAMP(0),
    bunr                INTEGER DEFAULT 0,
    artnr               VARCHAR(20) DEFAULT '',
    artbez              VARCHAR(60) DEFAULT '',
    menge               DOUBLE PRECISION DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    txt                 VARCHAR(40) DEFAULT ''
);

-- Ingredient stock log of sales.
CREATE TABLE lagiozut (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    datumzeit           TIMESTAMP(0),
    bunr                INTEGER DEFAULT 0,
    typ                 INTEGER DEFAULT 0,
    zutnr               INTEGER DEFAULT 0,
    zutbez              VARCHAR(60) DEFAULT '',
    menge               DOUBLE PRECISION DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    kaname              VARCHAR(30) DEFAULT '',
    linr                INTEGER DEFAULT 0,
    liname              VARCHAR(60) DEFAULT '',
    txt                 VARCHAR(40) DEFAULT ''
);

-- Payment bookings of receipts (ledger; id breaks ties between rows of the same second).
CREATE TABLE buch2 (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    bunr2               INTEGER DEFAULT 0,
    bunr                INTEGER DEFAULT 0,
    seqnr               INTEGER DEFAULT 0,
    typ                 INTEGER DEFAULT 0,
    datumzeit           TIMESTAMP(0),
    zahlart             VARCHAR(6) DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    kaname              VARCHAR(30) DEFAULT '',
    crc                 VARCHAR(8) DEFAULT '',
    kdnr                INTEGER DEFAULT 0,
    txt                 VARCHAR(30) DEFAULT ''
);
CREATE INDEX ix_buch2_bunr ON buch2 (bunr);

-- Cash drawer ledger with running balance per till.
CREATE TABLE barsaldo (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    datumzeit           TIMESTAMP(0),
    msecs               INTEGER DEFAULT 0,
    lfdnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    bunr                INTEGER DEFAULT 0,
    txt                 VARCHAR(40) DEFAULT '',
    kanr                INTEGER DEFAULT 0,
    kaname              VARCHAR(30) DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    saldo               INTEGER DEFAULT 0
);
CREATE INDEX ix_barsaldo_kasse ON barsaldo (kasse, datumzeit);

-- Customer account ledger with running balance per customer.
CREATE TABLE kdkto (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    datumzeit           TIMESTAMP(0),
    kdnr                INTEGER DEFAULT 0,
    bunr                INTEGER DEFAULT 0,
    txt                 VARCHAR(40) DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    saldo               INTEGER DEFAULT 0
);
CREATE INDEX ix_kdkto_kdnr ON kdkto (kdnr, datumzeit);

-- Bonus-point ledger with running balance per customer.
CREATE TABLE bkto (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    datumzeit           TIMESTAMP(0),
    msecs               INTEGER DEFAULT 0,
    kdnr                INTEGER DEFAULT 0,
    txt                 VARCHAR(40) DEFAULT '',
    punkte              INTEGER DEFAULT 0,
    saldo               INTEGER DEFAULT 0
);
CREATE INDEX ix_bkto_kdnr ON bkto (kdnr, datumzeit);

-- Receipts paid on account (open invoices).
CREATE TABLE offrech (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    datumzeit           TIMESTAMP(0),
    bunr                INTEGER DEFAULT 0,
    kdnr                INTEGER DEFAULT 0,
    betrag              INTEGER DEFAULT 0,
    filnr               INTEGER DEFAULT 0
);

-- Approved credit-card payments taken at a handheld.
CREATE TABLE cconl (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    filnr               INTEGER DEFAULT 0,
    datum               DATE,
    cardno              VARCHAR(40) DEFAULT '',
    cardname            VARCHAR(40) DEFAULT '',
    verfall             VARCHAR(10) DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    aid2                VARCHAR(40) DEFAULT '',
    trace               VARCHAR(40) DEFAULT '',
    belnr               VARCHAR(40) DEFAULT '',
    kdnr                INTEGER DEFAULT 0
);

-- Approved EC direct-debit payments taken at a handheld.
CREATE TABLE econl (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    filnr               INTEGER DEFAULT 0,
    datum               DATE,
    blz                 VARCHAR(10) DEFAULT '',
    kto                 VARCHAR(12) DEFAULT '',
    kafolgnr            VARCHAR(2) DEFAULT '',
    verfall             VARCHAR(10) DEFAULT '',
    ktoinh              VARCHAR(60) DEFAULT '',
    betrag              INTEGER DEFAULT 0,
    trace               VARCHAR(40) DEFAULT '',
    belnr               VARCHAR(40) DEFAULT '',
    kdnr                INTEGER DEFAULT 0
);

-- Database log shared with the other programs of the suite.
CREATE TABLE syslog (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    datumzeit           TIMESTAMP(0),
    filnr               INTEGER DEFAULT 0,
    kasse               INTEGER DEFAULT 0,
    staid               VARCHAR(30) DEFAULT '',
    kanr                INTEGER DEFAULT 0,
    kaname              VARCHAR(30) DEFAULT '',
    typ                 VARCHAR(10) DEFAULT '',
    txt                 VARCHAR(100) DEFAULT '',
    memotext            TEXT DEFAULT ''
);

-- Scratch rows of one till while its kitchen tickets are built.
CREATE TABLE tmpkuebon (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    kasse               INTEGER DEFAULT 0,
    artnr               VARCHAR(20) DEFAULT '',
    artbez              VARCHAR(60) DEFAULT '',
    artgrp              INTEGER DEFAULT 0,
    gang                INTEGER DEFAULT 0,
    gast                INTEGER DEFAULT 0,
    kueinfo             VARCHAR(255) DEFAULT '',
    belaginfo           VARCHAR(255) DEFAULT '',
    menge               INTEGER DEFAULT 0,
    epreis              INTEGER DEFAULT 0
);
CREATE INDEX ix_tmpkuebon_kasse ON tmpkuebon (kasse);

-- One row per announced kitchen-ticket line.
CREATE TABLE kuebonlog (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    kuebonnr            INTEGER DEFAULT 0,
    drucker             INTEGER DEFAULT 0,
    tisch               INTEGER DEFAULT 0,
    artnr               VARCHAR(20) DEFAULT '',
    artbez              VARCHAR(60) DEFAULT '',
    menge               INTEGER DEFAULT 0,
    kanr                INTEGER DEFAULT 0,
    kaname              VARCHAR(60) DEFAULT '',
    datumzeit           TIMESTAMP(0)
);

-- Positions announced to the kitchen monitors (destinations 6 and 7).
CREATE TABLE kuemon (
    id                  INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    monitornr           INTEGER DEFAULT 0,
    status              INTEGER DEFAULT 0,
    tisch               INTEGER DEFAULT 0,
    gang                INTEGER DEFAULT 0,
    gast                INTEGER DEFAULT 0,
    menge               INTEGER DEFAULT 0,
    txt                 TEXT DEFAULT '',
    insdate             TIMESTAMP(0)
);
