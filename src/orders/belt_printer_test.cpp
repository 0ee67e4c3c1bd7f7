// The belt printer's bytes, exactly: each command one raw string, the length byte counting text
// and CR, the printer's code page, wrapping at 29 characters and no control character in a text.
#include "orders/belt_printer.h"
#include "testsupport/fake_station.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Writes each command as upper-case hex bytes separated by blanks, so a mismatch shows which byte
// differs.
QStringList hex(const QList<QByteArray>& commands)
{
    QStringList out;
    for (const QByteArray& c : commands)
        out << QString::fromLatin1(c.toHex(' ').toUpper());
    return out;
}

struct LineCase {
    const char* name;
    QString text;
    QStringList commands;
};
// Names a failing case by its label instead of printing the whole struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class BeltLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(BeltLine, IsFramedByteByByte) { EXPECT_EQ(hex(BeltPrinter::LineCommands(GetParam().text)), GetParam().commands); }

// Exactly one line of 29 characters: with its CR the length byte is 30, hex 1E, and the line is
// not wrapped.
const QString k29 = QStringLiteral("12345678901234567890123456789");

// The length byte counts the mapped text plus its CR. "A\rB" turns its CR into a blank, so three
// characters plus CR give 04. The 31-character case wraps at its blank into 11 and 19 characters,
// with lengths 0C and 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeltLine,
    ::testing::Values(
        LineCase{"plain", "Bier", {"1B AF 03 05 42 69 65 72 0D"}},
        LineCase{"empty line", "", {"1B AF 03 01 0D"}},
        LineCase{"a full line counts 30 with its CR", k29,
                 {"1B AF 03 1E " + QString::fromLatin1(k29.toLatin1().toHex(' ').toUpper()) + " 0D"}},
        LineCase{"umlaut, sharp s and euro in the printer's code page", QStringLiteral("Käse ß €"),
                 {"1B AF 03 09 4B 84 73 65 20 E1 20 D5 0D"}},
        LineCase{"an ESC or a tab inside a text prints as a blank", QStringLiteral("A\x1B" "B\tC\x7F"),
                 {"1B AF 03 07 41 20 42 20 43 20 0D"}},
        LineCase{"a CR inside a text cannot end the line early", QStringLiteral("A\rB"),
                 {"1B AF 03 04 41 20 42 0D"}},
        LineCase{"longer than a line: wrapped at a blank, one command each", "Zahlung mit Eurocard/Mastercard",
                 {"1B AF 03 0C 5A 61 68 6C 75 6E 67 20 6D 69 74 0D",
                  "1B AF 03 14 45 75 72 6F 63 61 72 64 2F 4D 61 73 74 65 72 63 61 72 64 0D"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character of
        // the label becomes an underscore.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(BeltJob, StartsAndEndsThePrinterAroundItsLinesInOneScreenOfTheHandheld)
{
    FakeStation station;
    // The screen scope puts BeginScreen before handheld 11's job and SendScreen after it. Between
    // them come the five start commands, one text command for "Bier" (length 05: four letters and
    // CR) and the two end commands.
    BeltPrinter::PrintJob(station, 11, {"Bier"});
    EXPECT_EQ(station.calls(), (QStringList{
                                   "BeginScreen(11, 16)",
                                   "SendRaw(1B AE 00 02 00 00)",
                                   "SendRaw(1B AF 01 00)",
                                   "SendRaw(1B AF 09 08 00 00 00 00 00 00 00 00)",
                                   "SendRaw(1B AF 83 03 04 07 19)",
                                   "SendRaw(1B AF 05 0A 00 00 00 00 02 02 01 00 00 00)",
                                   "SendRaw(1B AF 03 05 42 69 65 72 0D)",
                                   "SendRaw(1B AF 1B 02 96 00)",
                                   "SendRaw(1B AF 02 00)",
                                   "SendScreen(11)",
                               }));
}

}  // namespace
