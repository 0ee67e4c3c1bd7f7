#pragma once
#include "platform/database.h"

#include <QString>
#include <QVariant>

// The value of a column of the current row, never a database Null: a Null reads as "" for text
// columns, false for booleans, 01.01.1900 for dates and 0 for every other kind; texts lose their
// leading and trailing blanks only.
// Rows does the work; this is the name every module reads columns by.
QVariant FieldValue(const Rows& rows, const QString& field);
