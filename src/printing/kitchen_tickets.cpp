#include "printing/kitchen_tickets.h"

#include "common/number_ranges.h"
#include "common/sql_error_line.h"
#include "common/sys_log.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/operator_port.h"
#include "platform/read_once.h"
#include "platform/transaction.h"
#include "printing/kitchen_articles.h"
#include "printing/kitchen_destination.h"
#include "printing/kitchen_header_facts.h"
#include "printing/kitchen_log.h"
#include "printing/kitchen_monitor.h"
#include "printing/kitchen_positions.h"
#include "printing/kitchen_scratch.h"
#include "printing/kitchen_settings.h"
#include "printing/kitchen_ticket_breaks.h"
#include "printing/kitchen_ticket_layout.h"
#include "printing/print_engine.h"
#include "printing/print_line_buffer.h"
#include "printing/printer_code_table.h"
#include "tables/order_rows.h"

#include <QSet>
#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n\r\n"), QStringLiteral(" "));
    text.replace(kCrLf, QStringLiteral(" "));
    return text.simplified();
}

struct ScratchRowOf {
    qsizetype aggregate = 0;
    qint32 quantity = 0;
};

// A scratch row for every line of every aggregate, with the aggregate and quantity of each.
QList<InsertRow> ScratchRows(qint32 till, const QList<KitchenAggregate>& aggregates, bool split,
                             QList<ScratchRowOf>* rowOf)
{
    QList<InsertRow> rows;
    for (qsizetype i = 0; i < aggregates.size(); ++i) {
        for (qint32 quantity : aggregates[i].lineQuantities(split)) {
            rows << KitchenScratchRow(till, aggregates[i].key, quantity);
            *rowOf << ScratchRowOf{i, quantity};
        }
    }
    return rows;
}

}  // namespace

struct KitchenTickets::Destination {
    KitchenDestination info;
    QList<KitchenAggregate> aggregates;
    QList<KitchenScratchWritten> written;  // per aggregate
    QList<KitchenLine> lines;              // in ticket order
    QList<int> linesOut;                   // per aggregate: lines that went out
    qint32 ticketNumber = 0;
    QList<KitchenLogEntry> log;            // lines that went out, logged after printing
};

struct KitchenTickets::Run {
    qint32 table = 0;
    Cashier waiter;
    KitchenSettings settings;
    KitchenSizeCodes sizes;
    KitchenHeaderFacts facts;
    KitchenArticles articles;
    QList<KitchenPosition> positions;
    KitchenRun report;
    QList<int> printerDown;  // printers that failed: their positions wait for them
    QList<int> printedAt;    // printers that printed every ticket of this run
    QList<qint64> tried;     // ids this run settles in the retry list
    QList<Destination> ready;  // prepared: scratch rows written, ticket number drawn
    enum class Stage { Stopped, NothingToDo, Ready } stage = Stage::Stopped;

    QString articleText(const KitchenLineKey& key)
    {
        const KitchenArticle& article = articles.find(key.artnr);
        return settings.kitchenArticleNames && !article.kitchenName.isEmpty() ? article.kitchenName : key.artbez;
    }
};

KitchenTickets::KitchenTickets(Parts parts, KitchenTicketSetup setup)
    : p_(std::move(parts)), setup_(std::move(setup)), dispenser_(setup_.programFolder, p_.clock)
{
}

PreparedKitchenRun::PreparedKitchenRun() = default;
PreparedKitchenRun::PreparedKitchenRun(std::unique_ptr<KitchenTickets::Run> run) : run_(std::move(run)) {}
PreparedKitchenRun::PreparedKitchenRun(PreparedKitchenRun&&) noexcept = default;
PreparedKitchenRun& PreparedKitchenRun::operator=(PreparedKitchenRun&&) noexcept = default;
PreparedKitchenRun::~PreparedKitchenRun() = default;

KitchenRun KitchenTickets::PrintKitchenTickets(qint32 table, const QString& waiterName, qint32 waiterNumber)
{
    const ReadOnce lookups(p_.db);
    const std::unique_ptr<Run> run = prepareRun(table, Cashier{waiterNumber, waiterName}, std::nullopt);
    return finishAndRetryOthers(*run);
}

PreparedKitchenRun KitchenTickets::PrepareKitchenTickets(qint32 table, const QString& waiterName, qint32 waiterNumber)
{
    const ReadOnce lookups(p_.db);
    Transaction scope(p_.db, QStringLiteral("gw_kuebonlauf"));
    std::unique_ptr<Run> run = prepareRun(table, Cashier{waiterNumber, waiterName}, std::nullopt);
    if (!scope.begun().ok())
        return PreparedKitchenRun(std::move(run));  // its own transactions inside reported what failed
    if (const Status kept = scope.commit(); !kept.ok()) {
        // A read failed on an engine that then refuses the rest: nothing prepared stands.
        scope.rollback();
        logStatus(SqlErrorLine(kept, QStringLiteral("tmpkuebon")));
        for (const Destination& d : std::as_const(run->ready))
            reportFailure(*run, d.info, kept.text());
        run->ready.clear();
    }
    return PreparedKitchenRun(std::move(run));
}

KitchenRun KitchenTickets::PrintPrepared(PreparedKitchenRun prepared)
{
    if (!prepared.run_)
        return {};
    const ReadOnce lookups(p_.db);
    return finishAndRetryOthers(*prepared.run_);
}

KitchenRun KitchenTickets::finishAndRetryOthers(Run& run)
{
    QList<int> printedAt;
    const KitchenRun report = finishRun(run, &printedAt);
    // A printer that prints again takes what waited for it at other tables.
    for (int destination : printedAt) {
        for (qint32 other : retry_.tables(destination))
            retryTable(other, destination);
    }
    return report;
}

int KitchenTickets::RetryUnprinted()
{
    int printed = 0;
    for (qint32 table : retry_.tables())
        printed += retryTable(table, 0);
    return printed;
}

int KitchenTickets::retryTable(qint32 table, int destination)
{
    const std::unique_ptr<Run> run = prepareRun(table, retry_.waiter(table), retry_.ids(table, destination));
    const KitchenRun report = finishRun(*run, nullptr);
    if (report.ticketsPrinted > 0)
        logStatus(QStringLiteral("Küchenbon für Tisch %1 nachgedruckt").arg(table));
    return report.ticketsPrinted;
}

std::unique_ptr<KitchenTickets::Run> KitchenTickets::prepareRun(qint32 table, const Cashier& waiter,
                                                                const std::optional<QList<qint64>>& only)
{
    auto run = std::make_unique<Run>(Run{table, waiter, {}, {}, {}, KitchenArticles(p_.db), {}, {}, {}, {}, {}, {}});
    KitchenPositionsRead read = ReadUnannouncedPositions(p_.db, table);
    if (!read.result.ok()) {
        logStatus(SqlErrorLine(read.result, QStringLiteral("Küchenbon-Positionen")));
        run->report.result = read.result;
        return run;
    }
    if (only) {
        read.positions.removeIf([&](const KitchenPosition& p) { return !only->contains(p.id); });
    }
    // Every id of the table that waited is settled by this run: a full run read them all.
    run->tried = only ? *only : retry_.ids(table);
    for (const KitchenPosition& p : read.positions)
        run->tried << p.id;
    if (read.positions.isEmpty()) {
        run->stage = Run::Stage::NothingToDo;
        return run;
    }
    run->positions = std::move(read.positions);

    KitchenSettingsRead settings = ReadKitchenSettings(p_.db, setup_.branch, setup_.till);
    if (!settings.result.ok()) {
        logStatus(SqlErrorLine(settings.result, QStringLiteral("Küchenbon-Einstellungen")));
        run->report.result = settings.result;
        return run;
    }
    run->settings = settings.settings;
    run->sizes = KitchenSizeCodes::For(p_.codes, run->settings.large);
    const auto customer = std::find_if(run->positions.cbegin(), run->positions.cend(),
                                       [](const KitchenPosition& p) { return p.kdnr > 0; });
    run->facts = ReadKitchenHeaderFacts(p_.db, run->settings, table,
                                        customer == run->positions.cend() ? 0 : customer->kdnr, p_.clock.now(),
                                        waiter.name);

    QList<int> destinations;
    QSet<int> unknown;
    for (const KitchenPosition& p : run->positions) {
        if (p.destination == 0)
            run->report.announced << p.id;  // nothing to announce
        else if (p.destination < KitchenDestination::kFirst || p.destination > KitchenDestination::kLast)
            unknown << p.destination;
        else if (!destinations.contains(p.destination))
            destinations << p.destination;
    }
    for (int number : unknown) {
        KitchenDestination d;
        d.number = number;
        reportFailure(*run, d, QStringLiteral("kein Küchendrucker mit dieser Nummer"));
    }
    std::sort(destinations.begin(), destinations.end());
    QStringList printed;
    for (const KitchenPosition& p : run->positions) {
        if (destinations.contains(p.destination))
            printed << p.artnr;
    }
    run->articles.readTogether(printed);
    run->ready = prepareDestinations(*run, destinations);
    run->stage = Run::Stage::Ready;
    return run;
}

KitchenRun KitchenTickets::finishRun(Run& run, QList<int>* printedAt)
{
    if (run.stage == Run::Stage::Stopped)
        return run.report;
    if (run.stage == Run::Stage::NothingToDo) {
        retry_.settle(run.table, run.waiter, run.tried, {});
        return run.report;
    }
    for (Destination& d : run.ready) {
        if (!d.info.isMonitor())
            printTickets(run, d);
    }
    recordAnnounced(run, run.ready);

    // Positions whose printer failed wait for it; what a configuration problem stopped waits for the
    // table's next order, as a retry would only fail (and tell the operator) again.
    QHash<qint64, int> unprinted;
    for (const KitchenPosition& p : run.positions) {
        if (run.printerDown.contains(p.destination) && !run.report.announced.contains(p.id))
            unprinted.insert(p.id, p.destination);
    }
    retry_.settle(run.table, run.waiter, run.tried, unprinted);
    if (printedAt)
        *printedAt = run.printedAt;
    return run.report;
}

// Scratch rows and ticket numbers in one short transaction, committed before any printer is
// written: a slow printer must not hold the other tills' writes.
QList<KitchenTickets::Destination> KitchenTickets::prepareDestinations(Run& run, const QList<int>& numbers)
{
    Transaction before(p_.db, QStringLiteral("gw_kuebon"));
    if (!before.begun().ok()) {
        logStatus(SqlErrorLine(before.begun(), QStringLiteral("tmpkuebon")));
        for (int number : numbers) {
            KitchenDestination d;
            d.number = number;
            reportFailure(run, d, before.begun().text());
        }
        return {};
    }
    ReadKitchenDestinationsTogether(p_.db, numbers);
    QList<Destination> ready;
    for (int number : numbers) {
        if (std::optional<Destination> d = prepareDestination(run, number))
            ready << std::move(*d);
    }
    if (const Status committed = before.commit(); !committed.ok()) {
        before.rollback();
        logStatus(SqlErrorLine(committed, QStringLiteral("tmpkuebon")));
        for (const Destination& d : std::as_const(ready))
            reportFailure(run, d.info, committed.text());
        return {};
    }
    return ready;
}

// The ticket log, the monitors' rows and the marks in one transaction, after printing. When it
// fails, nothing is marked: the positions come again with the next order rather than get lost.
void KitchenTickets::recordAnnounced(Run& run, QList<Destination>& ready)
{
    Transaction after(p_.db, QStringLiteral("gw_kuebonlog"));
    Status recorded = after.begun();
    if (recorded.ok()) {
        QList<InsertRow> logRows;  // every destination's, in one statement
        for (Destination& d : ready) {
            if (d.info.isMonitor())
                showOnMonitor(run, d);
            for (const KitchenLogEntry& entry : d.log)
                logRows << KitchenLogRow(entry, p_.db.dialect());
            run.report.announced << announcedIds(d);
        }
        std::sort(run.report.announced.begin(), run.report.announced.end());
        recorded = writeRecord(run, logRows);
    }
    if (recorded.ok())
        recorded = after.commit();
    if (!recorded.ok()) {
        after.rollback();
        p_.sysLog.WriteSqlErrorLog(recorded.text() + QStringLiteral("Küchenbon-Marker nicht gesetzt. "), run.waiter);
        run.report.result = recorded;
        run.report.announced.clear();
        run.report.monitorLines = 0;
    }
}

std::optional<KitchenTickets::Destination> KitchenTickets::prepareDestination(Run& run, int number)
{
    const KitchenDestinationLookup lookup = LoadKitchenDestination(p_.db, p_.operatorPort, run.settings, number, run.table);
    Destination d;
    d.info = lookup.destination;
    if (!lookup.problem.isEmpty()) {
        p_.operatorPort.message(lookup.problem, OperatorPort::Icon::Critical);
        reportFailure(run, d.info, lookup.problem);
        return std::nullopt;
    }
    d.aggregates = AggregatePositions(run.positions, number, run.settings.guestMode > 0);
    d.linesOut = QList<int>(d.aggregates.size(), 0);
    // A failure here spoils only this destination's part of the transaction.
    Transaction scope(p_.db, QStringLiteral("gw_kuebonziel"));
    if (!scope.begun().ok()) {
        reportFailure(run, d.info, scope.begun().text());
        return std::nullopt;
    }
    if (!writeScratch(run, d) || d.lines.isEmpty())
        return std::nullopt;
    d.ticketNumber = drawTicketNumber(run);
    if (const Status r = scope.commit(); !r.ok()) {
        reportFailure(run, d.info, r.text());
        return std::nullopt;
    }
    return d;
}

// An aggregate counts as announced when every line written for it went out.
QList<qint64> KitchenTickets::announcedIds(const Destination& d)
{
    QList<qint64> ids;
    for (qsizetype i = 0; i < d.aggregates.size(); ++i) {
        const KitchenScratchWritten& written = d.written[i];
        if (written.complete && !written.quantities.isEmpty() && d.linesOut[i] == written.quantities.size())
            ids << d.aggregates[i].ids;
    }
    return ids;
}

// The log rows and the marks: in one round trip where the engine takes statements together. When
// that fails it is undone, and they go again as elsewhere: a log row that fails is reported alone
// and the others kept, while a failed mark fails the record.
Status KitchenTickets::writeRecord(Run& run, const QList<InsertRow>& logRows)
{
    if (p_.db.sendsStatementsTogether()) {
        const QList<SqlWrite> writes = InsertWrites(KitchenLogInsertHead(), logRows)
                                       + OrderRows::MarkAnnouncedWrites(p_.db.dialect(), run.report.announced);
        const Status r = Undoable(p_.db, QStringLiteral("gw_kuebonlogalle"), [&] { return p_.db.execTogether(writes); });
        if (r.ok())
            return r;
    }
    writeLog(run, logRows);
    // No savepoint: a failure here rolls the whole record back.
    return OrderRows::MarkAnnounced(p_.db, run.report.announced);
}

void KitchenTickets::writeLog(Run& run, const QList<InsertRow>& rows)
{
    InsertRows(p_.db, QStringLiteral("gw_kuebonlogzeile"), KitchenLogInsertHead(), rows,
               [&](qsizetype first, qsizetype count) {
                   for (qsizetype i = first; i < first + count; ++i) {
                       const Status logged = InsertSingleRow(p_.db, QStringLiteral("gw_kuebonlogzeile"),
                                                             KitchenLogInsertHead(), rows[i]);
                       if (!logged.ok())
                           p_.sysLog.WriteSqlErrorLog(logged.text() + QStringLiteral("Küchenbonlog-Eintrag fehlgeschlagen."),
                                                      run.waiter);
                   }
               });
}

bool KitchenTickets::writeScratch(Run& run, Destination& d)
{
    if (p_.db.sendsStatementsTogether() && writeScratchTogether(d))
        return true;
    const Status cleared = UndoableStatement(p_.db, QStringLiteral("gw_tmpkuebon"), [&] { return ClearKitchenScratch(p_.db, setup_.till); });
    if (!cleared.ok()) {
        p_.sysLog.WriteSqlErrorLog(cleared.text() + kCrLf + kCrLf
                                       + QStringLiteral("Temporäre Tabelle für Küchenbons konnte nicht initialisiert "
                                                        "werden. Achtung: es werden doppelte Bons erzeugt. "),
                                   run.waiter);
    }
    writeScratchRows(d);
    KitchenScratchRead read = ReadKitchenScratch(p_.db, setup_.till, d.info.sort, d.info.grouping);
    if (!read.result.ok()) {
        logStatus(SqlErrorLine(read.result, QStringLiteral("tmpkuebon")));
        reportFailure(run, d.info, read.result.text());
        return false;
    }
    d.lines = MatchScratchRows(read.rows, d.aggregates, d.written);
    if (std::any_of(d.written.cbegin(), d.written.cend(), [](const KitchenScratchWritten& w) { return !w.complete; }))
        noteFailed(run, d.info);
    return true;
}

// Where the engine takes statements together: clearing, rows and read-back in one round trip. When
// anything fails it is all undone, and the steps go again one at a time, each with its messages.
bool KitchenTickets::writeScratchTogether(Destination& d)
{
    QList<ScratchRowOf> rowOf;
    const QList<InsertRow> rows = ScratchRows(setup_.till, d.aggregates, d.info.split, &rowOf);
    KitchenScratchRead read;
    const Status written = Undoable(p_.db, QStringLiteral("gw_tmpkuebonalle"), [&] {
        read = RewriteKitchenScratch(p_.db, setup_.till, rows, d.info.sort, d.info.grouping);
        return read.result;
    });
    if (!written.ok())
        return false;
    d.written = QList<KitchenScratchWritten>(d.aggregates.size());
    for (const auto& [aggregate, quantity] : rowOf)
        d.written[aggregate].quantities << quantity;
    d.lines = MatchScratchRows(read.rows, d.aggregates, d.written);
    return true;
}

// Every line of the destination in as few statements as the engine takes; when one fails, its
// lines go again one by one, and an aggregate with a line that did not go in is left incomplete.
void KitchenTickets::writeScratchRows(Destination& d)
{
    QList<ScratchRowOf> rowOf;
    const QList<InsertRow> rows = ScratchRows(setup_.till, d.aggregates, d.info.split, &rowOf);
    d.written = QList<KitchenScratchWritten>(d.aggregates.size());
    QList<bool> rowWritten(rows.size(), true);  // rows of a statement that went in whole
    InsertRows(p_.db, QStringLiteral("gw_tmpkuebon"), KitchenScratchInsertHead(), rows,
               [&](qsizetype first, qsizetype count) {
                   for (qsizetype i = first; i < first + count; ++i) {
                       KitchenScratchWritten& written = d.written[rowOf[i].aggregate];
                       rowWritten[i] = false;
                       if (!written.complete)
                           continue;  // an aggregate goes on the ticket whole or not at all
                       const Status r = InsertSingleRow(p_.db, QStringLiteral("gw_tmpkuebon"),
                                                        KitchenScratchInsertHead(), rows[i]);
                       if (!r.ok()) {
                           p_.operatorPort.message(
                               r.text() + QStringLiteral("Küchenbon-Position konnte nicht angelegt werden. "),
                               OperatorPort::Icon::Critical);
                           written.complete = false;
                       } else {
                           rowWritten[i] = true;
                       }
                   }
               });
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rowWritten[i])
            d.written[rowOf[i].aggregate].quantities << rowOf[i].quantity;
    }
}

qint32 KitchenTickets::drawTicketNumber(Run& run)
{
    NumberDraw draw;
    draw.result = Undoable(p_.db, QStringLiteral("gw_kuebonnr"), [&] {
        draw = NextNumber(p_.db, QStringLiteral("KUEBONNR"));
        return draw.result;
    });
    if (!draw.ok()) {
        // The kitchen still gets its ticket, with number 0.
        p_.sysLog.WriteSqlErrorLog(draw.result.text() + kCrLf + QStringLiteral("Küchenbon-Nummer nicht vergeben."),
                                   run.waiter, true);
        logStatus(SqlErrorLine(draw.result, QStringLiteral("KUEBONNR")));
        return 0;
    }
    return draw.value;
}

void KitchenTickets::showOnMonitor(Run& run, Destination& d)
{
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        const KitchenLine& line = d.lines[i];
        const KitchenMonitorEntry entry{d.info.monitorNumber(),
                                        run.table,
                                        line.key.gang,
                                        line.key.gast,
                                        line.quantity,
                                        KitchenMonitorText(run.articleText(line.key), line.key.kueinfo, line.key.belaginfo),
                                        p_.clock.now()};
        const Status r = UndoableStatement(p_.db, QStringLiteral("gw_kuemonitor"), [&] { return WriteKitchenMonitorEntry(p_.db, entry); });
        if (!r.ok()) {
            p_.sysLog.WriteSqlErrorLog(r.text() + kCrLf + kCrLf + QStringLiteral("Meldung an Küchenmonitor fehlgeschlagen."),
                                       run.waiter);
            noteFailed(run, d.info);
            continue;
        }
        ++run.report.monitorLines;
        announceLine(run, d, i);
    }
}

void KitchenTickets::printTickets(Run& run, Destination& d)
{
    const KitchenTicketLayout layout(run.settings, run.sizes);
    const QString buzzer = d.info.buzzer ? p_.codes.PrinterCode(QStringLiteral("KÜCHENSUMMER")) : QString();
    qint32 previousCourse = 0;
    qsizetype first = 0;
    for (const QList<KitchenLine>& ticket : SplitIntoTickets(d.lines, d.info.grouping)) {
        // Each ticket has a buffer of its own, so every copy prints exactly this ticket, whatever
        // is built while the print engine runs.
        PrintLineBuffer buffer(p_.operatorPort);
        qsizetype wanted = 0;  // lines added, including those the full buffer dropped
        const auto add = [&](const QStringList& lines) {
            for (const QString& l : lines)
                buffer.AddPrintLine(l);
            wanted += lines.size();
        };
        run.facts.printedAt = p_.clock.now();
        add(layout.header(d.info, run.facts, d.ticketNumber));
        QList<bool> onPaper;
        for (const KitchenLine& line : ticket) {
            if (line.key.gang != previousCourse) {
                add(layout.courseHeading(line.key.gang));
                previousCourse = line.key.gang;
            }
            add(layout.position({line.quantity, run.articleText(line.key), line.key.kueinfo, line.key.belaginfo,
                                 line.key.gast, line.key.artnr, line.key.epreis, &run.articles.find(line.key.artnr)}));
            onPaper << (wanted <= PrintLineBuffer::kMaxLines);
        }
        add(layout.end(buzzer));

        bool printed = false;
        PrintResult result = PrintResult::success();
        for (int copy = 0; copy <= d.info.copies && result.ok; ++copy) {
            result = buffer.PrintBuffer(p_.engine, d.info.target, true, false);
            printed = printed || result.ok;
        }
        if (printed) {
            ++run.report.ticketsPrinted;
            for (qsizetype i = 0; i < ticket.size(); ++i) {
                if (onPaper[i])  // a position cut off by the line limit comes with the next order
                    announceLine(run, d, first + i);
            }
        }
        if (!result.ok) {
            // The printer is gone: the rest of this destination waits for it to come back.
            reportFailure(run, d.info, result.error);
            run.printerDown << d.info.number;
            return;
        }
        first += ticket.size();
    }
    run.printedAt << d.info.number;
}

void KitchenTickets::announceLine(Run& run, Destination& d, qsizetype index)
{
    const KitchenLine& line = d.lines[index];
    ++d.linesOut[line.aggregate];
    const KitchenLogEntry entry{d.ticketNumber,   d.info.number,   run.table,      line.key.artnr, line.key.artbez,
                                line.quantity,    run.waiter.kanr, run.waiter.name, p_.clock.now()};
    d.log << entry;

    const KitchenArticle& article = run.articles.find(line.key.artnr);
    // The till's dispenser port is the switch: 0 (or no systemhw row) means no dispenser here.
    if (run.settings.dispenserPort < 1 || article.dispenserCode.isEmpty())
        return;
    const DispenserFiles::Written file = dispenser_.write(setup_.till, line.quantity, article.dispenserCode);
    if (!file.ok)
        logStatus(QStringLiteral("Schankanlage: Datei nicht geschrieben: ") + file.error);
}

void KitchenTickets::reportFailure(Run& run, const KitchenDestination& d, const QString& error)
{
    logStatus(QStringLiteral("Küchenbon für ") + d.label() + QStringLiteral(" nicht gedruckt: ") + oneLine(error));
    noteFailed(run, d);
}

void KitchenTickets::noteFailed(Run& run, const KitchenDestination& d)
{
    if (run.report.failedDestinations.contains(d.number))
        return;
    run.report.failedDestinations << d.number;
    run.report.failedNames << d.shortName();
}

void KitchenTickets::logStatus(const QString& text)
{
    if (p_.status)
        p_.status(text, 0);
}
