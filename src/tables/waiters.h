#pragma once
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The waiters (`kassi`), kept by the tills.
namespace Waiters {

namespace Column {
inline const QString kanr = QStringLiteral("kanr");
inline const QString name = QStringLiteral("name");
}  // namespace Column

// Every column above, for the schema check.
const QStringList& Columns();

struct Waiter {
    qint64 kanr = 0;
    QString name;
};

// None when there is no such waiter.
Result<std::optional<Waiter>> Read(Database& db, qint32 kanr);
// By number.
Result<QList<Waiter>> ReadAll(Database& db);

}  // namespace Waiters
