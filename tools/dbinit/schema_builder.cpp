#include "schema_builder.h"

#include "schema_script.h"

SqlResult createSchema(Database& db, int* statementsRun)
{
    if (statementsRun)
        *statementsRun = 0;
    QString script;
    if (!readSchemaScript(db.dialect().engine(), &script)) {
        return SqlResult::failure(-1, QStringLiteral("Kein Referenzschema für %1.").arg(engineName(db.dialect().engine())),
                                  QStringLiteral("gwoman-dbinit"));
    }
    for (const QString& statement : splitSqlScript(script)) {
        const SqlResult r = db.exec(statement);
        if (!r) {
            return SqlResult::failure(r.errorNumber,
                                      QStringLiteral("Anweisung fehlgeschlagen: %1\n%2")
                                          .arg(statementHeadline(statement), r.errorText),
                                      r.errorSource);
        }
        if (statementsRun)
            ++*statementsRun;
    }
    return SqlResult::success();
}
