#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Print lines are text with printer commands inside. A command byte below 128 is its own character;
// a command byte from 128 up travels as a private-use character (U+F780..U+F7FF), so the character
// conversion for the printer never turns a command byte into another one (a drawer pulse of 250
// would otherwise become the "u" of "ú").

// Command bytes as they go into a line.
QString PrinterCommandText(QByteArrayView bytes);
// The command bytes of a text built by PrinterCommandText (other characters as Latin-1).
QByteArray PrinterCommandBytes(QStringView text);

// A line as the printer gets it: command bytes unchanged, text through the printer character map.
QByteArray PrinterLineBytes(QStringView line);
// A line as an archive stores it: command bytes unchanged, text as ANSI (Windows-1252).
QByteArray ArchiveLineBytes(QStringView line);
