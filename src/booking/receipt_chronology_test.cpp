#include "booking/receipt_chronology.h"

#include <gtest/gtest.h>

namespace {

QDateTime wall(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm:ss")); }

// Berlin falls back from 03:00 CEST to 02:00 CET on 27 October 2024 and springs forward on 31 March.
TEST(ReceiptChronology, OnlyTheFallBackBetweenTwoReceiptsMakesAnEarlierTimeAcceptable)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    struct Case {
        const char* previous;
        const char* receipt;
        bool inOrder;
    } const cases[] = {
        {"27.10.2024 02:30:00", "27.10.2024 02:10:00", true},   // the repeated hour, second pass
        {"27.10.2024 02:59:59", "27.10.2024 02:00:00", true},   // one second after the change
        {"27.10.2024 01:30:00", "27.10.2024 01:29:59", false},  // before the change: a clock behind
        {"27.10.2024 02:30:00", "27.10.2024 01:50:00", false},  // earlier than the hour repeats
        {"26.10.2024 02:30:00", "26.10.2024 02:10:00", false},  // the day before: no fall-back
        {"31.03.2024 01:59:00", "31.03.2024 03:01:00", true},   // spring forward, later anyway
        {"31.03.2024 03:10:00", "31.03.2024 03:05:00", false},
        {"05.03.2024 12:00:00", "05.03.2024 12:00:00", true},   // equal times pass
    };
    for (const Case& c : cases)
        EXPECT_EQ(InChronologicalOrder(wall(c.previous), wall(c.receipt), berlin), c.inOrder)
            << c.previous << " -> " << c.receipt;
}

TEST(ReceiptChronology, WithoutSummerTimeEarlierIsAlwaysOutOfOrder)
{
    EXPECT_FALSE(InChronologicalOrder(wall("27.10.2024 02:30:00"), wall("27.10.2024 02:10:00"), QTimeZone::utc()));
    EXPECT_FALSE(InChronologicalOrder(wall("27.10.2024 02:30:00"), wall("27.10.2024 02:10:00"), QTimeZone()));
}

}  // namespace
