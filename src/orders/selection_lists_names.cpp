/*
 * Names a group's list by its group number written as four zero-padded digits.
 */
#include "orders/selection_lists_names.h"

#include "common/fixed_text.h"

QString GroupListName(qint64 group) { return ZeroPadLong(qint32(group), 4); }
