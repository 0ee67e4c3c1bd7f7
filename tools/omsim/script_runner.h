#pragma once
#include "base_station.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

// Script mode (docs/omsim.md): JSON-line commands drive the station's handhelds, and everything
// the gateway sends comes out as JSON lines. Commands run in order; `wait` holds the ones behind
// it while the event loop goes on. Every command gets exactly one reply line.
class ScriptRunner final : public QObject {
    Q_OBJECT
public:
    using Output = std::function<void(const QJsonObject&)>;

    ScriptRunner(BaseStation& station, Output output, QObject* parent = nullptr);

    // One line of input; empty lines are skipped.
    void addLine(const QByteArray& line);
    // No more input: quits once the commands read so far have run.
    void endOfInput();
    // What `screenshot` calls to write the window to a PNG file: the error text, empty when
    // written. Unset (no window), the command fails.
    using Screenshot = std::function<QString(const QString& file)>;
    void setScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }

signals:
    void quitRequested();

private:
    struct Seen {
        quint64 seq;
        QString event;
        qint32 oman;
    };

    void runQueued();
    void run(const QJsonObject& command);
    QJsonObject execute(const QString& name, const QJsonObject& command);
    void startWait(const QJsonObject& command, QJsonObject reply);
    bool waitSatisfied() const;
    void finishWait(bool satisfied);
    void print(const QString& event, QJsonObject fields, qint32 oman = 0);
    void reply(QJsonObject reply);
    void onScreen(qint32 h, const wire::Screen& screen, const ScreenEffects& effects);

    BaseStation& station_;
    Output output_;
    Screenshot screenshot_;
    std::deque<QByteArray> queue_;
    bool inputEnded_ = false;
    bool quitting_ = false;

    // `wait`: the events seen since the command before it began count for its `until`.
    quint64 seq_ = 0;
    quint64 commandMark_ = 0;
    std::deque<Seen> seen_;
    bool waiting_ = false;
    QJsonObject waitCommand_;
    QJsonObject waitReply_;
    quint64 waitMark_ = 0;
    QTimer waitTimer_;
};
