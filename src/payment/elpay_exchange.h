#pragma once
#include "payment/elpay_files.h"
#include "payment/elpay_response.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

class Clock;

// Whose payment an exchange is: what an alarm about it names (never a card number in clear).
struct ExchangeSubject {
    QString maskedCard;
    qint32 amount = 0;
    qint32 table = 0;
    qint32 handheld = 0;
};

struct ExchangeOutcome {
    enum class Kind {
        Answered,  // a complete response: approved or declined, its fields say
        NotTaken,  // time-out and the trigger was never taken: certainly not charged
        Unclear,   // time-out after the trigger was taken: the guest may have been charged
        NotSent,   // the request could not be written: nothing charged
    };
    Kind kind = Kind::NotSent;
    ElPayResponse response;  // Answered only
    QString problem;         // NotSent: why
};

// The file exchange with the payment middleware, one at a time and first in, first out, driven
// by timers so the other handhelds are served while one waits. Every response is accounted for:
// one that arrives when no request waits for it is archived masked and raised as an alarm, never
// deleted and never booked.
class ElPayExchange {
public:
    static constexpr int kPollMs = 100;
    static constexpr int kTimeoutMs = 90'000;  // unless the installation sets its own
    // After a time-out, how long a late answer is still looked for (the next request looks too).
    static constexpr int kLateWatchMs = 600'000;

    using CallAfter = std::function<void(int ms, std::function<void()> call)>;
    using Alarm = std::function<void(const QString& text, qint32 handheld)>;
    using Done = std::function<void(const ExchangeOutcome& outcome)>;

    struct Parts {
        ElPayFiles files;
        const Clock& clock;
        CallAfter callAfter;
        Alarm alarm;
        int timeoutMs = kTimeoutMs;  // how long an answer is waited for
    };

    explicit ElPayExchange(Parts parts) : p_(std::move(parts)) {}

    // Queues the request; `done` is called from a timer once it has an outcome (at once when it
    // cannot be written).
    void submit(QByteArray request, ExchangeSubject subject, Done done);
    // At start: a request left by a crash is removed; a trigger or response left is moved to the
    // archive masked and raised as an alarm.
    void RecoverAtStart();
    // An exchange runs or waits its turn.
    bool busy() const { return running_.has_value() || !queue_.empty(); }
    // The program ends: the running exchange goes on to its outcome (the card may be charged), but
    // requests not yet written, queued or to come, end at once as not sent.
    void closeForShutdown();
    int timeoutMs() const { return p_.timeoutMs; }

private:
    struct Pending {
        QByteArray request;
        ExchangeSubject subject;
        Done done;
    };

    void startNext();
    void schedule(int ms, void (ElPayExchange::*step)());
    void poll();
    void timeOut();
    void watchLate();
    void finish(ExchangeOutcome outcome);
    // The response file as it stands, moved to the archive masked; the alarm names `subject`.
    void raiseStrayResponse(const QString& why, const std::optional<ExchangeSubject>& subject);
    void moveAside(const QString& path, const QString& suffix, const QString& why);
    QString archiveCopy(const QByteArray& bytes, const QString& suffix) const;

    Parts p_;
    std::deque<Pending> queue_;
    std::optional<Pending> running_;
    int waitedMs_ = 0;
    std::optional<ExchangeSubject> lateWatch_;
    int lateWatchedMs_ = 0;
    quint64 generation_ = 0;
    bool closing_ = false;  // a timer call of an earlier step finds it changed and does nothing
};
