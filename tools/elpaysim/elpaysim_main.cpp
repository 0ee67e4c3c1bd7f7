// elpaysim: the payment middleware's stand-in on its exchange folder.
//   elpaysim --folder DIR [--poll-ms N] [--script]
// Without --script it answers by the amount and prints one line per step; with --script it reads
// JSON-lines commands on stdin and writes JSON-lines events on stdout (docs/elpaysim.md).
#include "exchange_watcher.h"
#include "stdin_lines.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// Writes one compact JSON object per line and flushes it, so a process reading the pipe gets each
// event at once.
void writeLine(const QJsonObject& event)
{
    std::fputs(QJsonDocument(event).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// {"cmd":"answer","kind":"decline","delay_ms":0,"code":"0005","text":"..."} queues the answer to
// the next request; {"cmd":"release"} writes a held answer; {"cmd":"quit"} ends.
void runCommand(ExchangeWatcher& watcher, const QByteArray& line)
{
    // A line that is not a JSON object gives an empty object and an empty cmd, which leads to the
    // "unbekanntes Kommando" error below.
    const QJsonObject cmd = QJsonDocument::fromJson(line).object();
    const QString name = cmd.value(QStringLiteral("cmd")).toString();
    if (name == u"quit") {
        QCoreApplication::quit();
        return;
    }
    if (name == u"release") {
        // The reply carries the bool that watcher.release() returns.
        writeLine({{"reply", "release"}, {"ok", watcher.release()}});
        return;
    }
    if (name != u"answer") {
        writeLine({{"event", "error"}, {"text", QStringLiteral("unbekanntes Kommando: ") + QString::fromUtf8(line)}});
        return;
    }
    // The kind name is resolved by AnswerKindNamed; an unknown name gives an error event and
    // queues nothing.
    const std::optional<SimulatedAnswer::Kind> kind = AnswerKindNamed(cmd.value(QStringLiteral("kind")).toString());
    if (!kind) {
        writeLine({{"event", "error"}, {"text", QStringLiteral("unbekannte Antwort: ") + QString::fromUtf8(line)}});
        return;
    }
    // Starts from DefaultAnswerFor(0), so any fields not set below keep that answer's values.
    // Missing "code" and "text" become empty strings.
    SimulatedAnswer answer = DefaultAnswerFor(0);
    answer.kind = *kind;
    // Without "delay_ms", Late waits 95000 ms and every other kind waits 0; an explicit value
    // always wins.
    answer.delayMs = cmd.value(QStringLiteral("delay_ms")).toInt(*kind == SimulatedAnswer::Kind::Late ? 95'000 : 0);
    answer.code = cmd.value(QStringLiteral("code")).toString();
    answer.text = cmd.value(QStringLiteral("text")).toString();
    watcher.queueAnswer(answer);
    // The reply confirms which kind was queued, by its name from AnswerKindName.
    writeLine({{"reply", "answer"}, {"ok", true}, {"answer", AnswerKindName(*kind)}});
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("elpaysim"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("folder"), QStringLiteral("The exchange folder (ELPAY_INOUT)."), QStringLiteral("dir")});
    // The poll interval defaults to "100". A non-numeric value makes toInt() return 0.
    parser.addOption({QStringLiteral("poll-ms"), QStringLiteral("How often the folder is looked at."), QStringLiteral("ms"),
                      QStringLiteral("100")});
    parser.addOption({QStringLiteral("script"), QStringLiteral("JSON-lines commands on stdin, events on stdout.")});
    parser.process(app);
    const QString folder = parser.value(QStringLiteral("folder"));
    // A missing or nonexistent folder ends the program with exit code 2 before any watching
    // starts.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        std::fprintf(stderr, "elpaysim: --folder must name an existing folder\n");
        return 2;
    }
    const bool script = parser.isSet(QStringLiteral("script"));
    // In script mode events go out as JSON lines. Otherwise each event is printed as a "elpaysim:"
    // line holding the compact JSON.
    ExchangeWatcher watcher(folder, parser.value(QStringLiteral("poll-ms")).toInt(), [script](const QJsonObject& event) {
        if (script)
            writeLine(event);
        else
            std::fprintf(stdout, "elpaysim: %s\n", QJsonDocument(event).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
    });
    // StdinLines is created in both modes, but its signals are connected only in script mode.
    StdinLines input;
    if (script) {
        QObject::connect(&input, &StdinLines::line, &app, [&watcher](const QByteArray& line) { runCommand(watcher, line); });
        // The end of stdin quits the program, so closing the pipe stops the simulator.
        QObject::connect(&input, &StdinLines::ended, &app, &QCoreApplication::quit);
        // "ready" is written after the connections exist, so a driver that waits for it can send
        // commands at once.
        writeLine({{"event", "ready"}, {"folder", folder}});
    }
    // The event loop runs the watcher's polling until quit is called.
    return app.exec();
}
