#pragma once
#include "printing/kitchen_ticket_layout.h"

class Database;
struct KitchenSettings;

// The header facts of a run: the table's name from `tischnamen` and the customer's name from
// `kunden`, each only when the settings print it. `customer` is the table's customer number
// (0: none); an unknown customer prints by number.
KitchenHeaderFacts ReadKitchenHeaderFacts(Database& db, const KitchenSettings& settings, qint32 table,
                                          qint32 customer, const QDateTime& now, const QString& waiter);
