#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// What a handheld does with the raw byte strings of SendRaw: ESC "0" switches the magnetic card
// reader (Chr(128) on, Chr(0) off); ESC 174 / ESC 175 drive the Bluetooth belt printer, whose text
// lines are ESC 175 3, a length byte and the text ended by CR, in printer code page 858.
struct RawCommand {
    enum Kind { ReaderOn, ReaderOff, PrinterStart, PrinterLine, PrinterEnd, PrinterSetting, Unknown };
    Kind kind = Unknown;
    QString line;  // PrinterLine: the text without its CR, decoded from code page 858
};

RawCommand ParseRawCommand(const QByteArray& bytes);

// Code page 858 (the belt printer's) to Unicode.
QString DecodeCodePage858(const QByteArray& bytes);

// The paper that came out of one handheld's belt printer: the lines of every job, newest last,
// with a tear-off line after each finished job. Keeps the last kMaxLines.
class BeltPaper {
public:
    static constexpr int kMaxLines = 1000;
    static QString tearOff() { return QStringLiteral("- - - - - - - - - - - - - - -"); }

    void apply(const RawCommand& command);
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};
