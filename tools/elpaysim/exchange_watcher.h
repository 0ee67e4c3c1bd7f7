#pragma once
#include "simulated_answer.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

// The middleware's side of the exchange folder: takes "INFILE.001" once it is complete, checks
// the request's form, and writes "OUTFILE.001" as the next scripted answer says, else as the
// amount says. Every step is reported as one JSON object, card numbers masked.
class ExchangeWatcher final : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QJsonObject& event)>;

    ExchangeWatcher(QString folder, int pollMs, Report report, QObject* parent = nullptr);

    void queueAnswer(const SimulatedAnswer& answer) { scripted_.push_back(answer); }
    // Writes the held answer; false when none is held.
    bool release();

private:
    void poll();
    void answer(const QByteArray& request);
    void writeResponse(const QByteArray& bytes, bool halves, int gapMs);
    QString path(const char* name) const { return folder_ + QLatin1String(name); }

    QString folder_;
    Report report_;
    QTimer timer_;
    std::deque<SimulatedAnswer> scripted_;
    std::function<void()> held_;
    int trace_ = 0;
    int receipt_ = 0;
    int incompletePolls_ = 0;
};
