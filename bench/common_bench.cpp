// Cost of the small text routines that every booking and printout calls many times.
#include "common/check_codes.h"
#include "common/fixed_text.h"
#include "common/sql_literals.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SqlDateTime(benchmark::State& state)
{
    // The dialect is built once before the loop, so only the date and time formatting is measured.
    const SqlDialect dialect(DbEngine::Odbc, {"ODBC", "E", 1});
    const QDate date(2024, 12, 31);
    const QString time = QStringLiteral("14:05:09");
    for (auto _ : state)
        benchmark::DoNotOptimize(SqlDateTime(date, time, dialect));
}
BENCHMARK(BM_SqlDateTime);

void BM_CheckCode(benchmark::State& state)
{
    const QDate date(2024, 12, 31);
    float amount = 1234;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckCode(date, 4711, amount));
        // Raising the amount gives every CheckCode call a different input instead of the same
        // arguments each time.
        amount += 1;
    }
}
BENCHMARK(BM_CheckCode);

void BM_SplitField(benchmark::State& state)
{
    QStringList fields;
    // Forty fields such as "Feld7  " joined by ';', trailing spaces kept.
    for (int i = 1; i <= 40; ++i)
        fields << QStringLiteral("Feld%1  ").arg(i);
    const QString line = fields.join(u';');
    const int index = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitField(line, index));
}
// Indexes 1, 20 and 40 take the first, a middle and the last field, showing how the cost grows
// with the field's position.
BENCHMARK(BM_SplitField)->Arg(1)->Arg(20)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
