#pragma once
#include <QString>

// An ODBC connection text as it may be logged or shown: the values of PWD and PASSWORD (plain or
// in braces) become "***". A data-source name without secrets comes back unchanged.
QString MaskConnectionSecrets(const QString& connectionText);
