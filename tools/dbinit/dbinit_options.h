#pragma once
#include "platform/database.h"

#include <QProcessEnvironment>
#include <QStringList>

// What gwoman-dbinit was asked to do.
struct DbInitOptions {
    ConnectionSpec connection;
    bool demo = false;
    QString menuCardFile;  // --menu-card: where to write the demo's oman.bly; empty: not asked
    bool help = false;
};

struct DbInitArguments {
    bool ok = false;
    QString error;  // German, for the user; never contains the password
    DbInitOptions options;
};

// Reads the command line (arguments[0] is the program). The password comes from the environment
// variable named by --password-env, so it never shows in the process list.
DbInitArguments parseDbInitArguments(const QStringList& arguments, const QProcessEnvironment& environment);

QString dbInitUsage();
