#pragma once
#include <QByteArray>
#include <QStringView>

// Text as the suite's Windows programs store it: one byte per character in the Western code page
// 1252 (Latin-1 plus €, „, … and friends in 0x80..0x9F). A character the code page lacks becomes "?".
QByteArray ToAnsi(QStringView text);
