/*
 * Parses gwoman's command line against four fixed options and returns the flags together with at
 * most one error message, leaving every exit to main. Unknown options and any positional argument
 * become an "unknown argument" error, as does the one forbidden pair.
 */
#include "gwoman_options.h"

#include <QCommandLineParser>

namespace {
// The options are built once at namespace scope and reused by every parse.
const QCommandLineOption kHeadless(QStringLiteral("headless"));
const QCommandLineOption kCheck(QStringLiteral("check"));
const QCommandLineOption kVersion(QStringLiteral("version"));
// --help also answers to -h.
const QCommandLineOption kHelp(QStringList{QStringLiteral("help"), QStringLiteral("h")});
}  // namespace

QString GwomanUsage()
{
    return QStringLiteral(
        "Usage: gwoman [--headless | --check]\n"
        "\n"
        "The handheld-ordering gateway. It takes its configuration from WIRTEX.INI in the folder\n"
        "named by KORVEX_WINDIR (default /etc/korvex) and takes no other arguments for its work.\n"
        "\n"
        "  --headless   run without windows (service use); the status log goes to standard error\n"
        "  --check      check the installation without serving: configuration, database, probes,\n"
        "               receipt key and every printer target; one line per finding\n"
        "  --version    print the version and exit\n"
        "  --help       print this text and exit\n"
        "\n"
        "Exit codes:\n"
        "   0  ended normally; --check: the installation is fit to start\n"
        "   1  the start failed on something that may come right by itself (a database server\n"
        "      that is not up yet): a service manager starts it again\n"
        "   2  another copy already runs with this configuration folder\n"
        "  64  a mistake on the command line\n"
        "  78  the configuration is wrong; only an edit helps (--check: a finding is an error)\n");
}

GwomanOptions ParseGwomanOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({kHeadless, kCheck, kVersion, kHelp});
    GwomanOptions o;
    // An unknown option is reported by its first name in the same wording as a stray argument. Any
    // other parse failure uses the parser's own text.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        o.error = unknown.isEmpty() ? parser.errorText() : QStringLiteral("unknown argument '%1'").arg(unknown.first());
        return o;
    }
    // QCommandLineParser treats arguments[0] as the program, so any positional argument left over
    // is a real extra argument.
    if (!parser.positionalArguments().isEmpty()) {
        o.error = QStringLiteral("unknown argument '%1'").arg(parser.positionalArguments().first());
        return o;
    }
    o.headless = parser.isSet(kHeadless);
    o.check = parser.isSet(kCheck);
    o.help = parser.isSet(kHelp);
    o.version = parser.isSet(kVersion);
    // The flags are still filled in, so the caller must check error before it uses them.
    if (o.headless && o.check)
        o.error = QStringLiteral("--headless and --check exclude each other");
    return o;
}
