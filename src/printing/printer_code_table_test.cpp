/*
 * Tests PrinterCodeTable against a code file set up by the PrintingTest fixture. They cover
 * defaults for missing or empty keys, the parsing of configured byte lists, plain-text tokens
 * taken as written, and the file being left with each token asked for. Two further tests check
 * that the code file sits beside the main configuration and that command bytes pass unchanged
 * through both line encoders.
 */
#include "common/settings.h"
#include "printing/printer_bytes.h"
#include "printing/printer_code_table.h"
#include "printing/printing_fixture_test.h"

#include <QFile>
#include <optional>

namespace {

struct CodeCase {
    const char* token;
    std::optional<QString> configured;  // none: no key in the file
    QByteArray expected;
};

class PrinterCodeTableTest : public PrintingTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PrinterCodeTableTest, ReadsDefaultsAndOverrides)
{
    const CodeCase& c = GetParam();
    const QString token = QString::fromUtf8(c.token);
    // Only cases with a configured value write the key; std::nullopt cases leave it out of the
    // file.
    if (c.configured)
        setCode(token, *c.configured);
    // Compared as bytes through PrinterCommandBytes, which undoes PrinterCommandText.
    EXPECT_EQ(PrinterCommandBytes(codes_.PrinterCode(token)), c.expected);
}

// "-1" is dropped as negative. "PRTLOG" has no default, yet its configured list still comes back
// as bytes, which the test writes as "JA".
INSTANTIATE_TEST_SUITE_P(
    Codes, PrinterCodeTableTest,
    ::testing::Values(
        CodeCase{"CUTTER", std::nullopt, Bytes({29, 86, 49})},
        CodeCase{"CUTTER", QString(), Bytes({29, 86, 49})},  // empty value: the default
        CodeCase{"KÜCHENSUMMER", std::nullopt, Bytes({27, 112, 0, 255, 255})},
        CodeCase{"BELEG_AN", std::nullopt, Bytes({29, 40, 71, 2, 0, 48, 4})},
        CodeCase{"SCHUBLADE_2", std::nullopt, QByteArray()},
        CodeCase{"SCHUBLADE", u"27,112,0,50,50"_qs, Bytes({27, 112, 0, 50, 50})},
        CodeCase{"SCHUBLADE", u"27,112,0,300,50"_qs, Bytes({27, 112, 0, 50})},  // 300 is no byte
        CodeCase{"SCHUBLADE", u"27,,112"_qs, Bytes({27})},                     // stops at the empty field
        CodeCase{"FARBE1", u"-1,27,114,1"_qs, Bytes({27, 114, 1})},
        CodeCase{"DOPPELT_HOCH", u"27,33,abc"_qs, Bytes({27, 33, 0})},  // a field without a number reads 0
        CodeCase{"LOGO", u"28, 112 ,1x,0"_qs, Bytes({28, 112, 1, 0})},   // leading number of each field
        CodeCase{"PRTLOG", u"74,65"_qs, QByteArray("JA")},
        CodeCase{"ZEICHENTABELLE", std::nullopt, Bytes({27, 116, 19})},
        CodeCase{"ZEICHENTABELLE", u"27,116,2"_qs, Bytes({27, 116, 2})}));

struct TextCase {
    const char* token;
    std::optional<QString> configured;
    QString expected;
};

class PrinterSettingTest : public PrintingTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PrinterSettingTest, PlainTextSettingsAreTakenAsWritten)
{
    const TextCase& c = GetParam();
    if (c.configured)
        setCode(QString::fromUtf8(c.token), *c.configured);
    EXPECT_EQ(codes_.PrinterCode(QString::fromUtf8(c.token)), c.expected);
}

// FONTBOLD is a plain-text token, so even the byte list "27,65" comes back as written; HANDSHAKE
// has no default and comes back empty.
INSTANTIATE_TEST_SUITE_P(Settings, PrinterSettingTest,
                         ::testing::Values(TextCase{"BAUD", std::nullopt, u"9600"_qs},
                                           TextCase{"BAUD", u"19200"_qs, u"19200"_qs},
                                           TextCase{"FONTSIZE", std::nullopt, u"10"_qs},
                                           TextCase{"HANDSHAKE", std::nullopt, QString()},
                                           TextCase{"HANDSHAKE", u"NONE"_qs, u"NONE"_qs},
                                           TextCase{"FORCE_EPSON", u"JA"_qs, u"JA"_qs},
                                           TextCase{"FONTBOLD", u"27,65"_qs, u"27,65"_qs}));

using PrinterCodeFileTest = PrintingTest;

TEST_F(PrinterCodeFileTest, EveryTokenAskedForIsLeftInTheFile)
{
    ASSERT_FALSE(QFile::exists(codeFilePath()));  // a missing file gives the defaults
    EXPECT_EQ(PrinterCommandBytes(codes_.PrinterCode(u"CUTTER"_qs)), Bytes({29, 86, 49}));
    // Asked for with no key present, so "SCHUBLADE_ALT=" is left in the file.
    codes_.PrinterCode(u"SCHUBLADE_ALT"_qs);
    setCode(u"BAUD"_qs, u"4800"_qs);
    codes_.PrinterCode(u"BAUD"_qs);

    QFile file(codeFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // CUTTER and SCHUBLADE_ALT were missing and are left empty, BAUD keeps the value set before it
    // was read, and lines end in CRLF.
    EXPECT_EQ(file.readAll(), QByteArray("[CODES]\r\nCUTTER=\r\nSCHUBLADE_ALT=\r\nBAUD=4800\r\n"));
}

TEST(PrinterCodeFile, LivesBesideTheMainConfiguration)
{
    Settings settings;
    settings.iniPath = u"/etc/korvex/WIRTEX.INI"_qs;
    EXPECT_EQ(PrinterCodeFilePath(settings), u"/etc/korvex/KASSEPRTCODES.INI"_qs);
}

TEST(PrinterBytes, CommandBytesSurviveTheCharacterConversion)
{
    // A drawer pulse of 250 is the Latin-1 "ú"; the conversion must not touch it.
    const QString pulse = PrinterCommandText(Bytes({27, 112, 0, 250, 228}));
    const QString line = PrinterCommandText(Bytes({27, 33, 16})) + QStringLiteral("Müller 5,00 €") + pulse;

    // The printer line carries "ü" as 129 and "€" as 213 through the printer character map, the
    // archive line the ANSI 252 and 128. The command bytes, 250 among them, are the same in both.
    EXPECT_EQ(PrinterLineBytes(line),
              Bytes({27, 33, 16}) + "M" + Bytes({129}) + "ller 5,00 " + Bytes({213}) + Bytes({27, 112, 0, 250, 228}));
    EXPECT_EQ(ArchiveLineBytes(line),
              Bytes({27, 33, 16}) + "M" + Bytes({252}) + "ller 5,00 " + Bytes({128}) + Bytes({27, 112, 0, 250, 228}));
    EXPECT_EQ(PrinterCommandBytes(pulse), Bytes({27, 112, 0, 250, 228}));
}

}  // namespace
