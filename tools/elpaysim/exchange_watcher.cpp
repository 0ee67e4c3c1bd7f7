/*
 * Plays the middleware's side of a file exchange. A timer polls the folder for INFILE.001 and
 * takes it once CheckRequest calls it complete, or after enough tries, deleting it before answer()
 * runs. answer() prefers the next queued script entry over the amount's default, reports the
 * request, and then either schedules writeResponse on a timer or parks it in held_ until release()
 * runs it. Trace and receipt numbers rise by one for each request that is taken.
 */
#include "exchange_watcher.h"

#include "request_check.h"
#include "response_file.h"

#include <QFile>
#include <QJsonArray>
#include <utility>

namespace {

// A trigger still incomplete after this many polls is taken and reported as it is.
constexpr int kIncompletePollsAllowed = 20;

// A missing or unreadable file yields an empty array, which CheckRequest then reports as
// incomplete.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when the whole payload was written; a short write counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

ExchangeWatcher::ExchangeWatcher(QString folder, int pollMs, Report report, QObject* parent)
    : QObject(parent),
      folder_(folder.endsWith(u'/') ? folder : folder + u'/'),
      report_(std::move(report))
{
    connect(&timer_, &QTimer::timeout, this, &ExchangeWatcher::poll);
    timer_.start(pollMs);
}

void ExchangeWatcher::poll()
{
    const QString trigger = path("INFILE.001");
    if (!QFile::exists(trigger))
        return;
    const QByteArray bytes = readAll(trigger);
    // incompletePolls_ rises only on incomplete reads. On the 20th such poll the ++ gives 20,
    // which is not below kIncompletePollsAllowed, so the file is taken as it is.
    if (!CheckRequest(bytes).complete && ++incompletePolls_ < kIncompletePollsAllowed)
        return;
    incompletePolls_ = 0;
    // Removed before answering so the next poll does not take the same request again.
    QFile::remove(trigger);
    answer(bytes);
}

void ExchangeWatcher::answer(const QByteArray& bytes)
{
    const CheckedRequest request = CheckRequest(bytes);
    SimulatedAnswer answer = DefaultAnswerFor(request.amount);
    if (!scripted_.empty()) {
        answer = scripted_.front();
        scripted_.pop_front();
    }
    // Both numbers advance for every request that is taken, NoAnswer included, so the first
    // response carries trace 1 and receipt 1.
    const int trace = ++trace_;
    const int receipt = ++receipt_;
    QJsonArray problems;
    for (const QString& p : request.problems)
        problems.append(p);
    report_({{"event", "request"},
             {"kind", request.kind},
             {"amount", request.amount},
             {"card", request.maskedCard},
             {"complete", request.complete},
             {"problems", problems},
             {"answer", AnswerKindName(answer.kind)}});
    if (answer.kind == SimulatedAnswer::Kind::NoAnswer)
        return;
    const QByteArray response = ResponseFile(request, answer, trace, receipt);
    const bool halves = answer.kind == SimulatedAnswer::Kind::HalfWritten;
    const auto respond = [this, response, halves, answer, trace, receipt] {
        writeResponse(response, halves, answer.delayMs);
        report_({{"event", "response"}, {"answer", AnswerKindName(answer.kind)}, {"trace", trace}, {"receipt", receipt}});
    };
    if (answer.kind == SimulatedAnswer::Kind::Held)
        held_ = respond;
    else
        QTimer::singleShot(halves ? 0 : answer.delayMs, this, respond);
}

bool ExchangeWatcher::release()
{
    if (!held_)
        return false;
    // held_ is emptied before the stored call runs, so after this call nothing is held until a new
    // Held answer arrives.
    std::exchange(held_, {})();
    return true;
}

void ExchangeWatcher::writeResponse(const QByteArray& bytes, bool halves, int gapMs)
{
    const QString response = path("OUTFILE.001");
    if (halves) {
        (void)writeAll(response, bytes.left(bytes.size() / 2));
        QTimer::singleShot(gapMs, this, [response, bytes] { (void)writeAll(response, bytes); });
        return;
    }
    // Written aside and renamed, as the real middleware's answer appears whole.
    const QString draft = path("OUTFILE.tmp");
    // QFile::rename fails when the target exists, so any old response is removed first; the comma
    // operator discards remove's result, and only the rename decides success.
    if (!writeAll(draft, bytes) || !(QFile::remove(response), QFile::rename(draft, response)))
        report_({{"event", "error"}, {"text", QStringLiteral("OUTFILE.001 nicht geschrieben")}});
}
