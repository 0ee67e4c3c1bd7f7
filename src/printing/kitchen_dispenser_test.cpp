/*
 * Checks DispenserFiles against a real temporary folder and a FixedClock. It covers file names
 * taken from the hundredth and pushed past numbers already taken or used, the layout of the line,
 * and the error from a folder that cannot be written. The clock moves between writes to show that
 * a later hundredth still continues after the last number used that day.
 */
#include "platform/clock.h"
#include "printing/kitchen_dispenser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ContentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(DispenserFiles, FilesOfOneHundredthGetTheNextFreeNumbers)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // 21:00:00.125 is 75600125 ms since midnight; divided by 10 that is 7560012.
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(21, 0, 0, 125)));  // hundredth 7560012
    // A file the dispenser has not taken yet.
    QFile waiting(folder + "SCHANK7560013.TXT");
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
    waiting.write("0100203\r\n");
    waiting.close();
    DispenserFiles files(folder, clock);

    const auto first = files.write(1, 2, "01");
    // Same hundredth as the first write, so 7560013 is tried next, found taken by the waiting
    // file, and 7560014 is used.
    const auto second = files.write(1, 1, "02");
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(21, 0, 0, 139)));  // still hundredth 7560013
    const auto third = files.write(12, 250, "A7");

    ASSERT_TRUE(first.ok && second.ok && third.ok) << first.error.toStdString() << second.error.toStdString();
    EXPECT_EQ(first.path, folder + "SCHANK7560012.TXT");
    EXPECT_EQ(second.path, folder + "SCHANK7560014.TXT");
    EXPECT_EQ(third.path, folder + "SCHANK7560015.TXT");
    EXPECT_EQ(ContentOf(first.path), "0100201\r\n");
    EXPECT_EQ(ContentOf(second.path), "0100102\r\n");
    EXPECT_EQ(ContentOf(third.path), "12250A7\r\n");
    EXPECT_EQ(ContentOf(folder + "SCHANK7560013.TXT"), "0100203\r\n") << "never overwritten";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4) << "no temporary file left";

    // A new day starts from its own hundredths again.
    clock.set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1)));
    // One second after midnight is 1000 ms, which is hundredth 100; the new date drops the
    // previous day's lower bound of 7560015.
    EXPECT_EQ(files.write(1, 1, "01").path, folder + "SCHANK100.TXT");
}

TEST(DispenserFiles, UnwritableFolderIsReported)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(21, 0)));
    DispenserFiles files("/nonexistent/folder/", clock);
    const auto written = files.write(1, 1, "01");
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
}

}  // namespace
