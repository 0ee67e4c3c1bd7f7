// Four tills book at the same moment on one server database: no receipt, sequence or ledger
// number is handed out twice or skipped, and the turnover counter and cash balance chain.
#include "booker_process.h"
#include "receipt_audit.h"
#include "testsupport/engine_test_target.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

class BookingConcurrency : public EngineTest {};

TEST_P(BookingConcurrency, FourTillsBookingAtOnceShareNoNumberAndKeepOneChain)
{
    QProcess preparer;
    preparer.start(QStringLiteral(GW_BOOKER_EXE), BookerArguments(spec_, 0, 1, 1, true));
    ASSERT_TRUE(preparer.waitForFinished(60000));
    ASSERT_EQ(preparer.exitCode(), 0) << preparer.readAllStandardError().constData();

    constexpr int kTills = 4;
    constexpr int kReceipts = 250;
    std::vector<std::unique_ptr<QProcess>> tills;
    for (int t = 1; t <= kTills; ++t) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(GW_BOOKER_EXE), BookerArguments(spec_, kReceipts, 10 + t, t));
        tills.push_back(std::move(p));
    }
    std::multiset<int> printed;
    for (auto& p : tills) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        for (int n : PrintedReceipts(*p))
            printed.insert(n);
    }
    ASSERT_EQ(printed.size(), size_t(kTills * kReceipts));
    int expected = 1;
    for (int n : printed)
        ASSERT_EQ(n, expected++) << "a receipt number was handed out twice or skipped";

    Database db;
    ASSERT_TRUE(db.open(spec_).ok());
    EXPECT_EQ(AuditBookerReceipts(db, CipherKey::fromBytes(BookerKeyBytes())), kTills * kReceipts);
}

// The embedded file serialises its writers anyway; the guard that matters is the server's.
INSTANTIATE_TEST_SUITE_P(Engines, BookingConcurrency, testing::Values(kPostgresCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
