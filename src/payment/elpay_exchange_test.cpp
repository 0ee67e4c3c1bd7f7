/*
 * Drives ElPayExchange against a temporary exchange folder with fake timers and a fixed clock,
 * playing the middleware by hand. take() removes the trigger, write() puts a response in place,
 * and timers_.advance runs the polls. Outcomes and alarms are collected, so each test checks what
 * reached the caller and what was raised. archived() joins each archive file's name and content,
 * so one search shows that no clear card number or track was kept.
 */
#include "payment/elpay_exchange.h"

#include "platform/clock.h"
#include "testsupport/fake_timers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = ExchangeOutcome::Kind;

// The request carries a clear track, and the approval prints the clear card number, so both
// archive copies must be masked.
const QByteArray kRequest = "Funktion:00\r\nBetrag:1250\r\nValuta:2\r\nSpur2:4111111111111111=2512101\r\n";
const QByteArray kApproved = "Fehlercode:0000\r\nTrace-Nr:42\r\nBeleg-Nr:815\r\nDruckzeile1:4111111111111111\r\n";

class ElPayExchangeTest : public ::testing::Test {
protected:
    ElPayExchangeTest()
    {
        QDir().mkpath(inOut());
        // Recovery runs first, so each test starts from a clean exchange folder.
        exchange_.RecoverAtStart();
    }

    QString inOut() const { return dir_.path() + QStringLiteral("/InOut/"); }
    // The dated archive path is a fixed name chosen by the test. Only the clock decides the file
    // names.
    QString archive() const { return dir_.path() + QStringLiteral("/ARCHIV/ELPAY/2026/12/"); }
    ElPayFiles files() const { return {inOut(), archive()}; }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(inOut() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool exists(const QString& name) const { return QFileInfo::exists(inOut() + name); }
    // The middleware takes the trigger.
    void take() { ASSERT_TRUE(QFile::remove(inOut() + QStringLiteral("INFILE.001"))); }

    void submit(qint32 handheld = 3)
    {
        exchange_.submit(kRequest, {QStringLiteral("411111******1111"), 1250, 12, handheld},
                         [this](const ExchangeOutcome& o) { outcomes_.push_back(o); });
    }

    QByteArray archived() const
    {
        QByteArray all;
        for (const QFileInfo& f : QDir(archive()).entryInfoList(QDir::Files, QDir::Name)) {
            QFile file(f.filePath());
            (void)file.open(QIODevice::ReadOnly);
            // Each file name is joined to its content, so one search covers both the name and the
            // card data.
            all += f.fileName().toLatin1() + '\n' + file.readAll();
        }
        return all;
    }

    // dir_ is declared before exchange_, so files() already has a path when the exchange is built.
    QTemporaryDir dir_;
    FakeTimers timers_;
    // A fixed time makes the archive names predictable: "261213110509s.txt" and "…r.txt".
    FixedClock clock_{QDateTime(QDate(2026, 12, 13), QTime(11, 5, 9))};
    std::vector<std::pair<QString, qint32>> alarms_;
    std::vector<ExchangeOutcome> outcomes_;
    ElPayExchange exchange_{{files(), clock_, timers_.callAfter(),
                             [this](const QString& text, qint32 h) { alarms_.push_back({text, h}); }}};
};

// The trigger exists and the request file is gone. The trigger has no group or other permission
// bits (mask 0x0077). "Fehlercode:00" alone is incomplete, so three polls pass without an outcome,
// and the full answer is taken at the next poll.
TEST_F(ElPayExchangeTest, AnswerIsTakenOnceCompleteAndOnlyMaskedCopiesStay)
{
    submit();
    EXPECT_TRUE(exists(QStringLiteral("INFILE.001")));
    EXPECT_FALSE(exists(QStringLiteral("TOELP.TXT")));
    EXPECT_EQ(QFileInfo(inOut() + QStringLiteral("INFILE.001")).permissions() & 0x0077, 0);
    take();
    write(QStringLiteral("OUTFILE.001"), "Fehlercode:00");  // still being written
    timers_.advance(ElPayExchange::kPollMs * 3);
    EXPECT_TRUE(outcomes_.empty());
    write(QStringLiteral("OUTFILE.001"), kApproved);
    timers_.advance(ElPayExchange::kPollMs);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].kind, Kind::Answered);
    EXPECT_EQ(outcomes_[0].response.field(u"Trace-Nr"), u"42");
    EXPECT_FALSE(exists(QStringLiteral("OUTFILE.001")));
    const QByteArray kept = archived();
    EXPECT_TRUE(kept.contains("261213110509s.txt")) << kept.toStdString();
    EXPECT_TRUE(kept.contains("261213110509r.txt"));
    EXPECT_TRUE(kept.contains("411111******1111"));
    EXPECT_FALSE(kept.contains("4111111111111111"));
    EXPECT_FALSE(kept.contains("2512101"));
    EXPECT_TRUE(alarms_.empty());
}

// After 899 polls no outcome has come yet. The 900th poll reaches 90 000 ms, and the untaken
// trigger makes the outcome NotTaken.
TEST_F(ElPayExchangeTest, TimeOutWithTheTriggerUntakenWithdrawsIt)
{
    submit();
    timers_.advance(ElPayExchange::kTimeoutMs - ElPayExchange::kPollMs);
    EXPECT_TRUE(outcomes_.empty());
    timers_.advance(ElPayExchange::kPollMs);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].kind, Kind::NotTaken);
    EXPECT_FALSE(exists(QStringLiteral("INFILE.001")));
    EXPECT_TRUE(alarms_.empty());
}

// The queue is empty after Unclear, so watchLate polls. The complete answer raises one alarm for
// handheld 5 that names the subject's masked card, table and "12,50". The answer is never booked.
TEST_F(ElPayExchangeTest, TimeOutAfterTheTriggerWasTakenIsUnclearAndALateAnswerRaisesAnAlarm)
{
    submit(5);
    take();
    timers_.advance(ElPayExchange::kTimeoutMs);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].kind, Kind::Unclear);
    write(QStringLiteral("OUTFILE.001"), kApproved);
    timers_.advance(ElPayExchange::kPollMs);
    ASSERT_EQ(alarms_.size(), 1u);
    EXPECT_EQ(alarms_[0].second, 5);
    for (const char* part : {"ALARM", "411111******1111", "Trace 42", "Beleg 815", "Tisch 12", "12,50"})
        EXPECT_TRUE(alarms_[0].first.contains(QLatin1String(part))) << alarms_[0].first.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("OUTFILE.001")));
    EXPECT_FALSE(archived().contains("4111111111111111"));
    EXPECT_EQ(outcomes_.size(), 1u);  // never booked
}

// The early answer is raised when the request starts. Since nobody takes the trigger, five polls
// later there is still no outcome.
TEST_F(ElPayExchangeTest, AnAnswerFoundBeforeTheRequestIsArchivedAndRaisedNotTaken)
{
    write(QStringLiteral("OUTFILE.001"), kApproved);
    submit();
    ASSERT_EQ(alarms_.size(), 1u);
    EXPECT_TRUE(alarms_[0].first.contains(QStringLiteral("vor der Anfrage")));
    EXPECT_FALSE(exists(QStringLiteral("OUTFILE.001")));
    timers_.advance(ElPayExchange::kPollMs * 5);
    EXPECT_TRUE(outcomes_.empty());
}

// The second trigger appears only because finish started the next request right after the first
// answer.
TEST_F(ElPayExchangeTest, ASecondRequestWaitsForTheFirstsAnswer)
{
    submit(3);
    submit(4);
    EXPECT_TRUE(exchange_.busy());
    take();
    write(QStringLiteral("OUTFILE.001"), kApproved);
    timers_.advance(ElPayExchange::kPollMs);
    ASSERT_EQ(outcomes_.size(), 1u);
    // The second request is in the trigger only now, after the first answer was taken.
    EXPECT_TRUE(exists(QStringLiteral("INFILE.001")));
    take();
    write(QStringLiteral("OUTFILE.001"), "Fehlercode:0005\r\nFehlertext:abgelehnt\r\n");
    timers_.advance(ElPayExchange::kPollMs);
    ASSERT_EQ(outcomes_.size(), 2u);
    EXPECT_EQ(outcomes_[1].response.field(u"Fehlercode"), u"0005");
    EXPECT_FALSE(exchange_.busy());
}

// With 10 000 ms set, the time-out comes at the 100th poll and not at 900.
TEST_F(ElPayExchangeTest, TheInstallationsTimeOutIsTheOneWaitedFor)
{
    ElPayExchange shortWait{{files(), clock_, timers_.callAfter(), [](const QString&, qint32) {}, 10'000}};
    shortWait.submit(kRequest, {}, [this](const ExchangeOutcome& o) { outcomes_.push_back(o); });
    timers_.advance(10'000 - ElPayExchange::kPollMs);
    EXPECT_TRUE(outcomes_.empty());
    timers_.advance(ElPayExchange::kPollMs);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].kind, Kind::NotTaken);
}

// At shutdown the card being charged is waited for; a request not yet written is not sent at all.
TEST_F(ElPayExchangeTest, ShutdownLetsTheRunningExchangeFinishAndSendsNoOther)
{
    // The queued request 4 ends NotSent at once, while request 3 keeps running. Request 5,
    // submitted after closing, also ends at once. Request 3 then gets its answer, and no further
    // trigger is written.
    submit(3);
    submit(4);
    exchange_.closeForShutdown();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].kind, Kind::NotSent);
    EXPECT_TRUE(exchange_.busy());
    submit(5);
    ASSERT_EQ(outcomes_.size(), 2u);
    EXPECT_EQ(outcomes_[1].kind, Kind::NotSent);

    take();
    write(QStringLiteral("OUTFILE.001"), kApproved);
    timers_.advance(ElPayExchange::kPollMs);
    ASSERT_EQ(outcomes_.size(), 3u);
    EXPECT_EQ(outcomes_[2].kind, Kind::Answered);
    EXPECT_FALSE(exchange_.busy());
    EXPECT_FALSE(exists(QStringLiteral("INFILE.001")));
}

// Without the folder the request cannot be written, so NotSent arrives at once and nothing stays
// busy.
TEST_F(ElPayExchangeTest, AnUnwritableExchangeFolderFailsAtOnce)
{
    ASSERT_TRUE(QDir(inOut()).removeRecursively());
    submit();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].kind, Kind::NotSent);
    EXPECT_FALSE(exchange_.busy());
}

// The request file is only removed. The trigger and the response each raise one alarm, two in all.
TEST_F(ElPayExchangeTest, LeftoversOfACrashAreMovedAsideAtStart)
{
    write(QStringLiteral("TOELP.TXT"), kRequest);
    write(QStringLiteral("INFILE.001"), kRequest);
    write(QStringLiteral("OUTFILE.001"), kApproved);
    exchange_.RecoverAtStart();
    for (const char* name : {"TOELP.TXT", "INFILE.001", "OUTFILE.001"})
        EXPECT_FALSE(exists(QLatin1String(name))) << name;
    EXPECT_EQ(alarms_.size(), 2u);
    EXPECT_FALSE(archived().contains("4111111111111111"));
}

}  // namespace
