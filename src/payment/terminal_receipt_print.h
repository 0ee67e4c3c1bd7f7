#pragma once
#include "printing/print_engine.h"

class Database;
class ElPayResponse;
class PrinterCodeTable;

// The terminal's receipt lines of a response on the printer in `system.blgdruckport`, neither cut
// by the engine nor slowed (the receipt carries its own cuts).
PrintResult PrintTerminalReceipt(Database& db, PrintEngine& engine, const PrinterCodeTable& codes,
                                 const ElPayResponse& response);
