/*
 * Passes every read on to Rows::value, where the Null defaults and the trimming happen.
 */
#include "common/field_value.h"

QVariant FieldValue(const Rows& rows, const QString& field) { return rows.value(field); }
