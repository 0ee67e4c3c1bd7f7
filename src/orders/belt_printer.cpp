#include "orders/belt_printer.h"

#include "common/printer_char_map.h"
#include "common/word_wrap.h"
#include "wire/screen_scope.h"

namespace {

constexpr quint8 kEsc = 27;
constexpr quint8 kPrinter = 175;  // the belt printer's commands after ESC (174: the start of a job)
constexpr quint8 kTextLine = 3;
constexpr char kCr = 13;

QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray out;
    for (quint8 v : values)
        out.append(char(v));
    return out;
}

// The printer's set-up at the start of every job, in this order.
QList<QByteArray> startCommands()
{
    return {bytes({kEsc, 174, 0, 2, 0, 0}), bytes({kEsc, kPrinter, 1, 0}), bytes({kEsc, kPrinter, 9, 8, 0, 0, 0, 0, 0, 0, 0, 0}),
            bytes({kEsc, kPrinter, 131, 3, 4, 7, 25}), bytes({kEsc, kPrinter, 5, 10, 0, 0, 0, 0, 2, 2, 1, 0, 0, 0})};
}

// The commands that close a job: the paper is fed out and the job ends.
QList<QByteArray> endCommands() { return {bytes({kEsc, kPrinter, 27, 2, 150, 0}), bytes({kEsc, kPrinter, 2, 0})}; }

QString withoutControlCharacters(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

}  // namespace

QList<QByteArray> BeltPrinter::LineCommands(const QString& text)
{
    QList<QByteArray> commands;
    for (const QString& line : WrapWords(withoutControlCharacters(text), kLineWidth)) {
        const QByteArray printed = PrinterCharMap(line) + kCr;
        commands << bytes({kEsc, kPrinter, kTextLine, quint8(printed.size())}) + printed;
    }
    return commands;
}

void BeltPrinter::PrintJob(StationControl& station, qint32 handheld, const QStringList& lines)
{
    ScreenScope screen(station, handheld);
    for (const QByteArray& command : startCommands())
        station.SendRaw(command);
    for (const QString& line : lines)
        BeltPrintLine(station, line);
    for (const QByteArray& command : endCommands())
        station.SendRaw(command);
}

void BeltPrintLine(StationControl& station, const QString& text)
{
    for (const QByteArray& command : BeltPrinter::LineCommands(text))
        station.SendRaw(command);
}
