// A counter row with Null columns, as another program or a manual insert can leave it: Null counts
// as 0 and the counter goes on from there instead of handing out -1 for ever.
#include "common/number_ranges.h"
#include "testsupport/engine_test_target.h"
#include "schema_builder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class NextNumberNulls : public EngineTest {};

const QVariant kNull{QMetaType::fromType<int>()};

TEST_P(NextNumberNulls, NullColumnsCountAsZero)
{
    Database db;
    ASSERT_TRUE(db.open(spec_).ok());
    ASSERT_TRUE(createSchema(db).ok());
    const struct {
        const char* name;
        QVariant wert, startwert, maxwert;
        std::vector<qint32> draws;
    } cases[] = {
        {"NULLWERT", kNull, 1, 999, {0, 1, 2}},
        {"NULLSTART", 11, kNull, 10, {0, 1, 2}},  // past its maximum: restarts at the Null start
        {"ALLNULL", kNull, kNull, kNull, {0, 1, 2}},
        {"NOMAX", 7, 1, kNull, {7, 8, 9}},  // a Null maximum sets no limit
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO uniquenr (name, wert, startwert, maxwert) VALUES (?, ?, ?, ?)"),
                            {QString::fromLatin1(c.name), c.wert, c.startwert, c.maxwert})
                        .ok());
        for (qint32 expected : c.draws) {
            const NumberDraw d = NextNumber(db, QString::fromLatin1(c.name));
            ASSERT_TRUE(d.ok()) << c.name << ": " << qPrintable(d.result.text());
            EXPECT_EQ(d.value, expected) << c.name;
        }
    }
}

GW_INSTANTIATE_FOR_ENGINES(NextNumberNulls);

}  // namespace
