#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

// Text as the suite's Windows programs store it: one byte per character in the Western code page
// 1252 (Latin-1 plus €, „, … and friends in 0x80..0x9F). A character the code page lacks becomes "?".
QByteArray ToAnsi(QStringView text);
// The other way; a byte the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keeps its
// Latin-1 meaning, as Windows reads it.
QString FromAnsi(QByteArrayView bytes);
