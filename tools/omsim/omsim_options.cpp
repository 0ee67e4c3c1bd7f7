/*
 * Turns the command line into OmsimOptions with QCommandLineParser. Every failure comes back as
 * text in error: a parse error, a port outside 0..65535, or a stray positional argument. Help is
 * reported the same way with helpShown set, so the caller prints it and exits successfully rather
 * than as an error.
 */
#include "omsim_options.h"

#include <QCommandLineParser>

ParsedOmsimOptions ParseOmsimOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Base-station and handheld simulator (docs/omsim.md)"));
    const QCommandLineOption help(QStringList{"h", "help"}, QStringLiteral("Shows this help."));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("TCP port on 127.0.0.1; 0 picks a free one (default 7400)."),
                                  QStringLiteral("port"), QStringLiteral("7400"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Also serve a pseudo-terminal (serial station)."));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("JSON-line commands on stdin, JSON lines on stdout."));
    const QCommandLineOption gui(QStringLiteral("gui"), QStringLiteral("Show the window in script mode too."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write the window as PNG to <file> when the program ends."),
                                        QStringLiteral("file"));
    parser.addOptions({help, port, pty, script, gui, screenshot});

    ParsedOmsimOptions parsed;
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    if (parser.isSet(help)) {
        parsed.helpShown = true;
        parsed.error = parser.helpText();
        return parsed;
    }
    bool ok = false;
    // toUInt fails on "abc" and on "-1", and "70000" parses but is over 65535; each of these gives
    // the same message quoting the raw value.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) {
        parsed.error = QStringLiteral("--port takes 0..65535, not \"%1\"").arg(parser.value(port));
        return parsed;
    }
    parsed.options.port = quint16(portNumber);
    parsed.options.pty = parser.isSet(pty);
    parsed.options.script = parser.isSet(script);
    parsed.options.gui = parser.isSet(gui);
    parsed.options.screenshot = parser.value(screenshot);
    // The options are filled in first, so a stray argument still leaves them complete beside the
    // error; only the first extra argument is named.
    if (!parser.positionalArguments().isEmpty())
        parsed.error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
    return parsed;
}
