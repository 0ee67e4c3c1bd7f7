/*
 * Converts between command bytes and the private-use characters that carry them inside a line.
 * Whole lines are turned into bytes by encoding each run of plain text with a given encoder and
 * putting each command character back as its byte.
 */
#include "printing/printer_bytes.h"

#include "platform/ansi_text.h"
#include "common/printer_char_map.h"

namespace {

constexpr char16_t kHighCommandBase = 0xF700;  // byte b (128..255) travels as U+F700 + b

bool isHighCommand(QChar c) { return c.unicode() >= kHighCommandBase + 128 && c.unicode() <= kHighCommandBase + 255; }

template <typename TextEncoder>
QByteArray lineBytes(QStringView line, TextEncoder encodeText)
{
    QByteArray out;
    out.reserve(line.size());
    qsizetype runStart = 0;
    // Runs up to i == size so the text after the last command is flushed too. For "ab" followed by
    // U+F7FA, the run "ab" is encoded and then byte 250 is appended.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !isHighCommand(line[i]))
            continue;
        out.append(encodeText(line.mid(runStart, i - runStart)));
        if (i < line.size())
            out.append(char(line[i].unicode() - kHighCommandBase));
        runStart = i + 1;
    }
    return out;
}

}  // namespace

QString PrinterCommandText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto byte = quint8(b);
        text.append(QChar(byte < 128 ? char16_t(byte) : char16_t(kHighCommandBase + byte)));
    }
    return text;
}

QByteArray PrinterCommandBytes(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(isHighCommand(c) ? char(c.unicode() - kHighCommandBase) : char(c.unicode() & 0xFF));
    return out;
}

QByteArray PrinterLineBytes(QStringView line) { return lineBytes(line, PrinterCharMap); }

QByteArray ArchiveLineBytes(QStringView line) { return lineBytes(line, ToAnsi); }
