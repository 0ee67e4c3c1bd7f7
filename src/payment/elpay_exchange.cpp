/*
 * Runs card payments through a file exchange with the payment middleware. Each request is written
 * to a draft and renamed to the trigger, then a timer polls the response file until it is complete
 * or the time-out passes. Only one exchange runs at a time: submit queues it, and finish passes
 * the outcome to the caller's callback and starts the next one. startNext bumps generation_, so
 * any timer scheduled by an earlier step does nothing. After an Unclear time-out, the subject is
 * kept in lateWatch_, and a later response is archived masked, removed and raised as an alarm,
 * never booked.
 */
#include "payment/elpay_exchange.h"

#include "common/cents.h"
#include "payment/card_data_masking.h"
#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Kind = ExchangeOutcome::Kind;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Card data lives in these files for seconds: nobody but the gateway's user may read them.
bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Permissions are narrowed right after opening and before any byte is written.
    f.setPermissions(kOwnerOnly);
    // A short write or a failed flush counts as failure. The error is checked again after close,
    // which flushes too.
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    return written && f.error() == QFileDevice::NoError;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file yields empty bytes, which parse as incomplete.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString describe(const ExchangeSubject& s)
{
    // The amount goes through MoneyText: 1250 shows as "12,50" in the test.
    return QStringLiteral("Karte %1, Betrag %2, Tisch %3, Orderman %4")
        .arg(s.maskedCard.isEmpty() ? QStringLiteral("?") : s.maskedCard, MoneyText(s.amount))
        .arg(s.table)
        .arg(s.handheld);
}

}  // namespace

namespace {
const QString kShuttingDown = QStringLiteral("Programm wird beendet: Anfrage nicht an ElPay gesendet");
}

void ElPayExchange::submit(QByteArray request, ExchangeSubject subject, Done done)
{
    // Once closing, the callback runs at once and nothing is queued.
    if (closing_) {
        done({Kind::NotSent, {}, kShuttingDown});
        return;
    }
    queue_.push_back({std::move(request), std::move(subject), std::move(done)});
    // A second submit only queues. The running exchange starts the next one from finish.
    if (!running_)
        startNext();
}

void ElPayExchange::closeForShutdown()
{
    closing_ = true;
    // The queue is moved out before any callback runs, so a callback that submits finds closing_
    // set and does not touch the list being walked. The running exchange is left to reach its
    // outcome.
    std::deque<Pending> unsent = std::move(queue_);
    queue_.clear();
    for (Pending& p : unsent)
        p.done({Kind::NotSent, {}, kShuttingDown});
}

void ElPayExchange::schedule(int ms, void (ElPayExchange::*step)())
{
    // The token is the generation at scheduling time. Once startNext has bumped it, the call is
    // dropped.
    p_.callAfter(ms, [this, step, token = generation_] {
        if (token == generation_)
            (this->*step)();
    });
}

void ElPayExchange::startNext()
{
    ++generation_;
    // Late watching resumes only with nothing queued, because a new request checks the response
    // file itself before it writes.
    if (queue_.empty()) {
        if (lateWatch_)
            schedule(kPollMs, &ElPayExchange::watchLate);
        return;
    }
    running_ = std::move(queue_.front());
    queue_.pop_front();
    waitedMs_ = 0;

    // A response already there belongs to no request of ours: to the payment timed out before,
    // if one is still watched for.
    if (QFileInfo::exists(p_.files.responseFile()))
        raiseStrayResponse(QStringLiteral("Antwort vor der Anfrage gefunden"), lateWatch_);
    // From here on, a response belongs to the new request, so the earlier subject is dropped.
    lateWatch_.reset();
    // QFile::rename does not replace an existing file, so a leftover trigger must be moved aside
    // before the rename below can succeed.
    if (QFileInfo::exists(p_.files.triggerFile()))
        moveAside(p_.files.triggerFile(), QStringLiteral("t"),
                  QStringLiteral("Auftrag einer früheren Zahlung lag noch im Austauschordner"));

    const QString request = p_.files.requestFile();
    const QString draft = p_.files.triggerDraftFile();
    // The masked copy is archived with suffix "s" only once the request was written. The trigger
    // then appears whole by rename, never half-written.
    const bool written = writePrivateFile(request, running_->request);
    if (written)
        (void)archiveCopy(MaskedRequestCopy(running_->request), QStringLiteral("s"));
    QFile::remove(draft);
    const bool triggered = written && writePrivateFile(draft, running_->request)
                           && QFile::rename(draft, p_.files.triggerFile());
    // The track data stays only in the trigger, which the middleware takes.
    QFile::remove(request);
    // NotSent goes through finish, so the queue moves on to the next request.
    if (!triggered) {
        QFile::remove(draft);
        finish({Kind::NotSent, {}, QStringLiteral("Anfrage an ElPay nicht geschrieben: ") + p_.files.exchangeFolder});
        return;
    }
    schedule(kPollMs, &ElPayExchange::poll);
}

void ElPayExchange::poll()
{
    // The wait is counted in polls. The default 90 000 ms is 900 polls, and the 900th reaches the
    // limit.
    waitedMs_ += kPollMs;
    const QString responsePath = p_.files.responseFile();
    if (QFileInfo::exists(responsePath)) {
        const QByteArray bytes = readFile(responsePath);
        const ElPayResponse response = ElPayResponse::parse(bytes);
        // A half-written response is read again at the next poll.
        if (response.complete()) {
            (void)archiveCopy(ScrubbedFile(bytes), QStringLiteral("r"));
            QFile::remove(responsePath);
            finish({Kind::Answered, response, {}});
            return;
        }
    }
    if (waitedMs_ >= p_.timeoutMs)
        timeOut();
    else
        schedule(kPollMs, &ElPayExchange::poll);
}

void ElPayExchange::timeOut()
{
    // The trigger still there: the middleware never took it, so nothing was charged.
    if (QFile::remove(p_.files.triggerFile())) {
        finish({Kind::NotTaken, {}, {}});
        return;
    }
    // The subject is copied here because finish resets running_.
    const ExchangeSubject subject = running_->subject;
    if (QFileInfo::exists(p_.files.responseFile()))
        raiseStrayResponse(QStringLiteral("unvollständige Antwort bei Zeitüberschreitung"), subject);
    // lateWatch_ is set before finish: with an empty queue startNext then schedules watchLate, and
    // with a queued request startNext checks the response file itself.
    lateWatch_ = subject;
    lateWatchedMs_ = 0;
    finish({Kind::Unclear, {}, {}});
}

void ElPayExchange::watchLate()
{
    lateWatchedMs_ += kPollMs;
    if (QFileInfo::exists(p_.files.responseFile())) {
        // An incomplete response is waited for until kLateWatchMs (6 000 polls). At that limit it
        // is raised as it stands.
        if (!ElPayResponse::parse(readFile(p_.files.responseFile())).complete() && lateWatchedMs_ < kLateWatchMs) {
            schedule(kPollMs, &ElPayExchange::watchLate);
            return;
        }
        raiseStrayResponse(QStringLiteral("Antwort nach Zeitüberschreitung"), lateWatch_);
        lateWatch_.reset();
        return;
    }
    // With no response in 600 000 ms, the watch ends without an alarm.
    if (lateWatchedMs_ >= kLateWatchMs)
        lateWatch_.reset();
    else
        schedule(kPollMs, &ElPayExchange::watchLate);
}

void ElPayExchange::finish(ExchangeOutcome outcome)
{
    // done is moved out and running_ reset before the callback runs. A callback that submits then
    // starts the next exchange itself, and the check below skips a second start.
    const Done done = std::move(running_->done);
    running_.reset();
    done(outcome);
    if (!running_)
        startNext();
}

void ElPayExchange::raiseStrayResponse(const QString& why, const std::optional<ExchangeSubject>& subject)
{
    const QString path = p_.files.responseFile();
    // The response may be incomplete, so its fields may come out empty.
    const QByteArray bytes = readFile(path);
    const ElPayResponse response = ElPayResponse::parse(bytes);
    const QString archived = archiveCopy(ScrubbedFile(bytes), QStringLiteral("r"));
    QFile::remove(path);
    // Fields are scrubbed as well, because any of them could hold a long digit run.
    const QString text =
        QStringLiteral("ALARM Kartenzahlung: %1 – Gast evtl. belastet, NICHT gebucht. Fehlercode %2, Trace %3, Beleg %4; %5; "
                       "Datei %6")
            .arg(why, ScrubbedText(response.field(u"Fehlercode")), ScrubbedText(response.field(u"Trace-Nr")),
                 ScrubbedText(response.field(u"Beleg-Nr")),
                 subject ? describe(*subject) : QStringLiteral("keine laufende Zahlung"),
                 archived.isEmpty() ? QStringLiteral("nicht archiviert") : archived);
    // With no subject, the alarm goes to handheld 0.
    p_.alarm(text, subject ? subject->handheld : 0);
}

void ElPayExchange::moveAside(const QString& path, const QString& suffix, const QString& why)
{
    // A trigger holds a request, so it is masked as one.
    const QString archived = archiveCopy(MaskedRequestCopy(readFile(path)), suffix);
    QFile::remove(path);
    p_.alarm(QStringLiteral("ALARM Kartenzahlung: %1; Datei %2")
                 .arg(why, archived.isEmpty() ? QStringLiteral("nicht archiviert") : archived),
             0);
}

void ElPayExchange::RecoverAtStart()
{
    // The request and the draft were never handed to the middleware, so they are only removed. A
    // trigger or response left behind may mean a charge, so each raises its own alarm.
    QFile::remove(p_.files.requestFile());
    QFile::remove(p_.files.triggerDraftFile());
    if (QFileInfo::exists(p_.files.triggerFile()))
        moveAside(p_.files.triggerFile(), QStringLiteral("t"),
                  QStringLiteral("Auftrag einer unterbrochenen Zahlung beim Start gefunden: Zahlung am Terminal prüfen"));
    if (QFileInfo::exists(p_.files.responseFile()))
        raiseStrayResponse(QStringLiteral("Antwort einer unterbrochenen Zahlung beim Start gefunden"), std::nullopt);
}

QString ElPayExchange::archiveCopy(const QByteArray& bytes, const QString& suffix) const
{
    if (!QDir().mkpath(p_.files.archiveFolder))
        return {};
    // The archive folder is joined without a separator, so it must end with one. At 13.12.2026
    // 11:05:09 this gives "…261213110509" plus the suffix.
    const QString stem = p_.files.archiveFolder + p_.clock.now().toString(QStringLiteral("yyMMddHHmmss"));
    QString path = stem + suffix + QStringLiteral(".txt");
    // A second file in the same second becomes "261213110509r-2.txt", then "-3", and so on.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + suffix + QStringLiteral("-%1.txt").arg(n);
    // An empty path means nothing was archived; callers then write "nicht archiviert".
    return writePrivateFile(path, bytes) ? path : QString();
}
