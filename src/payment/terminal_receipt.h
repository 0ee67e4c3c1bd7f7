#pragma once
#include <QString>
#include <QStringList>

class ElPayResponse;

// The terminal's receipt from the response's "Druckzeile1" … "Druckzeile120" ("01" … "09" too):
// "S;" ends a slip with five blank lines and `cutCode`, a one- or two-character prefix before ";"
// is dropped, an empty line prints as one blank, and the eighth empty line in a row ends it.
QStringList TerminalReceiptLines(const ElPayResponse& response, const QString& cutCode);
