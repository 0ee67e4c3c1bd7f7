#pragma once
#include "platform/status.h"

#include <QString>

class Database;

struct ParamValue {
    Status result;
    QString wert;  // empty when the code is not there
};

// GetParam: the value of setting `code` in table `params`.
ParamValue GetParam(Database& db, const QString& code);
