// The daily log file is ANSI text like the suite's other logs: a euro in a line is byte 0x80.
#include "startup/status_log.h"

#include "platform/clock.h"
#include "testsupport/ini_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StatusLogFile, LinesAreWrittenInCodePage1252)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("2026/OMAN"));
    const FixedClock clock(QDateTime(QDate(2026, 2, 3), QTime(12, 34, 56)));
    StatusLog log(clock);
    log.setLogFolder(dir.filePath("2026/"));
    log.log(QString::fromUtf8("Trinkgeld 2,50 € – „danke“"), 3);
    EXPECT_EQ(ReadIniText(log.dailyFilePath()), QByteArray("12:34:56 Trinkgeld 2,50 \x80 \x96 \x84" "danke\x93\r\n"));
}
