#pragma once
#include <QList>
#include <QString>

class Database;
class OperatorPort;
struct KitchenSettings;

// Where the positions of one `kueprt` value go: ticket printers 1-4, the room's printer 5, kitchen
// monitors 6 and 7. Parameters from `kueprtparam`.
struct KitchenDestination {
    int number = 0;
    QString name;          // heads the ticket and names the destination in the status log
    QString target;        // print target of printers 1-5
    int grouping = 0;      // grupp: 0 one ticket, 1 per article group, 2 per line, 3 per course
    int sort = 0;          // 1 group, 2 article number, 3 course, else as ordered
    bool split = false;    // portions one by one ("1x" lines)
    bool paperLead = false;  // bonvorlauf: five lines "." first
    bool buzzer = false;   // kuesummer
    int copies = 0;        // kopien: printed copies + 1 times

    static constexpr int kFirst = 1;
    static constexpr int kLast = 7;
    static constexpr int kRoomPrinter = 5;
    static constexpr int kFirstMonitor = 6;

    bool isMonitor() const { return number >= kFirstMonitor; }
    int monitorNumber() const { return number - kRoomPrinter; }
    // "KÜCHE (Drucker 1)", or "Drucker 1" when it has no name.
    QString label() const;
    // "KÜCHE", or "Drucker 1" when it has no name: what a handheld's line has room for.
    QString shortName() const;
};

struct KitchenDestinationLookup {
    KitchenDestination destination;
    QString problem;  // not empty: nothing can be printed there (room without printer, ...)
};

// Within one operation, the parameters of these destinations read with one statement before
// LoadKitchenDestination asks for each.
void ReadKitchenDestinationsTogether(Database& db, const QList<int>& numbers);

// The destination's parameters and target. A printer 1-4 without a parameter row shows the
// operator "Keine Einstellungen für Drucker<n> gefunden." and prints with the defaults.
KitchenDestinationLookup LoadKitchenDestination(Database& db, OperatorPort& operatorPort,
                                                const KitchenSettings& settings, int number, qint32 table);
