#pragma once
#include <QByteArray>
#include <QStringView>

// Text as bytes for receipt and kitchen printers that only take code page 858: the printers' own
// table first (umlauts, ß, €; é/ó/ú lose the accent), then every character the code page has at
// its place there, a letter it lacks as its unaccented base letter, and anything else as "?".
QByteArray PrinterCharMap(QStringView text);
