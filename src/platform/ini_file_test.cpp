/*
 * Checks IniFile and ReadIniValue against files written byte for byte with WriteIniText and read
 * back with ReadIniText. It covers case-blind lookup and trimming, first-match rules for
 * duplicates, and writes that change one line and keep line ends. It also covers defaults written
 * back, file creation and write failure, code page 1252, byte-order mark and quote handling, file
 * modes, and the unchanged-file shortcut. Each TEST_F gets a fresh temporary directory from the
 * fixture, so no two tests share a file.
 */
#include "platform/ini_file.h"
#include "testsupport/ini_text.h"

#include <QFile>
#include <sys/stat.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Declared before path, so the directory exists when path's initializer asks it for a file
    // name; the directory and its contents go away with the fixture.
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
    // The write targets the first KASSNR of the first [SETUP] and stores the key name as the
    // caller spelled it, hence the lower-case kassnr in the expected text.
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
    // USER goes after the last non-blank line of [DATABASE], which is the comment, so the blank
    // line stays before [PFADE]. The unterminated EXE line first gets the CRLF copied from the
    // file's first line, then DATENBANK follows, and the unknown section is appended at the end.
    EXPECT_EQ(ReadIniText(path),
              "; keep me\r\n[DATABASE]\r\nTYP=MS-SQL\r\n# odd ===\r\nUSER=sa\r\n\r\n[PFADE]\r\nEXE=/x/\r\n"
              "DATENBANK=/db\r\n[ORDERMAN]\r\nOMB4=JA\r\n");
}

TEST_F(IniFileTest, ReadIniValueWritesMissingAndEmptyKeysBack)
{
    WriteIniText(path, "[DATABASE]\nTYP=\n");
    IniFile ini(path);
    // TYP is present but empty, so the default is returned and written over it; SERVER is missing
    // and is added after TYP with the file's own LF ending.
    EXPECT_EQ(ReadIniValue(ini, "DATABASE", "TYP", "MS-SQL"), "MS-SQL");
    EXPECT_EQ(ReadIniValue(ini, "DATABASE", "SERVER", "(local)"), "(local)");
    EXPECT_EQ(ReadIniValue(ini, "DATABASE", "TYP", "other"), "MS-SQL");  // now present
    EXPECT_EQ(ReadIniText(path), "[DATABASE]\nTYP=MS-SQL\nSERVER=(local)\n");
}

TEST_F(IniFileTest, MissingFileIsCreatedOnWriteAndUnwritableFileFails)
{
    IniFile ini(path);
    EXPECT_EQ(ReadIniValue(ini, "SETUP", "KASSNR", "1"), "1");
    // With no file there is no first line to copy an ending from, so the new section and key use
    // CRLF.
    EXPECT_EQ(ReadIniText(path), "[SETUP]\r\nKASSNR=1\r\n");
    IniFile nowhere(dir.filePath("no/such/folder/WIRTEX.INI"));
    // The folder does not exist, so the write fails; ReadIniValue ignores that failure and still
    // returns the default.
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

// What a stored value reads as, and how a value written next to it is stored: code page 1252
// (the euro is 0x80, not Latin-1's control character), UTF-8 behind a byte-order mark, and
// quotation marks around a whole value.
TEST_F(IniFileTest, CodePageByteOrderMarkAndQuotes)
{
    struct Case {
        const char* name;
        QByteArray stored;      // the file before
        const char* readAs;     // [SETUP] TEXT, as UTF-8
        const char* written;    // written as [SETUP] NEU, as UTF-8
        QByteArray after;       // the file after
    };
    const Case cases[] = {
        {"cp1252", "[SETUP]\nTEXT=5 \x80 \x84ok\x93\n", "5 € „ok“", "€", "[SETUP]\nTEXT=5 \x80 \x84ok\x93\nNEU=\x80\n"},
        {"undefined byte keeps its Latin-1 meaning", "[SETUP]\nTEXT=\x81\n", "\u0081", "x", "[SETUP]\nTEXT=\x81\nNEU=x\n"},
        {"utf-8 with mark", "\xEF\xBB\xBF[SETUP]\nTEXT=5 \xE2\x82\xAC\n", "5 €", "Grüße",
         "\xEF\xBB\xBF[SETUP]\nTEXT=5 \xE2\x82\xAC\nNEU=Gr\xC3\xBC\xC3\x9F" "e\n"},
        {"double quotes", "[SETUP]\nTEXT= \" a b \" \n", " a b ", "y", "[SETUP]\nTEXT= \" a b \" \nNEU=y\n"},
        {"single quotes", "[SETUP]\nTEXT='x'\n", "x", "y", "[SETUP]\nTEXT='x'\nNEU=y\n"},
        {"unmatched quotes stay", "[SETUP]\nTEXT=\"x'\n", "\"x'", "y", "[SETUP]\nTEXT=\"x'\nNEU=y\n"},
        {"a lone quote stays", "[SETUP]\nTEXT=\"\n", "\"", "y", "[SETUP]\nTEXT=\"\nNEU=y\n"},
    };
    // Each case rewrites the file and builds a new IniFile, so no case sees another's bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIniText(path, c.stored);
        IniFile ini(path);
        EXPECT_EQ(ini.read("SETUP", "TEXT"), QString::fromUtf8(c.readAs));
        ASSERT_TRUE(ini.write("SETUP", "NEU", QString::fromUtf8(c.written)));
        EXPECT_EQ(ReadIniText(path), c.after);
    }
}

}  // namespace

// WIRTEX.INI holds the database password. Whatever the process's umask, a file the gateway makes
// is not readable by others; a file its installer made keeps the installer's modes.
TEST_F(IniFileTest, CreatedFileIsNotForOthersAndAnExistingOneKeepsItsModes)
{
    auto mode = [](const QString& file) {
        struct stat st {};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st.st_mode & 07777;
    };
    // With the umask cleared, the created file's mode comes only from the permissions the write
    // sets, and the installed file's mode from the explicit setPermissions call.
    const mode_t before = ::umask(0);
    EXPECT_TRUE(IniFile(path).write("DATABASE", "PWD", "geheim"));
    const QString installed = dir.filePath("installed.ini");
    WriteIniText(installed, "[SETUP]\r\n");
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_TRUE(IniFile(installed).write("SETUP", "KASSNR", "1"));
    ::umask(before);

    // 0660 means owner and group may read and write, and others get nothing.
    EXPECT_EQ(mode(path), 0660u);
    EXPECT_EQ(mode(installed), 0644u);
}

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
    // The same empty value returns before any rewrite. ReadIniValue with an empty default finds
    // the key present and writes nothing either, so the inode stays the same.
    EXPECT_TRUE(ini.write("CODES", "CUT", ""));
    EXPECT_EQ(ReadIniValue(ini, "CODES", "CUT", ""), "");
    EXPECT_EQ(inode(), before);
    EXPECT_TRUE(ini.write("CODES", "CUT", "27,105"));
    EXPECT_NE(inode(), before);
}
