#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A printout kept as a file: each line in ANSI with CR LF (character 0 written as "{0}"), then the
// check line "###CRC:" with the CRC-16 of all lines without their line ends, as four hex digits,
// low byte first.
QByteArray PrintArchiveContent(const QStringList& lines);

// Writes the archive in one piece: either the whole file is there or the old one is unchanged.
// Returns the system's error text, empty on success.
QString WritePrintArchive(const QString& path, const QStringList& lines);
