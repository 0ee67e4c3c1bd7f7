/*
 * Builds the house part of the demo: one settings row, one hardware row, kitchen note texts,
 * waiters, tables with their names and rooms, receipt header and footer lines, and four kitchen
 * printer rows. systemTable keeps its many columns as column-value pairs, so each name sits next
 * to its value, and turns them into a single DemoTable row. tableTable generates the table numbers
 * and then patches two rows by position. The printer port strings are shared constants, so the
 * settings row and the hardware row name the same targets.
 */
#include "demo_data.h"

#include <QDate>

// House settings of the demo restaurant. Printers write files into the working folder ("FILE:"
// targets), so the demo runs on a machine without printers.
namespace {

const QString kReceiptPrinter = QStringLiteral("FILE:BON.TXT");
// Entries 0 to 3 fill kuebonport1 to kuebonport4 in both system and systemhw. They follow the same
// order as drucker 1 to 4 in kueprtparam.
const QStringList kKitchenPorts = {"FILE:KUECHE.TXT", "FILE:PATISSERIE.TXT", "FILE:SCHANK.TXT", "FILE:BAR.TXT"};

// Returns the one-row system table. Money follows the DemoTable rule of int cents, while the mwst
// and waehkurs values are doubles.
DemoTable systemTable()
{
    // column, value
    const QList<QPair<QString, QVariant>> values = {
        {"id", 1},
        {"moddate", QDate(2024, 1, 1)},
        {"booltest", 0},
        {"mwst1", 19.0},
        {"mwst2", 7.0},
        {"comoman", "L"},  // LAN base station
        {"nokassi0", true},
        {"gstypeu1mwstschl", 1},
        {"waehrung", "EUR"},
        {"slowbon", false},
        {"bonshowartnr", false},
        {"bonshowtitel", true},
        {"bonshowrabatt", true},
        {"bonshowzeit", true},
        {"bonshowtischname", true},
        {"bonshowbed", true},
        {"bonshowrueck", true},
        {"printbubemerk", false},
        {"bonsumgross", true},
        {"bonvor", 0},
        {"bondruckport", kReceiptPrinter},
        {"bondrucker", ""},
        {"bontyp", 0},
        {"logo", ""},
        {"logolrand", 0},
        {"logoorand", 0},
        {"a4top", 3},
        {"a4left", 5},
        {"a4lpp", 60},
        {"fremdwaeh", ""},
        {"waehkurs", 0.0},
        {"bonlrand", 0},
        {"bonmemlogo", false},
        {"bonmemlogo2", false},
        {"omanuseraumprt", false},
        {"bewdruck", 0},
        {"bewjanein", false},
        {"belkoprech", false},
        {"bon1", "Gasthaus Zur Linde"},
        {"bon2", "Lindenstraße 12"},
        {"bon3", "80331 München"},
        {"bon4", "Tel. 089 / 123 456 78"},
        {"bon5", ""},
        {"blgdruckport", "FILE:KARTENBELEG.TXT"},
        {"kuebonport1", kKitchenPorts[0]},
        {"kuebonport2", kKitchenPorts[1]},
        {"kuebonport3", kKitchenPorts[2]},
        {"kuebonport4", kKitchenPorts[3]},
        {"kuebonprt1", ""},
        {"kuebonprt2", ""},
        {"kuebonprt3", ""},
        {"kuebonprt4", ""},
        {"kuebonpreis", 0},
        {"kuebonartnr", 0},
        {"kuebongast", 1},
        {"kuebonnr", true},
        {"kueartbez", true},
        {"kuebongross", true},
        {"kuebonkellner", 1},
        {"kuebonkunde", 1},
        // Happy hours: after-work beer, late wine.
        {"happy1start", "17:00"},
        {"happy1ende", "18:30"},
        {"happy2start", "22:00"},
        {"happy2ende", "23:30"},
        // One bonus point per full 10 euros.
        {"bonussystem", 2},
        {"bonusminums", 1000},
        {"bonusprodm", 10},
        {"bonuspunkte", 1},
    };
    // Starts with one empty row so the loop can append each value to rows[0] in step with its
    // column. Column and value counts therefore always match, which the loader checks for every
    // row.
    DemoTable t{"system", {}, {QVariantList{}}};
    for (const auto& [column, value] : values) {
        t.columns << column;
        t.rows[0] << value;
    }
    return t;
}

DemoTable tableTable()
{
    DemoTable t{"tische", {"tisch", "bubemerk", "gaeste"}, {}};
    // Three ranges, 1-12, 20-27 and 30-35. They line up with starttisch and tischzahl of the three
    // rauminfo rows: 1 with 12, 20 with 8, and 30 with 6.
    for (int tisch : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 33, 34, 35})
        t.rows << QVariantList{tisch, "", 0};
    // These positions follow the number list: index 4 is table 5, and index 20 is table 30 (12
    // numbers from 1 to 12, then 8 from 20 to 27, so 30 comes at 12 + 8 = 20). Adding or removing
    // a number earlier in the list shifts both positions.
    t.rows[4] = {5, "Stammtisch", 0};
    t.rows[20] = {30, "Geburtstag Familie Berger", 12};
    return t;
}

}  // namespace

// Lists the house tables in loading order. systemhw repeats the settings row's receipt and kitchen
// ports for filnr 1, kasse 1, and tischnamen gives tables 5 and 30 names different from their
// bubemerk texts.
QList<DemoTable> demoHouse()
{
    return {
        systemTable(),
        {"systemhw",
         {"filnr", "kasse", "slowbon", "bondruckport", "bondrucker", "kuebonport1", "kuebonport2", "kuebonport3",
          "kuebonport4", "kuebonprt1", "kuebonprt2", "kuebonprt3", "kuebonprt4", "comschankanl"},
         {{1, 1, false, kReceiptPrinter, "", kKitchenPorts[0], kKitchenPorts[1], kKitchenPorts[2], kKitchenPorts[3],
           "", "", "", "", 0}}},
        // Kitchen notes of list KUEI; slot 8 left empty on purpose (the list skips it).
        {"params",
         {"code", "wert"},
         {
             {"KUETXTBTN1", "ohne Zwiebeln"},
             {"KUETXTBTN2", "extra scharf"},
             {"KUETXTBTN3", "rosa gebraten"},
             {"KUETXTBTN4", "gut durch"},
             {"KUETXTBTN5", "ohne Soße"},
             {"KUETXTBTN6", "Allergie: Nüsse"},
             {"KUETXTBTN7", "glutenfrei"},
             {"KUETXTBTN8", ""},
             {"KUETXTBTN9", "später servieren"},
         }},
        {"kassi", {"kanr", "name"}, {{1, "Resi"}, {2, "Sepp"}, {3, "Vroni"}, {4, "Toni"}}},
        tableTable(),
        {"tischnamen",
         {"tisch", "name"},
         {{5, "Stammtisch"}, {12, "Kachelofen"}, {20, "Terrasse 1"}, {21, "Terrasse 2"}, {22, "Terrasse 3"},
          {30, "Nebenzimmer"}}},
        {"rauminfo",
         {"raum", "starttisch", "tischzahl", "kuebonport", "kuebonprt"},
         {
             {"Gaststube", 1, 12, "FILE:RAUM_GASTSTUBE.TXT", ""},
             {"Terrasse", 20, 8, "FILE:RAUM_TERRASSE.TXT", ""},
             {"Nebenzimmer", 30, 6, "FILE:RAUM_NEBENZIMMER.TXT", ""},
         }},
        // The first character of txt is a marker that printing skips.
        {"bontexte",
         {"kf", "pos", "txt", "font"},
         {
             {"K", 1, "*Gasthaus Zur Linde", 1},
             {"K", 2, "*Lindenstraße 12", 0},
             {"K", 3, "*80331 München", 0},
             {"K", 4, "*Tel. 089 / 123 456 78", 0},
             {"K", 5, "*St.-Nr. 143/123/45678", 0},
             {"K", 6, "*<LEER>", 0},
             {"F", 1, "*Vielen Dank für Ihren Besuch!", 0},
             {"F", 2, "*Auf Wiedersehen in der Linde", 0},
         }},
        {"kueprtparam",
         {"drucker", "name", "bonvorlauf", "grupp", "sort", "split", "kuesummer", "kopien"},
         {
             {1, "KÜCHE", false, 3, 1, false, true, 0},
             {2, "PATISSERIE", false, 0, 2, true, false, 0},
             {3, "SCHANK", false, 0, 2, false, false, 0},
             {4, "BAR", true, 2, 0, false, false, 1},
         }},
    };
}
