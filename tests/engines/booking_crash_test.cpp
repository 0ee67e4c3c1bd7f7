// A till killed with SIGKILL at random moments while it books, and started again, many times:
// afterwards the receipt numbers have no gap, every receipt is whole or not there at all, and the
// turnover counter and the cash balance chain. Every receipt the till reported is in the database.
#include "booker_process.h"
#include "receipt_audit.h"
#include "testsupport/engine_test_target.h"

#include <gtest/gtest.h>
#include <random>

namespace {

class BookingCrash : public EngineTest {};

TEST_P(BookingCrash, KilledTillLeavesOnlyWholeReceiptsAndAnUnbrokenChain)
{
    QProcess preparer;
    preparer.start(QStringLiteral(GW_BOOKER_EXE), BookerArguments(spec_, 0, 12, 1, true));
    ASSERT_TRUE(preparer.waitForFinished(60000));
    ASSERT_EQ(preparer.exitCode(), 0) << preparer.readAllStandardError().constData();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "random seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(20, 200);
    const CipherKey key = CipherKey::fromBytes(BookerKeyBytes());
    Database db;
    ASSERT_TRUE(db.open(spec_).ok());

    constexpr int kKills = 15;
    int reported = 0;
    for (int round = 0; round < kKills; ++round) {
        QProcess till;
        till.start(QStringLiteral(GW_BOOKER_EXE), BookerArguments(spec_, 1000000, 12, 1));
        // Killed at a random moment once it is booking, not while it is still starting.
        ASSERT_TRUE(till.waitForReadyRead(30000)) << till.readAllStandardError().constData();
        ASSERT_FALSE(till.waitForFinished(pause(random))) << till.readAllStandardError().constData();
        till.kill();  // SIGKILL
        ASSERT_TRUE(till.waitForFinished(10000));
        const std::vector<int> printed = PrintedReceipts(till);
        ASSERT_FALSE(printed.empty());
        reported = std::max(reported, printed.back());

        const qint64 receipts = AuditBookerReceipts(db, key);
        ASSERT_FALSE(HasFailure()) << "after kill " << round + 1;
        // A receipt may be committed and killed before it was reported, never the other way round.
        EXPECT_GE(receipts, reported) << "a reported receipt is missing after kill " << round + 1;
    }

    // The till books on as before after the last crash.
    QProcess till;
    till.start(QStringLiteral(GW_BOOKER_EXE), BookerArguments(spec_, 5, 12, 1));
    ASSERT_TRUE(till.waitForFinished(60000));
    ASSERT_EQ(till.exitCode(), 0) << till.readAllStandardError().constData();
    const std::vector<int> printed = PrintedReceipts(till);
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(AuditBookerReceipts(db, key), printed.back());
}

INSTANTIATE_TEST_SUITE_P(Engines, BookingCrash, testing::Values(kSqliteCase, kPostgresCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
