#pragma once
// A CUPS scheduler of the test's own: `cupsd -f` on 127.0.0.1:6318 with its configuration, spool
// and logs in a temporary folder, so raw queues lead to listeners of the test and no installed
// print system is touched. cupsd has to start as root (it runs its backends as user lp).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class CupsScheduler {
public:
    static constexpr int kPort = 6318;

    // Empty when this machine can run one; otherwise why not (not root, cupsd not installed).
    static QString whyNotAvailable();

    CupsScheduler() = default;
    ~CupsScheduler();
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    // Starts it and waits until it takes connections; the error text, empty on success.
    QString start();
    // "lpadmin -p name -v uri -E", and "-d name" to make it the default: a raw queue.
    QString addRawQueue(const QString& name, const QString& deviceUri, bool asDefault);

    static QString address() { return QStringLiteral("127.0.0.1:%1").arg(kPort); }

private:
    QString lpadmin(const QStringList& arguments);
    QString errorLog() const;

    QTemporaryDir dir_;
    QProcess cupsd_;
};
