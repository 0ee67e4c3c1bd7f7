#include "platform/ini_file.h"
#include "testsupport/ini_text.h"

#include <QFile>
#include <sys/stat.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("WIRTEX.INI");
};

TEST_F(IniFileTest, ReadsWithoutRegardToCaseAndTrimsValues)
{
    WriteIniText(path, "; installer's note\r\n[Database]\r\n  typ =  MS-JET  \r\nodd line without equals\r\n[pfade]\r\nEXE=/opt/pos\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.read("DATABASE", "TYP"), "MS-JET");
    EXPECT_EQ(ini.read("PFADE", "exe"), "/opt/pos");
    EXPECT_EQ(ini.read("PFADE", "TYP"), "");  // keys belong to their section
    EXPECT_EQ(ini.read("MISSING", "X"), "");
}

TEST_F(IniFileTest, DuplicateKeysAndSectionsReadAndWriteTheFirst)
{
    WriteIniText(path, "[SETUP]\nKASSNR=4\nKASSNR=9\n[SETUP]\nKASSNR=7\n");
    IniFile ini(path);
    EXPECT_EQ(ini.read("SETUP", "KASSNR"), "4");
    ASSERT_TRUE(ini.write("setup", "kassnr", "5"));
    EXPECT_EQ(ReadIniText(path), "[SETUP]\nkassnr=5\nKASSNR=9\n[SETUP]\nKASSNR=7\n");
}

TEST_F(IniFileTest, WriteKeepsCommentsOddLinesAndLineEnds)
{
    WriteIniText(path, "; keep me\r\n[DATABASE]\r\nTYP=MS-SQL\r\n# odd ===\r\n\r\n[PFADE]\r\nEXE=/x/");  // no final newline
    IniFile ini(path);
    ASSERT_TRUE(ini.write("DATABASE", "USER", "sa"));
    ASSERT_TRUE(ini.write("PFADE", "DATENBANK", "/db"));
    ASSERT_TRUE(ini.write("ORDERMAN", "OMB4", "JA"));
    EXPECT_EQ(ReadIniText(path),
              "; keep me\r\n[DATABASE]\r\nTYP=MS-SQL\r\n# odd ===\r\nUSER=sa\r\n\r\n[PFADE]\r\nEXE=/x/\r\n"
              "DATENBANK=/db\r\n[ORDERMAN]\r\nOMB4=JA\r\n");
}

TEST_F(IniFileTest, ReadIniValueWritesMissingAndEmptyKeysBack)
{
    WriteIniText(path, "[DATABASE]\nTYP=\n");
    IniFile ini(path);
    EXPECT_EQ(ReadIniValue(ini, "DATABASE", "TYP", "MS-SQL"), "MS-SQL");
    EXPECT_EQ(ReadIniValue(ini, "DATABASE", "SERVER", "(local)"), "(local)");
    EXPECT_EQ(ReadIniValue(ini, "DATABASE", "TYP", "other"), "MS-SQL");  // now present
    EXPECT_EQ(ReadIniText(path), "[DATABASE]\nTYP=MS-SQL\nSERVER=(local)\n");
}

TEST_F(IniFileTest, MissingFileIsCreatedOnWriteAndUnwritableFileFails)
{
    IniFile ini(path);
    EXPECT_EQ(ReadIniValue(ini, "SETUP", "KASSNR", "1"), "1");
    EXPECT_EQ(ReadIniText(path), "[SETUP]\r\nKASSNR=1\r\n");
    IniFile nowhere(dir.filePath("no/such/folder/WIRTEX.INI"));
    EXPECT_FALSE(nowhere.write("SETUP", "KASSNR", "1"));
    EXPECT_EQ(ReadIniValue(nowhere, "SETUP", "KASSNR", "1"), "1");
}

TEST_F(IniFileTest, AnsiTextSurvivesARoundTrip)
{
    WriteIniText(path, "[PFADE]\nEXE=/k\xf6rvex/\n");
    IniFile ini(path);
    EXPECT_EQ(ini.read("PFADE", "EXE"), QString::fromUtf8("/körvex/"));
    ASSERT_TRUE(ini.write("PFADE", "LOG", QString::fromUtf8("Grüße")));
    EXPECT_EQ(ReadIniText(path), "[PFADE]\nEXE=/k\xf6rvex/\nLOG=Gr\xfc\xdf" "e\n");
}

}  // namespace

TEST(IniFileWrite, WritingTheSameValueLeavesTheFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KASSEPRTCODES.INI");
    WriteIniText(path, "[CODES]\nCUT=\n");
    // A rewrite replaces the file, so it would get a new inode.
    auto inode = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    IniFile ini(path);
    EXPECT_TRUE(ini.write("CODES", "CUT", ""));
    EXPECT_EQ(ReadIniValue(ini, "CODES", "CUT", ""), "");
    EXPECT_EQ(inode(), before);
    EXPECT_TRUE(ini.write("CODES", "CUT", "27,105"));
    EXPECT_NE(inode(), before);
}
