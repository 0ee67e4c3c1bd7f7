#pragma once
#include "platform/database.h"

#include <QString>
#include <QStringList>

// Free-form settings of the suite (`params`: code, value), kept by the tills.
namespace Params {

namespace Column {
inline const QString code = QStringLiteral("code");
inline const QString wert = QStringLiteral("wert");
}  // namespace Column

// Every column above, for the schema check.
const QStringList& Columns();

// The value of setting `code`; empty when the code is not there.
Result<QString> Read(Database& db, const QString& code);

}  // namespace Params
