#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// A printout kept as a file: each line in ANSI with CR LF (character 0 written as "{0}"), then the
// check line "###CRC:" with the CRC-16 of all lines without their line ends, as four hex digits,
// low byte first.
QByteArray PrintArchiveContent(const QStringList& lines);

// The file of "FILE:name": a relative name counts from the program folder (ending in "/"), as the
// suite's programs ran in their own folder; a service runs wherever it is started.
QString ArchiveFilePath(const QString& name, const QString& programFolder);

// Writes the archive in one piece: either the whole file is there or the old one is unchanged.
// Returns the system's error text, empty on success.
QString WritePrintArchive(const QString& path, const QStringList& lines);

// The lines of an archive read back, and whether its check line holds.
struct PrintArchiveLines {
    QList<QByteArray> lines;  // as printed: "{0}" back to character 0
    bool hasCheckLine = false;
    QString storedCheck;      // the four hex digits after "###CRC:"
    QString computedCheck;    // over the lines as stored
    bool checkHolds() const { return hasCheckLine && storedCheck == computedCheck; }
};

// Content whose last line is the check line is an archive; without one, `hasCheckLine` is false
// and `lines` are the content's lines.
PrintArchiveLines SplitPrintArchive(QByteArrayView content);
