// gwoman-dbinit: creates the reference schema and, on request, the demo restaurant.
#include "dbinit_options.h"
#include "demo_loader.h"
#include "demo_menu_card.h"
#include "schema_builder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Argument errors exit with 2 and print the usage; help exits with 0.
    const DbInitArguments args = parseDbInitArguments(app.arguments(), QProcessEnvironment::systemEnvironment());
    if (!args.ok) {
        err << args.error << "\n\n" << dbInitUsage();
        return 2;
    }
    if (args.options.help) {
        out << dbInitUsage();
        return 0;
    }

    // The menu-card file is written before any database work. When no connection was named, the
    // run ends there with success.
    if (!args.options.menuCardFile.isEmpty()) {
        const QString error = writeDemoMenuCardFile(args.options.menuCardFile);
        if (!error.isEmpty()) {
            err << error << "\n";
            return 1;
        }
        out << "Menükarte geschrieben: " << args.options.menuCardFile << "\n";
        if (args.options.connection.target.isEmpty())
            return 0;
    }

    Database db;
    Status r = db.open(args.options.connection);
    if (!r) {
        err << "Die Datenbank konnte nicht geöffnet werden: " << r.text() << "\n";
        return 1;
    }
    int statements = 0;
    // createSchema reports how many statements it ran, and that count is printed in the
    // confirmation line.
    r = createSchema(db, &statements);
    if (!r) {
        err << r.text() << "\n";
        return 1;
    }
    out << "Schema angelegt (" << statements << " Anweisungen, " << engineName(db.dialect().engine()) << ").\n";
    // Demo data is loaded only after the schema was created, into the same open connection. Any
    // failure ends with exit code 1.
    if (args.options.demo) {
        int rows = 0;
        r = loadDemoData(db, &rows);
        if (!r) {
            err << r.text() << "\n";
            return 1;
        }
        out << "Demodaten geladen (" << rows << " Zeilen).\n";
    }
    return 0;
}
