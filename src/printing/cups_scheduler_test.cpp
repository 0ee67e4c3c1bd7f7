/*
 * Runs a private cupsd for tests. whyNotAvailable tells whether this machine can run one. start
 * writes a configuration into the temporary folder, launches cupsd in the foreground and polls its
 * port until it answers. addRawQueue then defines queues on that scheduler through lpadmin pointed
 * at its address. Failures come back as error texts, empty meaning success, and the destructor
 * stops the process.
 */
#include "printing/cups_scheduler_test.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Only system folders are searched, not PATH.
const QStringList kSystemPaths{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};

QString findProgram(const QString& name) { return QStandardPaths::findExecutable(name, kSystemPaths); }

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// A connect within 200 ms counts as a running scheduler on the port.
bool takesConnections()
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), CupsScheduler::kPort);
    return probe.waitForConnected(200);
}

}  // namespace

QString CupsScheduler::whyNotAvailable()
{
    // Checks the effective uid, so a test run as root through a setuid binary would also count.
    if (geteuid() != 0)
        return QStringLiteral("cupsd runs its backends as user lp and has to start as root; this test runs as uid %1")
            .arg(geteuid());
    if (findProgram(QStringLiteral("cupsd")).isEmpty() || findProgram(QStringLiteral("lpadmin")).isEmpty())
        return QStringLiteral("cupsd or lpadmin not found (Debian package cups)");
    return {};
}

QString CupsScheduler::start()
{
    if (!dir_.isValid())
        return QStringLiteral("no temporary folder");
    // A scheduler already on the port would take the queues and jobs meant for this one.
    if (takesConnections())
        return QStringLiteral("port %1 is already taken").arg(kPort);
    // Every path in both configuration files lies below this folder, and the folder is removed
    // with dir_.
    const QString root = dir_.path();
    // Backends (user lp) read the spooled jobs: the folders must be reachable for them.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // cupsd gets its spool, cache, state, temp and log folders here, and any that cannot be made
    // ends start with an error.
    for (const char* sub : {"spool", "cache", "state", "tmp", "log"}) {
        if (!QDir(root).mkdir(QString::fromLatin1(sub)))
            return QStringLiteral("cannot create %1/%2").arg(root, QString::fromLatin1(sub));
    }
    // The %1 placeholders all take the temporary folder.
    const QString files = QStringLiteral(
                              "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                              "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                              "PageLog %1/log/page_log\nFileDevice No\nUser lp\nGroup lp\nSystemGroup root\n")
                              .arg(root);
    // Loopback only, no browsing, no authentication: the queues belong to this test alone.
    const QString config = QStringLiteral(
                               "Listen %1\nLogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                               .arg(address());
    // Both files must exist before cupsd starts, since it reads them at launch.
    if (!writeFile(root + QStringLiteral("/cups-files.conf"), files)
        || !writeFile(root + QStringLiteral("/cupsd.conf"), config))
        return QStringLiteral("cannot write the configuration");

    // The scheduler ends with the test program, even when that crashes.
    cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Standard output and errors go into one channel, so the failure text below holds both.
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so QProcess tracks it and can stop it; -c and -s point it
    // at the two files written above.
    cupsd_.start(findProgram(QStringLiteral("cupsd")),
                 {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                  root + QStringLiteral("/cups-files.conf")});
    // waitForStarted only reports the launch; whether cupsd listens yet is polled below.
    if (!cupsd_.waitForStarted(5000))
        return QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
    // The scheduler gets up to 15 s to accept connections, probed every 50 ms.
    const QDeadlineTimer deadline(15000);
    while (!takesConnections()) {
        // Gives up early if cupsd has already exited, adding its output and error log to the
        // message.
        if (cupsd_.state() != QProcess::Running || deadline.hasExpired())
            return QStringLiteral("cupsd does not take connections: ") + QString::fromUtf8(cupsd_.readAll()) + errorLog();
        QThread::msleep(50);
    }
    return {};
}

QString CupsScheduler::addRawQueue(const QString& name, const QString& deviceUri, bool asDefault)
{
    // -E enables the queue and lets it accept jobs at once.
    QString error = lpadmin({QStringLiteral("-p"), name, QStringLiteral("-v"), deviceUri, QStringLiteral("-E")});
    // The default is set only when the queue was created, so the error returned is that of the
    // first step that failed.
    if (error.isEmpty() && asDefault)
        error = lpadmin({QStringLiteral("-d"), name});
    return error;
}

QString CupsScheduler::lpadmin(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -h sends the request to this scheduler rather than to any installed print system.
    process.start(findProgram(QStringLiteral("lpadmin")), QStringList{QStringLiteral("-h"), address()} + arguments);
    // A timeout, a crash or a non-zero exit code all count as failure, reported with lpadmin's
    // output.
    if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("lpadmin %1 failed: %2").arg(arguments.join(u' '), QString::fromUtf8(process.readAll()));
    return {};
}

QString CupsScheduler::errorLog() const
{
    // The ErrorLog path set in cups-files.conf; empty when the log cannot be opened.
    QFile log(dir_.path() + QStringLiteral("/log/error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

CupsScheduler::~CupsScheduler()
{
    // Nothing to stop when start never launched cupsd or it has already ended.
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    cupsd_.terminate();
    // If cupsd has not ended after terminate within 10 s, it is killed, and the destructor waits
    // up to 5 s more.
    if (!cupsd_.waitForFinished(10000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}
