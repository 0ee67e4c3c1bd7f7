// Four tills draw from one counter at the same moment: every number is handed out exactly once.
#include "common/number_ranges.h"
#include "testsupport/engine_test_target.h"
#include "schema_builder.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <set>

namespace {

class NextNumberContention : public EngineTest {};

TEST_P(NextNumberContention, FourProcessesNeverShareANumber)
{
    {
        // The inner block ends this connection once the schema exists, before the four processes
        // start drawing.
        Database db;
        ASSERT_TRUE(db.open(spec_).ok());
        ASSERT_TRUE(createSchema(db).ok());
    }
    constexpr int kProcesses = 4;
    constexpr int kDraws = 1000;
    const QString connection = spec_.target;
    std::vector<std::unique_ptr<QProcess>> tills;
    for (int i = 0; i < kProcesses; ++i) {
        auto p = std::make_unique<QProcess>();
        // Each process gets the same connection and the same counter name, BUNR, so all four
        // compete for one counter row.
        p->start(QStringLiteral(GW_DRAWER_EXE),
                 {spec_.engine == DbEngine::Sqlite ? "--sqlite" : "--odbc", connection, "--name", "BUNR", "--count",
                  QString::number(kDraws)});
        tills.push_back(std::move(p));
    }
    std::multiset<int> drawn;
    for (auto& p : tills) {
        // Each process is given up to 240000 ms, four minutes, for its 1000 draws.
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                drawn.insert(line.toInt());
    }
    // A multiset keeps duplicates, so 4000 lines must arrive; the walk from 1 then needs exactly
    // 1..4000, since a repeated value breaks the count sequence at that point.
    ASSERT_EQ(drawn.size(), size_t(kProcesses * kDraws));
    int expected = 1;
    for (int n : drawn)
        ASSERT_EQ(n, expected++) << "a number was handed out twice or skipped";
}

GW_INSTANTIATE_FOR_ENGINES(NextNumberContention);

}  // namespace
