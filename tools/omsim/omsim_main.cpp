// omsim: the base station and its handhelds, for the gateway to talk to (docs/omsim.md).
#include "omsim_options.h"
#include "script_runner.h"
#include "simulator_window.h"
#include "station_endpoints.h"
#include "stdin_lines.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <memory>

namespace {

// Only a run with a window gets a QApplication; script-only runs use a QCoreApplication without
// widgets.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, bool window)
{
    if (window)
        return std::make_unique<QApplication>(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Help comes back as error with helpShown set and is printed on stdout with exit 0; a real
    // argument error goes to standard error with exit 2.
    const ParsedOmsimOptions parsed = ParseOmsimOptions(arguments);
    if (!parsed.error.isEmpty()) {
        std::fprintf(parsed.helpShown ? stdout : stderr, "%s\n", qPrintable(parsed.error));
        return parsed.helpShown ? 0 : 2;
    }
    const OmsimOptions& options = parsed.options;
    const auto app = makeApplication(argc, argv, options.needsWindow());
    QCoreApplication::setApplicationName(QStringLiteral("omsim"));

    BaseStation station;
    const StationEndpoints endpoints = OpenStationEndpoints(station, options.port, options.pty);
    if (!endpoints.error.isEmpty()) {
        std::fprintf(stderr, "omsim: %s\n", qPrintable(endpoints.error));
        return 1;
    }
    // The listening line is the first output, so a driver can learn the port, which may be a free
    // one chosen for port 0, before anything else.
    WriteJsonLine(ListeningLine(endpoints));

    std::unique_ptr<SimulatorWindow> window;
    if (options.needsWindow()) {
        window = std::make_unique<SimulatorWindow>(station, endpoints);
        window->resize(1180, 800);
        window->show();
    }
    // Only used where a window exists: finish checks for it, and the runner receives this only
    // when there is a window.
    const auto saveWindow = [&](const QString& file) {
        return window->grab().save(file, "PNG") ? QString() : QStringLiteral("cannot write ") + file;
    };
    // The screenshot is taken just before quitting, so it shows the final state; a failed write is
    // reported but does not change the exit code.
    const auto finish = [&] {
        if (window && !options.screenshot.isEmpty())
            if (const QString error = saveWindow(options.screenshot); !error.isEmpty())
                std::fprintf(stderr, "omsim: %s\n", qPrintable(error));
        QCoreApplication::quit();
    };

    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<StdinLines> input;
    if (options.script) {
        runner = std::make_unique<ScriptRunner>(station, WriteJsonLine);
        if (window)
            runner->setScreenshot(saveWindow);
        input = std::make_unique<StdinLines>();
        QObject::connect(input.get(), &StdinLines::line, runner.get(), &ScriptRunner::addLine);
        QObject::connect(input.get(), &StdinLines::ended, runner.get(), &ScriptRunner::endOfInput);
        // Queued, so finish runs from the event loop after the runner's signal has returned, not
        // inside it.
        QObject::connect(runner.get(), &ScriptRunner::quitRequested, app.get(), finish, Qt::QueuedConnection);
    } else if (window) {
        // Without a script, closing the last window ends the program; in script mode only the
        // runner's quit request does.
        QObject::connect(qobject_cast<QApplication*>(app.get()), &QApplication::lastWindowClosed, app.get(), finish);
    }
    return app->exec();
}
