#pragma once
#include "platform/sql_result.h"

#include <QString>

class Database;

struct ParamValue {
    SqlResult result;
    QString wert;  // empty when the code is not there
};

// GetParam: the value of setting `code` in table `params`.
ParamValue GetParam(Database& db, const QString& code);
