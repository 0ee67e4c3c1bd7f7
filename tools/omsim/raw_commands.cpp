/*
 * Parses SendRaw byte strings into RawCommand and keeps the belt printer's paper. ParseRawCommand
 * checks for ESC and then the command byte: "0" switches the card reader, 174 starts a print job,
 * and 175 with a sub-command byte carries a line (3), an end (2) or a setting (anything else).
 * Anything else is Unknown. BeltPaper::apply changes the paper only for lines and ends, and keeps
 * the newest kMaxLines.
 */
#include "raw_commands.h"

#include <array>

namespace {

constexpr char kEsc = 27;

// Upper half of code page 858 (code page 850 with the euro sign at 0xD5).
constexpr std::array<char16_t, 128> kUpperHalf = {
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
    u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'ø', u'£', u'Ø', u'×', u'ƒ',
    u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'®', u'¬', u'½', u'¼', u'¡', u'«', u'»',
    u'░', u'▒', u'▓', u'│', u'┤', u'Á', u'Â', u'À', u'©', u'╣', u'║', u'╗', u'╝', u'¢', u'¥', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'ã', u'Ã', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'¤',
    u'ð', u'Ð', u'Ê', u'Ë', u'È', u'€', u'Í', u'Î', u'Ï', u'┘', u'┌', u'█', u'▄', u'¦', u'Ì', u'▀',
    u'Ó', u'ß', u'Ô', u'Ò', u'õ', u'Õ', u'µ', u'þ', u'Þ', u'Ú', u'Û', u'Ù', u'ý', u'Ý', u'¯', u'´',
    u'\u00AD', u'±', u'‗', u'¾', u'¶', u'§', u'÷', u'¸', u'°', u'¨', u'·', u'¹', u'³', u'²', u'■', u'\u00A0',
};

// Returns 0 past the end, so a cut-short command reads zeros instead of running off the array.
quint8 at(const QByteArray& bytes, qsizetype i)
{
    return i < bytes.size() ? quint8(bytes[i]) : 0;
}

}  // namespace

QString DecodeCodePage858(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const quint8 b = quint8(c);
        // Bytes below 128 keep their value; the others index the table by b - 128.
        text.append(b < 128 ? QChar(b) : QChar(kUpperHalf[b - 128]));
    }
    return text;
}

RawCommand ParseRawCommand(const QByteArray& bytes)
{
    if (bytes.size() < 2 || bytes[0] != kEsc)
        return {};
    const quint8 command = at(bytes, 1);
    if (command == '0' && bytes.size() >= 3)
        return {at(bytes, 2) == 0 ? RawCommand::ReaderOff : RawCommand::ReaderOn, {}};
    if (command == 174)
        return {RawCommand::PrinterStart, {}};
    if (command != 175 || bytes.size() < 3)
        return {};
    const quint8 sub = at(bytes, 2);
    if (sub == 3) {
        // The length byte counts text and CR; a short string keeps what is there.
        QByteArray text = bytes.mid(4, at(bytes, 3));
        if (text.endsWith('\r'))
            text.chop(1);
        return {RawCommand::PrinterLine, DecodeCodePage858(text)};
    }
    if (sub == 2)
        return {RawCommand::PrinterEnd, {}};
    // Every other 175 sub-command counts as a setting and leaves the paper alone.
    return {RawCommand::PrinterSetting, {}};
}

void BeltPaper::apply(const RawCommand& command)
{
    if (command.kind == RawCommand::PrinterLine)
        lines_.append(command.line);
    else if (command.kind == RawCommand::PrinterEnd)
        lines_.append(tearOff());
    else
        return;
    // The oldest lines go first: at 1001 lines, one is removed from the front.
    if (lines_.size() > kMaxLines)
        lines_.remove(0, lines_.size() - kMaxLines);
}
