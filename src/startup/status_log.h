#pragma once
#include "platform/clock.h"

#include <QObject>
#include <QString>

// The status log: the operator's running account of everything the gateway does. Keeps the last
// 8000 characters for the window, appends every line to the daily file LOG/<year>/OMAN/OMANddd.LOG,
// and (headless) echoes each line to standard error, which a service manager keeps.
class StatusLog : public QObject {
    Q_OBJECT
public:
    explicit StatusLog(const Clock& clock, QObject* parent = nullptr);

    // The year folder fixed at start-up; until it is known, lines go only to the pane and stderr.
    void setLogFolder(const QString& logFolder) { logFolder_ = logFolder; }
    void setEchoToStandardError(bool on) { echo_ = on; }

    // LogStatus: `handheld` is 0 for lines that concern no handheld.
    void log(const QString& text, int handheld = 0);

    const QString& pane() const { return pane_; }
    QString dailyFilePath() const;

signals:
    void paneChanged(const QString& pane);

private:
    void appendToDailyFile(const QString& time, const QString& text);

    const Clock& clock_;
    QString logFolder_;
    QString pane_;
    bool echo_ = false;
    bool reportedFileError_ = false;
};
