#pragma once
#include "platform/status.h"

#include <QString>
#include <array>

class Database;

// How the house wants its kitchen tickets: table `system`, with the printers of destinations 1-4
// and the dispenser port taken from this till's `systemhw` row when it has one.
struct KitchenSettings {
    int priceMode = 0;          // kuebonpreis: 0 off, 1 normal, 2 double height
    int articleNumberMode = 0;  // kuebonartnr: the same
    int guestMode = 0;          // kuebongast: 0 guests neither kept apart nor shown, 1 shown, 2 large
    bool showTicketNumber = false;   // kuebonnr
    bool kitchenArticleNames = false;  // kueartbez
    bool large = false;         // kuebongross
    int feedLines = 0;          // bonvor: blank lines before the cut
    bool showTableName = false; // bonshowtischname
    int waiterMode = 0;         // kuebonkellner: 0 off, 1 normal, 2 double height
    int customerMode = 0;       // kuebonkunde: the same
    std::array<QString, 4> ports;     // kuebonport1..4
    std::array<QString, 4> printers;  // kuebonprt1..4 (names of OS queues for "NETZ")
    QString printersTable = QStringLiteral("system");  // or "systemhw": where the eight came from
    int dispenserPort = 0;      // systemhw.comschankanl; 0: no dispenser at this till
};

struct KitchenSettingsRead {
    Status result;
    KitchenSettings settings;
};

// A missing `system` row gives the defaults; a `systemhw` row replaces all eight printer columns,
// as it does for the receipt printer.
KitchenSettingsRead ReadKitchenSettings(Database& db, qint32 branch, qint32 till);

// The print target of a ticket printer: the port text, or "NETZ" + the queue name for "NETZ".
QString KitchenPrinterTarget(const QString& port, const QString& printer);
