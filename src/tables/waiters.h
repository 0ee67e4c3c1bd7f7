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

struct WaiterRead {
    Status result;
    std::optional<Waiter> waiter;  // none when there is no such waiter
};

struct WaiterList {
    Status result;
    QList<Waiter> waiters;  // by number
};

WaiterRead Read(Database& db, qint32 kanr);
WaiterList ReadAll(Database& db);

}  // namespace Waiters
