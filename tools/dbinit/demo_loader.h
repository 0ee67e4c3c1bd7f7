#pragma once
#include "demo_data.h"
#include "platform/database.h"

// Writes the tables into the connection in one transaction, every value bound. On failure
// nothing is kept and the error names the table and the row (counted from 1).
Status loadDemoTables(Database& db, const QList<DemoTable>& tables, int* rowsWritten = nullptr);

// The demo restaurant: loadDemoTables(db, demoRestaurant()).
Status loadDemoData(Database& db, int* rowsWritten = nullptr);
