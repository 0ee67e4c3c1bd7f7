#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class StationControl;

// The handheld's Bluetooth belt printer, driven through the station's raw strings: one SendRaw per
// command, a job framed by the start and end commands inside one handheld screen. Nothing comes
// back that a print could wait for.
namespace BeltPrinter {

// Characters on one line of belt paper.
constexpr int kLineWidth = 29;

// The text commands that carry `text`: control characters become blanks (an ESC inside a text
// would be taken as a command), a text longer than a line is wrapped at blanks, and each line is
// ESC 175 3, the length of text and CR, the text in the printer's code page, CR.
QList<QByteArray> LineCommands(const QString& text);

// The whole job: the start commands, `lines` and the end commands, in one screen of `handheld`.
void PrintJob(StationControl& station, qint32 handheld, const QStringList& lines);

}  // namespace BeltPrinter

// Frames one text (wrapped when longer than a line) and sends it; inside a job.
void BeltPrintLine(StationControl& station, const QString& text);
