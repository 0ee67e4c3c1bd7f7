/*
 * Supplies the customer part of the demo as two DemoTable entries, customers and ledger account
 * names. demoRestaurant appends them last, after the house and menu tables.
 */
#include "demo_data.h"

#include <QDate>

QList<DemoTable> demoCustomers()
{
    // Each row gives its values in the order of the column list above it. rabsatz is a double
    // percentage, and the date columns hold QDate for the loader to bind. The account numbers 8400
    // and 8410 are the ones articleTable in demo_menu.cpp writes into artikel.konto for food and
    // for all other articles.
    return {
        // Regular guests with customer cards (cardno); Huber gets 10 %, the joinery 5 %.
        {"kunden",
         {"kdnr", "name", "vname", "name2", "strasse", "plz", "ort", "cardno", "kdgrp", "rabsatz", "letztbes",
          "kundeseit", "moddate"},
         {
             {1001, "Maier", "Josef", "", "Hauptstraße 3", "80331", "München", "100100", 1, 0.0, QDate(2024, 11, 8),
              QDate(2019, 3, 1), QDate(2024, 11, 8)},
             {1002, "Huber", "Anna", "", "Am Anger 7", "80469", "München", "100200", 2, 10.0, QDate(2024, 12, 1),
              QDate(2015, 6, 15), QDate(2024, 12, 1)},
             {1003, "Schreinerei Berger GmbH", "", "z. Hd. Herrn Berger", "Werkstattweg 2", "85748", "Garching",
              "100300", 3, 5.0, QDate(2024, 10, 20), QDate(2021, 9, 1), QDate(2024, 10, 20)},
             {1004, "Schmid", "Lena", "", "Gartenstraße 21", "81667", "München", "100400", 1, 0.0, QDate(2024, 7, 5),
              QDate(2023, 4, 12), QDate(2024, 7, 5)},
         }},
        {"kontenrahmen",
         {"bez", "konto"},
         {
             {"KASSE", 1000},
             {"BANK", 1200},
             {"EC-KARTE", 1361},
             {"KREDITKARTE", 1362},
             {"GUTSCHEIN", 1750},
             {"ERLOESE SPEISEN", 8400},
             {"ERLOESE GETRAENKE", 8410},
             {"BONUS", 8731},
         }},
    };
}
