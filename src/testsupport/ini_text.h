#pragma once
#include <QByteArray>
#include <QString>

// A test's INI file as raw bytes: written as an installer or the suite left it, and read back to
// see exactly what the program wrote (line ends, case, order, untouched lines).

// Replaces the file's content; a file that cannot be written fails the test.
void WriteIniText(const QString& path, const QByteArray& text);
// The file's content; empty when it cannot be read.
QByteArray ReadIniText(const QString& path);
