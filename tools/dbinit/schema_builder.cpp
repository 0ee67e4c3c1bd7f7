/*
 * Runs the engine's embedded reference schema script one statement at a time, counting the
 * successful ones in statementsRun when a pointer is given. It stops at the first failure,
 * returning an error that names that statement by its first non-empty line.
 */
#include "schema_builder.h"

#include "schema_script.h"

Status createSchema(Database& db, int* statementsRun)
{
    // The counter is reset first, so it reads 0 even when no script exists for the engine.
    if (statementsRun)
        *statementsRun = 0;
    QString script;
    if (!readSchemaScript(db.dialect().engine(), &script)) {
        return Status::notFound(QStringLiteral("Kein Referenzschema für %1.").arg(engineName(db.dialect().engine())),
                                QStringLiteral("gwoman-dbinit"));
    }
    for (const QString& statement : splitSqlScript(script)) {
        const Status r = db.exec(statement);
        if (!r) {
            return r.withText(QStringLiteral("Anweisung fehlgeschlagen: %1\n%2")
                                          .arg(statementHeadline(statement), r.text()));
        }
        if (statementsRun)
            ++*statementsRun;
    }
    return Status::success();
}
