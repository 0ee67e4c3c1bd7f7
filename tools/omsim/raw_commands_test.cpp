/*
 * Tests the raw-command parser and the belt paper. A receipt job framed as the gateway does it
 * must leave exactly its two text lines and a tear-off on the paper. Reader switches and damaged
 * commands must map to the expected kind and text.
 */
#include "raw_commands.h"

#include "common/printer_char_map.h"

#include <gtest/gtest.h>

namespace {

// Frames text as a printer line: ESC, 175, sub-command 3, a length byte counting the mapped text
// plus CR, then those bytes; 29 dashes give length 30.
QByteArray line(const QString& text)
{
    const QByteArray bytes = PrinterCharMap(text) + '\r';
    return QByteArray("\x1B\xAF\x03", 3) + char(bytes.size()) + bytes;
}

// A receipt as the gateway frames it for the belt printer: start commands, lines in code page
// 858, end commands. The paper shows the lines and a tear-off after the job.
TEST(BeltPaper, ReceiptJobComesOutAsLines)
{
    // Only the two lines and the closing ESC 175 2 reach the paper; ESC 174 is a start, and the
    // 175 sub-commands 1, 0x83 and 0x1B are settings that apply ignores.
    const QByteArray job[] = {
        QByteArray("\x1B\xAE\x00\x02\x00\x00", 6),
        QByteArray("\x1B\xAF\x01\x00", 4),
        QByteArray("\x1B\xAF\x83\x03\x04\x07\x19", 7),
        line(QStringLiteral("Grüße aus der Küche: 3,50 €")),
        line(QString(29, u'-')),
        QByteArray("\x1B\xAF\x1B\x02\x96\x00", 6),
        QByteArray("\x1B\xAF\x02\x00", 4),
    };
    BeltPaper paper;
    for (const QByteArray& command : job)
        paper.apply(ParseRawCommand(command));
    EXPECT_EQ(paper.lines(), (QStringList{QStringLiteral("Grüße aus der Küche: 3,50 €"), QString(29, u'-'),
                                          BeltPaper::tearOff()}));
    EXPECT_EQ(quint8(line(QString(29, u'-'))[3]), 30) << "length byte counts the CR";
}

TEST(RawCommand, ReaderSwitchAndDamagedCommands)
{
    // The third case claims 9 bytes but carries 3, and the fourth ends before its length byte;
    // both still parse as printer lines.
    const struct {
        QByteArray bytes;
        RawCommand::Kind kind;
        QString line;
    } cases[] = {
        {QByteArray("\x1B" "0\x80", 3), RawCommand::ReaderOn, {}},
        {QByteArray("\x1B" "0\x00", 3), RawCommand::ReaderOff, {}},
        {QByteArray("\x1B\xAF\x03\x09" "abc", 7), RawCommand::PrinterLine, QStringLiteral("abc")},  // cut short
        {QByteArray("\x1B\xAF\x03", 3), RawCommand::PrinterLine, QString()},
        {QByteArray("\x1B", 1), RawCommand::Unknown, {}},
        {QByteArray("hello"), RawCommand::Unknown, {}},
    };
    for (const auto& c : cases) {
        const RawCommand command = ParseRawCommand(c.bytes);
        EXPECT_EQ(command.kind, c.kind) << c.bytes.toHex().toStdString();
        EXPECT_EQ(command.line, c.line) << c.bytes.toHex().toStdString();
    }
}

}  // namespace
