#pragma once
#include "platform/clock.h"

#include <QObject>
#include <QString>

// The status log: the operator's running account of everything the gateway does. Keeps the last
// 8000 characters for the window, appends every line to the daily file LOG/<year>/OMAN/OMANddd.LOG,
// and (headless) echoes each line to standard error, which a service manager keeps. The journal
// stamps lines itself and files them by priority, so to it a line goes without its time and with
// a syslog priority prefix.
class StatusLog : public QObject {
    Q_OBJECT
public:
    explicit StatusLog(const Clock& clock, QObject* parent = nullptr);

    // The year folder fixed at start-up; until it is known, lines go only to the pane and stderr.
    void setLogFolder(const QString& logFolder) { logFolder_ = logFolder; }
    enum class Echo { Off, Terminal, Journal };
    void setEchoToStandardError(Echo echo) { echo_ = echo; }

    enum class Priority { Info, Warning, Error };
    // LogStatus: `handheld` is 0 for lines that concern no handheld.
    void log(const QString& text, int handheld = 0, Priority priority = Priority::Info);

    const QString& pane() const { return pane_; }
    QString dailyFilePath() const;

signals:
    void paneChanged(const QString& pane);

private:
    QString dailyFilePathOn(const QDate& date) const;
    void appendToDailyFile(const QString& path, const QString& time, const QString& text);
    void echo(const QString& line, Priority priority) const;

    const Clock& clock_;
    QString logFolder_;
    QString pane_;
    Echo echo_ = Echo::Off;
    bool reportedFileError_ = false;
};
