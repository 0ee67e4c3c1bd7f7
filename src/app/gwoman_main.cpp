// gwoman: the handheld-ordering gateway. Wiring only; the work is in the core library.
#include "gateway_core.h"
#include "gwoman_options.h"
#include "installation_check.h"
#include "orders/handheld_note_window.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_rows_config.h"
#include "gateway/station_settings_dialog.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/ini_file.h"
#include "printing/print_progress_window.h"
#include "printing/print_status_lines.h"
#include "printing/printer_health.h"
#include "platform/service_manager.h"
#include "startup/headless_operator.h"
#include "startup/install_locations.h"
#include "startup/main_window.h"
#include "startup/operator_dialog.h"
#include "startup/single_instance.h"
#include "startup/single_window.h"
#include "startup/splash_window.h"
#include "startup/service_status.h"
#include "startup/start_sequence.h"
#include "startup/status_log.h"
#include "startup/startup_report.h"
#include "startup/termination_signals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Steps shared by both ways of running: single instance, then the start sequence. `guardPassed`
// runs between the two, so a second copy shows nothing but its message.
int runCore(OperatorPort& op, StatusLog& log, const Clock& clock, Database& db, const InstallLocations& where,
            SingleInstance& instance, StartResult& started, const std::function<void()>& guardPassed = {})
{
    // The configuration folder is checked before the lock is taken, and the SingleInstance is
    // built on this same folder. A missing folder therefore ends the run with a critical message
    // that names the folder and its environment variable, and takes no lock.
    if (!QDir(where.windowsDir).exists()) {
        op.message(QStringLiteral("Das Konfigurationsverzeichnis %1 existiert nicht (KORVEX_WINDIR).")
                       .arg(where.windowsDir),
                   OperatorPort::Icon::Critical);
        return kExitConfiguration;
    }
    // A second copy, or a lock that cannot be created, returns here with its own exit code, so a
    // caller can tell the two apart. Neither case runs the start sequence.
    switch (instance.acquire()) {
    case SingleInstance::Outcome::AlreadyRunning:
        op.message(QStringLiteral("Programm läuft bereits."), OperatorPort::Icon::Information);
        return kExitAlreadyRunning;
    case SingleInstance::Outcome::LockFailed:
        op.message(QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden.").arg(instance.lockPath()),
                   OperatorPort::Icon::Critical);
        return kExitStartFailed;
    case SingleInstance::Outcome::First: break;
    }
    // This runs only once the lock is held. In the windowed run it shows the splash, so a second
    // copy shows its message and never a splash.
    if (guardPassed)
        guardPassed();
    // Every later step dereferences started.settings, so this check comes first. When there are no
    // settings, the exit code the start sequence chose is passed on unchanged.
    started = RunStartSequence(where, op, clock, db);
    if (!started.settings)
        return started.exitCode;
    // The log folder becomes known only from the settings, so it is set here, before the start
    // report is written.
    log.setLogFolder(started.settings->logFolder);
    ReportStart(*started.settings, db, log);
    if (started.receiptKeyCreated)
        log.log(QStringLiteral("Belegschlüssel angelegt: ") + started.settings->receiptKeyFile);
    return kExitOk;
}

// "Beenden" and SIGTERM during a card payment: the middleware may be charging the card, so its
// answer is waited for and booked before the program ends: at most the exchange's time-out and a
// margin for the booking. Requests not yet sent are not sent any more. `stillStopping` tells a
// service manager why the stop takes longer than its own stop time-out.
using StillStopping = std::function<void(const QString& why, std::chrono::milliseconds longest)>;
// Worked example for an exchange time-out of 30,000 ms: the deadline is 40,000 ms, the log says at
// most (40000 + 999) / 1000 = 40 s, and the first note to a service manager asks for about 45 s.
void finishRunningPayment(GatewayCore& core, StatusLog& log, const StillStopping& stillStopping = {})
{
    if (!core.elpay)
        return;
    // This is called before paymentRunning is tested, so no request is sent between the test and
    // the wait.
    core.elpay->closeForShutdown();
    // When no payment is running, the function returns at once, with no wait and no log line.
    if (!core.paymentRunning())
        return;
    constexpr int kBookingMarginMs = 10'000;
    constexpr std::chrono::milliseconds kManagerMargin(5'000);
    const QDeadlineTimer deadline(core.elpay->timeoutMs() + kBookingMarginMs);
    // Adding 999 before dividing rounds up, so 39,001 ms shows as 40 s and the log never promises
    // less time than the wait may take.
    const QString why = QStringLiteral("Programmende: Kartenzahlung läuft, warte auf die Antwort von ElPay (höchstens %1 s)...")
                            .arg((deadline.remainingTime() + 999) / 1000);
    log.log(why);
    // The longest stop time reported is the time still left plus the manager margin. Without a
    // callback, as in the windowed run, nothing is told.
    const auto tellManager = [&] {
        if (stillStopping)
            stillStopping(why, std::chrono::milliseconds(deadline.remainingTime()) + kManagerMargin);
    };
    tellManager();
    // app.exec has already returned by this point. This nested loop keeps timers and queued
    // answers firing while the payment finishes.
    QEventLoop wait;
    QTimer poll;
    int polls = 0;
    // A poll comes every 100 ms and ends the wait once the payment is over or the deadline has
    // passed. Every tenth poll (polls 10, 20, and so on, about once a second) renews the manager's
    // extension.
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (!core.paymentRunning() || deadline.hasExpired())
            wait.quit();
        else if (++polls % 10 == 0)
            tellManager();
    });
    poll.start(100);
    wait.exec();
    // The loop also ends on the deadline, so the payment is checked again here to tell a finished
    // payment from one that is still open.
    if (!core.paymentRunning()) {
        log.log(QStringLiteral("Kartenzahlung beendet."));
        return;
    }
    // The deadline has passed and the payment is still running. The alarm goes both to the status
    // log and to the SQL error log.
    const QString alarm =
        QStringLiteral("ALARM Kartenzahlung: Programmende vor dem Ende der Zahlung – Gast evtl. belastet, am Terminal prüfen");
    log.log(alarm);
    (void)core.sysLog.WriteSqlErrorLog(alarm, Cashier{}, true);
}

// QCoreApplication has no widgets. Status lines are echoed to standard error, in journal form when
// standard error is the journal.
int runHeadless(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SystemClock clock;
    StatusLog log(clock);
    log.setEchoToStandardError(StandardErrorIsJournal() ? StatusLog::Echo::Journal : StatusLog::Echo::Terminal);
    HeadlessOperator op(log);
    const InstallLocations where = InstallLocations::fromEnvironment(QCoreApplication::applicationDirPath());
    const IniFile ini(where.iniPath());
    op.setAnswerFile(&ini);
    Database db;
    SingleInstance instance(where.windowsDir);
    StartResult started;
    // No guardPassed is given here, so there is no splash. Any exit code other than kExitOk ends
    // the run before the core is built.
    if (const int rc = runCore(op, log, clock, db, where, instance, started); rc != kExitOk)
        return rc;
    // Print status lines go to the status log. PrinterHealth is the core's print watcher, and its
    // failing() also feeds the heartbeat.
    PrintStatusLines printStatus(op, [&log](const QString& text, qint32 h) { log.log(text, h); });
    PrinterHealth printers(printStatus);
    GatewayCore core(ini, db, clock, log, op, printers, *started.settings, started.receiptKey);
    const ServiceManager manager;
    // The snapshot lambda reads core and started by reference. Both are declared earlier than the
    // heartbeat, so they are destroyed after it.
    ServiceHeartbeat heartbeat(manager, [&] {
        return ServiceSnapshot{core.link.isEstablished(), LoggedOnHandhelds(core.gateway.sessions()),
                               started.settings->dbType, printers.failing()};
    });
    core.gateway.LoadMainWindow();
    // Each row-configuration problem is logged and the start carries on. The rows get this
    // configuration after LoadMainWindow and before ConnectAfterLoad.
    for (const QString& problem : ApplyRowConfiguration(core.rows, ini))
        log.log(problem);
    log.log(QStringLiteral("Hauptfenster bereit (ohne Fenster)."));
    core.gateway.ConnectAfterLoad();
    // Before READY: a manager may stop the service the moment it is ready.
    QuitOnTerminationSignals(app);
    // Ready is reported only after the signal handlers are in place, and stopping is reported as
    // soon as the event loop ends. The payment wait after that may extend the stop.
    heartbeat.started();
    const int rc = app.exec();
    heartbeat.stopping();
    finishRunningPayment(core, log, [&heartbeat](const QString& why, std::chrono::milliseconds longest) {
        heartbeat.stillStopping(why, longest);
    });
    log.log(QStringLiteral("Programm wird beendet."));
    // The gateway is closed before the database.
    core.gateway.Close();
    db.close();
    return rc;
}

// The report is printed to standard output whatever the result, and the check's own return code is
// passed on.
int runCheck(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SystemClock clock;
    CheckReport report;
    const int rc = RunInstallationCheck(InstallLocations::fromEnvironment(QCoreApplication::applicationDirPath()), clock,
                                        report);
    std::fputs(report.text().toUtf8().constData(), stdout);
    return rc;
}

int runWithWindows(int argc, char** argv)
{
    QApplication app(argc, argv);
    SystemClock clock;
    StatusLog log(clock);
    DialogOperator op;
    std::unique_ptr<SplashWindow> splash;
    const auto showSplash = [&] {
        splash = std::make_unique<SplashWindow>();
        op.setProgressLabel(splash->progressLabel());
        splash->show();
        app.processEvents();
    };

    const InstallLocations where = InstallLocations::fromEnvironment(QCoreApplication::applicationDirPath());
    Database db;
    SingleInstance instance(where.windowsDir);
    StartResult started;
    // The splash appears only through guardPassed. It is detached from the operator and destroyed
    // whatever runCore returned, before an early return.
    const int rc = runCore(op, log, clock, db, where, instance, started, showSplash);
    op.setProgressLabel(nullptr);
    splash.reset();
    if (rc != kExitOk)
        return rc;

    // The ini is read only after a successful start.
    const IniFile ini(where.iniPath());
    // Print messages use an operator of their own that does not wait, so no message box blocks
    // while the handhelds wait. It gets the main window as its parent once that window exists.
    DialogOperator printMessages;
    printMessages.setMessagesWait(false);
    PrintProgressWindow printWindow(printMessages);
    GatewayCore core(ini, db, clock, log, op, printWindow, *started.settings, started.receiptKey);
    MainWindow window(log, core.rows);
    printMessages.setParentWindow(&window);
    // Each handheld row from 1 to kRows gets a note picture that draws from core.notes.
    for (int row = 1; row <= HandheldRows::kRows; ++row)
        window.addRowWidget(row, new HandheldNotePicture(core.notes, row));
    op.setParentWindow(&window);
    // Closing the window goes through the gateway, which receives the real close as closeNow.
    window.setCloseGate([&core](std::function<void()> closeNow) { core.gateway.requestClose(std::move(closeNow)); });
    // The settings dialog is created only through this factory, with the main window as its
    // parent.
    SingleWindow settingsWindow([&]() -> QWidget* { return new StationSettingsDialog(db, clock, op, &window); });
    window.setSettingsOpener([&settingsWindow] { settingsWindow.show(); });
    core.gateway.LoadMainWindow();
    // A second start that finds this copy running asks it to come to the front.
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.show();
    log.log(QStringLiteral("Hauptfenster bereit."));
    core.gateway.ConnectAfterLoad();
    QuitOnTerminationSignals(app);
    const int code = app.exec();
    // There is no stop callback here, because a windowed run reports to no service manager.
    finishRunningPayment(core, log);
    // For the documentation's pictures (scripts/take-screenshots.sh): the window as it was at the end.
    const QString picture = qEnvironmentVariable("GWOMAN_SCREENSHOT");
    // A picture is saved only when the environment variable is set, and a save that fails is
    // logged.
    if (!picture.isEmpty() && !window.grab().save(picture, "PNG"))
        log.log(QStringLiteral("Bildschirmfoto %1 kann nicht geschrieben werden.").arg(picture));
    core.gateway.Close();
    db.close();
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    // Each argument is decoded with the local 8-bit encoding for parsing. argc and argv themselves
    // go to the application object unchanged.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const GwomanOptions o = ParseGwomanOptions(arguments);
    // On a command-line error, the message and then the usage text go to standard error.
    if (!o.error.isEmpty()) {
        std::fprintf(stderr, "gwoman: %s\n\n%s", qPrintable(o.error), qPrintable(GwomanUsage()));
        return kExitUsage;
    }
    if (o.help) {
        std::fputs(qPrintable(GwomanUsage()), stdout);
        return kExitOk;
    }
    if (o.version) {
        std::printf("gwoman %s\n", GW_VERSION);
        return kExitOk;
    }
    // The application name and version are set only on paths that go on to run. Help, version and
    // errors have already returned.
    QCoreApplication::setApplicationName(QStringLiteral("GWOMan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GW_VERSION));
    // --check and --headless cannot both be set here, because parsing already rejects the pair.
    if (o.check)
        return runCheck(argc, argv);
    return o.headless ? runHeadless(argc, argv) : runWithWindows(argc, argv);
}
