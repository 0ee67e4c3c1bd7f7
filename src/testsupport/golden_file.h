#pragma once
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

// `actual` against the golden file at `path`; with GW_UPDATE_GOLDEN=1 it is written there instead
// and the test is skipped, for a deliberate change of a printout.
inline void ExpectGoldenFile(const QString& path, const QString& actual)
{
    QFile golden(path);
    if (qEnvironmentVariable("GW_UPDATE_GOLDEN") == "1") {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        golden.write(actual.toUtf8());
        GTEST_SKIP() << "golden file written: " << path.toStdString();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}
