#pragma once
#include <QString>

// The configured database type and the literal forms probed at start-up. The start sequence hands
// them to the Database once; the SQL literal routines read them from there.
struct DbLiteralForms {
    QString dbType;            // as configured: "MS-JET", "ACCESS", "MS-SQL", "PostgreSql", ...
    QString dateFlag = "E";    // "D" when the engine took the day-first probe date '31.12.2000'
    int trueValue = 0;         // how a stored true reads back: 1 or -1; 0 when not probed
};
