#pragma once
#include <QString>
#include <QStringView>

// Code 39, the barcode of the "#BARCODE:" print lines. A character is nine elements, bar and space
// in turn starting with a bar, three of them wide; characters are parted by a narrow space and the
// symbol is framed by the start/stop character "*".

// The elements of the symbol for `data` framed by "*", character gaps included: 'n' narrow, 'w'
// wide, the first a bar. Letters a-z count as capitals. Empty when `data` holds a character Code 39
// has no bars for (a scanner could not read the data back, so nothing half-right is drawn).
QString Code39Elements(QStringView data);
