/*
 * Runs a table of ELPAY_TIMEOUT lines through ReadElPayTimeout, each in its own temporary
 * WIRTEX.INI. It checks the milliseconds, whether a problem is reported, and that the file stays
 * byte for byte as written.
 */
#include "payment/elpay_timeout.h"

#include "platform/ini_file.h"
#include "testsupport/ini_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ElPayTimeoutSetting, TakesWholeSecondsInItsRangeAndFallsBackTo90WithAProblem)
{
    // An empty line means the key is absent. 10 and 600 are the inclusive bounds; 9 and 601 lie
    // just outside.
    struct Case {
        QByteArray line;
        int ms;
        bool problem;
    } cases[] = {
        {"", 90'000, false},
        {"ELPAY_TIMEOUT=\r\n", 90'000, false},
        {"ELPAY_TIMEOUT=120\r\n", 120'000, false},
        {"ELPAY_TIMEOUT=10\r\n", 10'000, false},
        {"ELPAY_TIMEOUT=600\r\n", 600'000, false},
        {"ELPAY_TIMEOUT=9\r\n", 90'000, true},
        {"ELPAY_TIMEOUT=601\r\n", 90'000, true},
        {"ELPAY_TIMEOUT=0\r\n", 90'000, true},
        {"ELPAY_TIMEOUT=1,5\r\n", 90'000, true},
        {"ELPAY_TIMEOUT=90s\r\n", 90'000, true},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so no case reads another case's file.
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/WIRTEX.INI");
        const QByteArray text = "[PFADE]\r\nELPAY_INOUT=/srv/elpay/InOut\r\n" + c.line;
        WriteIniText(path, text);
        const ElPayTimeout timeout = ReadElPayTimeout(IniFile(path));
        EXPECT_EQ(timeout.ms, c.ms) << c.line.constData();
        EXPECT_EQ(!timeout.problem.isEmpty(), c.problem) << c.line.constData();
        // Only read: an installation that never set it keeps its file as it was.
        EXPECT_EQ(ReadIniText(path), text) << c.line.constData();
    }
}

}  // namespace
