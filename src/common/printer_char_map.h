#pragma once
#include <QByteArray>
#include <QStringView>

// Text as bytes for receipt printers that only take their code page (858): the German umlauts,
// ß and € go to their code-page places, é/ó/ú lose the accent, every other character below 256
// goes out as its Latin-1 byte, and a character with no byte at all becomes "?".
QByteArray PrinterCharMap(QStringView text);
