/*
 * Writes and reads a test's INI file as raw bytes through QFile, so line ends and encoding pass
 * through unchanged in both directions.
 */
#include "testsupport/ini_text.h"

#include <QFile>
#include <gtest/gtest.h>

void WriteIniText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    // A short write fails the test too, not only a failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QByteArray ReadIniText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
