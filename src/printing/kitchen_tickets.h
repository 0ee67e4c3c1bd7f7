#pragma once
#include "common/status_line.h"
#include "platform/status.h"
#include "printing/kitchen_dispenser.h"
#include "printing/kitchen_retry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class PreparedKitchenRun;
class Database;
class OperatorPort;
class PrintEngine;
class PrinterCodeTable;
class SystemLog;
struct InsertRow;
struct KitchenDestination;

// This till and its installation, as the kitchen tickets need them.
struct KitchenTicketSetup {
    qint32 branch = 1;  // filnr
    qint32 till = 0;    // kasse
    QString programFolder;  // dispenser files; ends in "/"
};

// What a run did.
struct KitchenRun {
    int ticketsPrinted = 0;          // tickets that went out (copies not counted)
    int monitorLines = 0;            // rows written for the kitchen monitors
    QList<int> failedDestinations;   // destinations with positions left unannounced
    QStringList failedNames;         // their names, for the handheld ("KÜCHE", "Drucker 9")
    QList<qint64> announced;         // ids of the positions marked as announced
    Status result;                   // failure to read the positions or the settings, or to mark
};

// Kitchen tickets: every position of a table not yet announced goes to its destination (ticket
// printers 1-4, the room's printer 5, kitchen monitors 6 and 7), grouped and sorted as that
// destination wants, and is logged and marked as announced. A position is marked only when it
// really went out (its ticket printed, or its monitor row written), by the ids read at the start:
// positions that a till wrote meanwhile come with the next order. Positions whose printer failed
// are tried again without anyone asking: by RetryUnprinted (a timer) and as soon as a ticket for
// another table prints at the same destination. Nothing is printed twice: a retry prints only
// the ids that are still unannounced.
class KitchenTickets {
public:
    static constexpr std::chrono::seconds kRetryInterval{60};

    struct Parts {
        Database& db;
        const Clock& clock;
        PrintEngine& engine;
        const PrinterCodeTable& codes;
        OperatorPort& operatorPort;
        SystemLog& sysLog;
        StatusLine status;  // the tickets concern no handheld: 0
    };

    KitchenTickets(Parts parts, KitchenTicketSetup setup);

    // `waiterName` is the label printed in the header ("3 - Vroni"); `waiterNumber` goes into
    // the ticket log. Returns when every ticket is printed.
    KitchenRun PrintKitchenTickets(qint32 table, const QString& waiterName, qint32 waiterNumber = 0);

    // PrintKitchenTickets in two halves, for a caller with a transaction open: the positions are
    // read and their scratch rows and ticket numbers written in that transaction (in a savepoint
    // of their own, so a failure here spoils none of the caller's writes), and the tickets print
    // once the caller has committed. When the caller's commit fails, drop the prepared run and
    // call PrintKitchenTickets instead.
    PreparedKitchenRun PrepareKitchenTickets(qint32 table, const QString& waiterName, qint32 waiterNumber = 0);
    KitchenRun PrintPrepared(PreparedKitchenRun prepared);

    // The positions whose printer failed, at every table, tried again. Returns the tickets printed.
    int RetryUnprinted();

private:
    friend class PreparedKitchenRun;
    struct Run;  // one table's run, from reading its positions to marking them announced
    struct Destination;

    // `only`: a retry, limited to these ids.
    std::unique_ptr<Run> prepareRun(qint32 table, const Cashier& waiter, const std::optional<QList<qint64>>& only);
    // Prints, records and settles a prepared run. `printedAt`: the printers that printed a ticket.
    KitchenRun finishRun(Run& run, QList<int>* printedAt);
    // Finishes the run, then gives each printer that printed what waited for it at other tables.
    KitchenRun finishAndRetryOthers(Run& run);
    int retryTable(qint32 table, int destination);
    QList<Destination> prepareDestinations(Run& run, const QList<int>& numbers);
    std::optional<Destination> prepareDestination(Run& run, int number);
    void recordAnnounced(Run& run, QList<Destination>& ready);
    static QList<qint64> announcedIds(const Destination& d);
    Status writeRecord(Run& run, const QList<InsertRow>& logRows);
    void writeLog(Run& run, const QList<InsertRow>& rows);
    bool writeScratch(Run& run, Destination& d);
    bool writeScratchTogether(Destination& d);
    void writeScratchRows(Destination& d);
    qint32 drawTicketNumber(Run& run);
    void showOnMonitor(Run& run, Destination& d);
    void printTickets(Run& run, Destination& d);
    void announceLine(Run& run, Destination& d, qsizetype line);
    void reportFailure(Run& run, const KitchenDestination& d, const QString& error);
    void noteFailed(Run& run, const KitchenDestination& d);
    void logStatus(const QString& text);

    Parts p_;
    KitchenTicketSetup setup_;
    DispenserFiles dispenser_;
    KitchenRetryList retry_;
};

// A kitchen run stopped before its printers (KitchenTickets::PrepareKitchenTickets).
class PreparedKitchenRun {
public:
    PreparedKitchenRun();
    explicit PreparedKitchenRun(std::unique_ptr<KitchenTickets::Run> run);
    PreparedKitchenRun(PreparedKitchenRun&&) noexcept;
    PreparedKitchenRun& operator=(PreparedKitchenRun&&) noexcept;
    ~PreparedKitchenRun();

private:
    friend class KitchenTickets;
    std::unique_ptr<KitchenTickets::Run> run_;
};
