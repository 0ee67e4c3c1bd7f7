/*
 * Decides which bound values go to the engine as SQL Null: an invalid or null variant, or a held
 * text, byte array, date or time that is itself null, or a date-time that is not valid.
 */
#include "platform/kept_statement.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

bool BindsAsNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(value.constData())->isValid();
    case QMetaType::QDate: return static_cast<const QDate*>(value.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime*>(value.constData())->isNull();
    default: return false;
    }
}
