/*
 * Tests ElPaySetup against a WIRTEX.INI written into a temporary folder, in three cases: no keys,
 * ELPAY only, and ELPAY_INOUT only. Each test writes the ini text and reads the setup. It then
 * checks the derived file names, the status line and what ended up in the file.
 */
#include "payment/elpay_files.h"

#include "platform/ini_file.h"
#include "testsupport/ini_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ElPaySetupTest : public ::testing::Test {
protected:
    QString iniPath() const { return dir_.path() + QStringLiteral("/WIRTEX.INI"); }
    // Writes the given ini bytes, then reads the setup with a fixed archive folder, so that
    // archiveFolder can be compared exactly.
    ElPayFiles setup(const QByteArray& ini)
    {
        WriteIniText(iniPath(), ini);
        return ElPaySetup(IniFile(iniPath()), QStringLiteral("/pos/ARCHIV/ELPAY/2026/12/"));
    }
    QTemporaryDir dir_;
};

TEST_F(ElPaySetupTest, WithoutEitherKeyCardPaymentIsOffAndBothKeysAreWrittenBack)
{
    const ElPayFiles files = setup("[PFADE]\r\nEXE=/pos/\r\n");
    EXPECT_FALSE(files.enabled());
    EXPECT_TRUE(ElPaySetupProblem(files).startsWith(QStringLiteral("Kartenzahlung nicht eingerichtet")));
    const QByteArray written = ReadIniText(iniPath());
    EXPECT_TRUE(written.contains("ELPAY=")) << written.toStdString();
    EXPECT_TRUE(written.contains("ELPAY_INOUT="));
}

TEST_F(ElPaySetupTest, TheExchangeFolderDefaultsToInOutUnderTheMiddlewaresFolder)
{
    const ElPayFiles files = setup("[PFADE]\r\nELPAY=/opt/elpay\r\n");
    // "/opt/elpay" gains "/", then "InOut", then the final "/" from asFolder, which gives
    // "/opt/elpay/InOut/".
    EXPECT_EQ(files.exchangeFolder, u"/opt/elpay/InOut/");
    EXPECT_EQ(files.requestFile(), u"/opt/elpay/InOut/TOELP.TXT");
    EXPECT_EQ(files.triggerFile(), u"/opt/elpay/InOut/INFILE.001");
    EXPECT_EQ(files.responseFile(), u"/opt/elpay/InOut/OUTFILE.001");
    EXPECT_EQ(files.archiveFolder, u"/pos/ARCHIV/ELPAY/2026/12/");
    // The derived default lands in the file as well.
    EXPECT_TRUE(ReadIniText(iniPath()).contains("ELPAY_INOUT=/opt/elpay/InOut"));
    // Set up but the folder is not there: off, and the status line names the folder.
    EXPECT_TRUE(ElPaySetupProblem(files).contains(QStringLiteral("/opt/elpay/InOut/")));
}

TEST_F(ElPaySetupTest, AnExchangeFolderAloneIsEnough)
{
    // The temporary folder exists, so with ELPAY_INOUT alone ElPaySetupProblem has nothing to
    // report.
    const ElPayFiles files = setup(QByteArray("[PFADE]\r\nELPAY_INOUT=") + dir_.path().toUtf8() + "\r\n");
    EXPECT_EQ(files.exchangeFolder, dir_.path() + u'/');
    EXPECT_EQ(ElPaySetupProblem(files), QString());
}

}  // namespace
