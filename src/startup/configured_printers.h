#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// A printer target as the database sets it, with the column it comes from.
struct ConfiguredPrinter {
    QString label;   // "Küchendrucker 2", "Bondrucker"
    QString column;  // "system.kuebonport2", "systemhw.bondruckport"
    QString target;  // as the print engine gets it ("TCP:10.0.0.5:9100", "NETZKueche")
};

struct ConfiguredPrinters {
    QList<ConfiguredPrinter> printers;  // kitchen printers 1-4 that are set, the rooms', the receipt printer
    QStringList problems;               // settings that could not be read
};

// This till's kitchen and receipt printers (its `systemhw` row where it has one, else `system`),
// and the rooms' printers (`rauminfo`).
ConfiguredPrinters ReadConfiguredPrinters(Database& db, qint32 branch, qint32 till);

// The column a target text comes from ("systemhw.kuebonport2"); empty when no printer has it.
QString TargetOrigin(const ConfiguredPrinters& printers, const QString& target);
