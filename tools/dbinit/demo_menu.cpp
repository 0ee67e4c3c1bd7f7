/*
 * Builds the menu part of the demo: two top-level groups, nine article groups, 38 articles, side
 * dishes, suppliers, ingredients, recipes for articles and side dishes, and learned keys. Articles
 * are written as Article structs that name only the fields differing from the defaults, and
 * articleTable expands them into full artikel rows, deriving several columns from the group and
 * the happy-hour prices. The other tables are literal rows that refer to each other by number:
 * artgrp.artgrp2 to artgrp2, zutaten.linr to lief, artzut to artikel and zutaten, and belzut to
 * belaege and zutaten.
 */
#include "demo_data.h"

#include <QDate>

// The menu of "Gasthaus Zur Linde": a Bavarian inn with kitchen, pastry corner, tap and bar.
namespace {

// The enumerator values 0 to 8 are written as artgrp numbers. Reordering them renumbers the
// groups, changes what isFood accepts, and breaks the GRP:4 and GRP:7 keys of omancodetab.
enum Group { Sonstiges = 0, Suppen, Vorspeisen, Hauptgerichte, Desserts, Alkoholfrei, Biere, Weine, Heissgetraenke };

// Kitchen printers (artgrp.kueprt): 1 kitchen, 2 pastry, 3 tap, 4 bar.
const QList<QVariantList> kGroups = {
    // artgrp, grpbez, artgrp2, kueprt
    {Sonstiges, "Sonstiges", 1, 0},
    {Suppen, "Suppen", 1, 1},
    {Vorspeisen, "Vorspeisen & Brotzeit", 1, 1},
    {Hauptgerichte, "Hauptgerichte", 1, 1},
    {Desserts, "Desserts", 1, 2},
    {Alkoholfrei, "Alkoholfreie Getränke", 2, 3},  // 21 characters: cut to 20 on the handheld
    {Biere, "Biere", 2, 3},
    {Weine, "Weine", 2, 3},
    {Heissgetraenke, "Heißgetränke", 2, 4},
};

// One menu entry. A field an article does not name keeps the default shown here, and prices are
// int cents.
struct Article {
    QString artnr;
    QString artbez;
    Group artgrp = Sonstiges;
    int vkpreis = 0;          // cents
    int ahpreis = 0;          // take-away price, 0: none
    int happy1preis = -1;     // -1: the normal price (a happy-hour price of 0 would give it away)
    int happy2preis = -1;
    int vkpreis2 = 0;
    int perspreis = 0;
    int angpreis = 0;
    // The default is an invalid date, which articleTable writes as a null angbis.
    QDate angbis = {};
    bool hasbelag = false;    // side dishes offered, charged with belaege.preis1
    bool lagfue = false;      // keeps its own stock
    // Written as a double into artikel.bestand; only articles with lagfue set give it a value.
    double bestand = 0;
    int ekpreis = 0;
    QString kueartbez = {};
    // Set only for 601, 603 and 605, the same articles whose recipes in artzut draw on ingredients
    // 6 and 7.
    QString schankanlcode = {};
    bool printrezept = false;
};

// Designated initializers must name fields in the order Article declares them, and omitted fields
// keep their defaults. Article 00 keeps group Sonstiges and price 0, and it is the only article
// written with rabatt false. Schweinshaxe has an angbis far ahead while Tafelspitz's has passed,
// so both cases of an offer appear.
const QList<Article> kArticles = {
    {.artnr = "00", .artbez = "Diverses"},
    {.artnr = "101", .artbez = "Leberknödelsuppe", .artgrp = Suppen, .vkpreis = 490, .ahpreis = 450},
    {.artnr = "102", .artbez = "Flädlesuppe", .artgrp = Suppen, .vkpreis = 450, .ahpreis = 420},
    {.artnr = "103", .artbez = "Kartoffelsuppe mit Würstl", .artgrp = Suppen, .vkpreis = 590, .ahpreis = 550},
    {.artnr = "201", .artbez = "Obazda mit Brezn", .artgrp = Vorspeisen, .vkpreis = 790, .perspreis = 500},
    {.artnr = "202", .artbez = "Wurstsalat", .artgrp = Vorspeisen, .vkpreis = 890},
    {.artnr = "203", .artbez = "Gemischter Salat", .artgrp = Vorspeisen, .vkpreis = 650, .ahpreis = 600},
    {.artnr = "301", .artbez = "Wiener Schnitzel vom Kalb", .artgrp = Hauptgerichte, .vkpreis = 2290,
     .ahpreis = 1990, .vkpreis2 = 2490, .perspreis = 1200, .hasbelag = true, .kueartbez = "Wiener Kalb"},
    {.artnr = "302", .artbez = "Schweinebraten mit Knödel", .artgrp = Hauptgerichte, .vkpreis = 1690,
     .ahpreis = 1490, .perspreis = 900, .hasbelag = true, .kueartbez = "Schweinebraten"},
    {.artnr = "303", .artbez = "Rinderroulade", .artgrp = Hauptgerichte, .vkpreis = 1890, .hasbelag = true},
    {.artnr = "304", .artbez = "Zwiebelrostbraten", .artgrp = Hauptgerichte, .vkpreis = 2490, .hasbelag = true},
    {.artnr = "305", .artbez = "Käsespätzle", .artgrp = Hauptgerichte, .vkpreis = 1390, .ahpreis = 1190,
     .hasbelag = true},
    {.artnr = "306", .artbez = "Leberkäse mit Spiegelei", .artgrp = Hauptgerichte, .vkpreis = 1190,
     .ahpreis = 990, .hasbelag = true},
    {.artnr = "307", .artbez = "Forelle Müllerin Art", .artgrp = Hauptgerichte, .vkpreis = 1950, .hasbelag = true},
    {.artnr = "308", .artbez = "Nürnberger Rostbratwürste", .artgrp = Hauptgerichte, .vkpreis = 1290,
     .ahpreis = 1090, .hasbelag = true, .kueartbez = "6 Nürnberger"},
    // A standing offer and one that has run out.
    {.artnr = "309", .artbez = "Schweinshaxe", .artgrp = Hauptgerichte, .vkpreis = 1890, .happy1preis = 1590,
     .happy2preis = 1590, .angpreis = 1590, .angbis = QDate(2099, 12, 31), .hasbelag = true},
    {.artnr = "310", .artbez = "Tafelspitz", .artgrp = Hauptgerichte, .vkpreis = 2190, .angpreis = 1790,
     .angbis = QDate(2024, 1, 31), .hasbelag = true},
    {.artnr = "401", .artbez = "Apfelstrudel", .artgrp = Desserts, .vkpreis = 690, .ahpreis = 590,
     .hasbelag = true},
    {.artnr = "402", .artbez = "Kaiserschmarrn", .artgrp = Desserts, .vkpreis = 1090, .hasbelag = true,
     .printrezept = true},
    {.artnr = "403", .artbez = "Bayerisch Creme", .artgrp = Desserts, .vkpreis = 650},
    {.artnr = "404", .artbez = "Rote Grütze mit Vanillesoße", .artgrp = Desserts, .vkpreis = 590},
    {.artnr = "501", .artbez = "Mineralwasser 0,75l", .artgrp = Alkoholfrei, .vkpreis = 590, .lagfue = true,
     .bestand = 60, .ekpreis = 90},
    {.artnr = "502", .artbez = "Apfelschorle 0,5l", .artgrp = Alkoholfrei, .vkpreis = 450},
    {.artnr = "503", .artbez = "Spezi 0,5l", .artgrp = Alkoholfrei, .vkpreis = 420, .lagfue = true, .bestand = 48,
     .ekpreis = 70},
    {.artnr = "504", .artbez = "Orangensaft 0,2l", .artgrp = Alkoholfrei, .vkpreis = 350},
    {.artnr = "601", .artbez = "Helles vom Fass 0,5l", .artgrp = Biere, .vkpreis = 480, .happy1preis = 390,
     .schankanlcode = "01"},
    {.artnr = "602", .artbez = "Weißbier 0,5l", .artgrp = Biere, .vkpreis = 520, .happy1preis = 420, .lagfue = true,
     .bestand = 120, .ekpreis = 95},
    {.artnr = "603", .artbez = "Radler 0,5l", .artgrp = Biere, .vkpreis = 460, .happy1preis = 380,
     .schankanlcode = "03"},
    {.artnr = "604", .artbez = "Alkoholfreies Weißbier 0,5l", .artgrp = Biere, .vkpreis = 490, .lagfue = true,
     .bestand = 48, .ekpreis = 90},
    {.artnr = "605", .artbez = "Dunkles vom Fass 0,5l", .artgrp = Biere, .vkpreis = 500, .happy1preis = 400,
     .schankanlcode = "02"},
    {.artnr = "701", .artbez = "Riesling 0,2l", .artgrp = Weine, .vkpreis = 690, .happy2preis = 550},
    {.artnr = "702", .artbez = "Silvaner 0,2l", .artgrp = Weine, .vkpreis = 650, .happy2preis = 520},
    {.artnr = "703", .artbez = "Spätburgunder 0,2l", .artgrp = Weine, .vkpreis = 750, .happy2preis = 600},
    {.artnr = "704", .artbez = "Weinschorle 0,5l", .artgrp = Weine, .vkpreis = 590},
    {.artnr = "801", .artbez = "Tasse Kaffee", .artgrp = Heissgetraenke, .vkpreis = 290, .perspreis = 100},
    {.artnr = "802", .artbez = "Cappuccino", .artgrp = Heissgetraenke, .vkpreis = 380},
    {.artnr = "803", .artbez = "Espresso", .artgrp = Heissgetraenke, .vkpreis = 250, .perspreis = 100},
    {.artnr = "804", .artbez = "Tee", .artgrp = Heissgetraenke, .vkpreis = 290},
};

// Depends on the enumerator order: Suppen to Desserts are 1 to 4, so any group inserted between
// them would count as food.
bool isFood(Group g) { return g >= Suppen && g <= Desserts; }

// For the default, invalid date this returns a null QVariant of type QDate rather than the invalid
// date itself, so the column gets no date but keeps a date type.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

// Maps each Article to the 25 artikel columns, in the same order as the column list. Values that
// Article does not hold are fixed: mwst 1, typ 0, zutnr 0, and belpreis 1 when side dishes are
// offered, otherwise 0.
DemoTable articleTable()
{
    DemoTable t{"artikel",
                {"artnr", "artbez", "artgrp", "mwst", "ausserhaus", "hasbelag", "belpreis", "vkpreis", "vkpreis2",
                 "perspreis", "angpreis", "angbis", "ahpreis", "happy1preis", "happy2preis", "rabatt", "konto",
                 "typ", "zutnr", "ekpreis", "lagfue", "bestand", "kueartbez", "schankanlcode", "printrezept"},
                {}};
    for (const Article& a : kArticles) {
        // ausserhaus is true only for food groups. A negative happy price falls back to vkpreis:
        // Helles 601 gets happy1preis 390 and happy2preis 480. konto is 8400 for food and 8410 for
        // everything else, so article 00 in Sonstiges books to 8410.
        t.rows << QVariantList{a.artnr, a.artbez, int(a.artgrp), 1, isFood(a.artgrp), a.hasbelag,
                               a.hasbelag ? 1 : 0, a.vkpreis, a.vkpreis2, a.perspreis, a.angpreis,
                               dateOrNull(a.angbis), a.ahpreis,
                               a.happy1preis >= 0 ? a.happy1preis : a.vkpreis,
                               a.happy2preis >= 0 ? a.happy2preis : a.vkpreis, a.artnr != "00",
                               isFood(a.artgrp) ? 8400 : 8410, 0, 0, a.ekpreis, a.lagfue, a.bestand,
                               a.kueartbez, a.schankanlcode, a.printrezept};
    }
    return t;
}

}  // namespace

// Tables in loading order: artgrp2 before artgrp, groups before articles, suppliers before
// ingredients, and articles, side dishes and ingredients before the artzut and belzut rows that
// refer to them. In omancodetab an artnr of the form GRP:n names an article group rather than an
// article, with n taken from the Group enum: 4 is Desserts and 7 is Weine.
QList<DemoTable> demoMenu()
{
    return {
        {"artgrp2", {"artgrp2", "grpbez"}, {{1, "Speisen"}, {2, "Getränke"}}},
        {"artgrp", {"artgrp", "grpbez", "artgrp2", "kueprt"}, kGroups},
        articleTable(),
        {"belaege",
         {"belnr", "belbez", "preis1", "preis2", "preis3"},
         {
             {1, "Pommes frites", 350, 300, 0},
             {2, "Bratkartoffeln", 390, 350, 0},
             {3, "Kartoffelsalat", 350, 300, 0},
             {4, "Spätzle", 390, 350, 0},
             {5, "Preiselbeeren", 150, 100, 0},
             {6, "Röstzwiebeln", 150, 100, 0},
             {7, "Speck", 200, 150, 0},
             {8, "Extra Käse", 150, 100, 0},
             {9, "Vanilleeis", 250, 200, 0},
             {10, "Sahne", 120, 100, 0},
         }},
        {"lief",
         {"linr", "name1"},
         {{1, "Brauerei Lindenhof"}, {2, "Metzgerei Huber"}, {3, "Gemüsehof Schmid"}, {4, "Großhandel Alpenfrisch"}}},
        {"zutaten",
         {"zutnr", "zutbez", "typ", "linr", "einheit", "bestand", "ekpreis"},
         {
             {1, "Kalbsschnitzel", 0, 2, "kg", 8.0, 2800},
             {2, "Schweineschulter", 0, 2, "kg", 15.0, 1100},
             {3, "Kartoffeln", 0, 3, "kg", 50.0, 90},
             {4, "Mehl", 0, 4, "kg", 25.0, 70},
             {5, "Eier", 0, 4, "Stk", 180.0, 25},
             {6, "Helles (Fass)", 0, 1, "l", 150.0, 180},
             {7, "Dunkles (Fass)", 0, 1, "l", 50.0, 190},
             {8, "Äpfel", 0, 3, "kg", 12.0, 250},
             {9, "Strudelteig", 0, 4, "Stk", 20.0, 80},
             {10, "Butter", 0, 4, "kg", 5.0, 800},
             {11, "Milch", 0, 4, "l", 20.0, 110},
             {12, "Speck", 0, 2, "kg", 3.0, 1400},
             {13, "Bergkäse", 0, 4, "kg", 4.0, 1600},
             {14, "Zwiebeln", 0, 3, "kg", 10.0, 120},
             {15, "Preiselbeeren", 0, 4, "kg", 2.0, 900},
             {16, "Vanilleeis", 0, 4, "l", 6.0, 600},
             {17, "Sahne", 0, 4, "l", 8.0, 450},
             {18, "Puderzucker", 0, 4, "kg", 2.0, 150},
             {19, "Rosinen", 0, 4, "kg", 1.0, 700},
         }},
        {"artzut",
         {"artnr", "zutnr", "menge"},
         {
             {"301", 1, 0.18}, {"301", 4, 0.05}, {"301", 5, 1.0}, {"301", 10, 0.03},
             {"302", 2, 0.25}, {"302", 3, 0.15}, {"302", 14, 0.05},
             {"305", 4, 0.15}, {"305", 5, 2.0}, {"305", 13, 0.08}, {"305", 14, 0.05},
             {"401", 8, 0.15}, {"401", 9, 1.0}, {"401", 10, 0.01},
             {"402", 4, 0.1}, {"402", 5, 2.0}, {"402", 11, 0.15}, {"402", 19, 0.02}, {"402", 18, 0.01},
             {"601", 6, 0.5}, {"603", 6, 0.25}, {"605", 7, 0.5},
         }},
        {"belzut",
         {"belnr", "zutnr", "menge"},
         {
             {1, 3, 0.2}, {2, 3, 0.2}, {2, 12, 0.02}, {3, 3, 0.2}, {3, 14, 0.02}, {4, 4, 0.1}, {4, 5, 1.0},
             {5, 15, 0.03}, {6, 14, 0.05}, {7, 12, 0.04}, {8, 13, 0.04}, {9, 16, 0.1}, {10, 17, 0.05},
         }},
        // Keys of the printed menu card already learned (scancode as decimal text).
        {"omancodetab",
         {"scancode", "artnr", "artbez"},
         {
             {"17", "301", "Wiener Schnitzel vom Kalb"},
             {"18", "302", "Schweinebraten mit Knödel"},
             {"19", "601", "Helles vom Fass 0,5l"},
             {"20", "602", "Weißbier 0,5l"},
             {"33", "GRP:4", "Desserts"},
             {"34", "GRP:7", "Weine"},
         }},
    };
}
