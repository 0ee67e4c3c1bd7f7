#include "common/sql_error_line.h"

QString SqlErrorLine(const Status& failure, const QString& purpose)
{
    if (purpose.isEmpty())
        return SqlErrorLine(failure);
    return SqlErrorLine(failure, purpose);
}
