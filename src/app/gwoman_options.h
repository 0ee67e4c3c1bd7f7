#pragma once
#include <QString>
#include <QStringList>

// How gwoman was asked to run.
struct GwomanOptions {
    bool headless = false;
    bool check = false;
    bool help = false;
    bool version = false;
    QString error;  // a mistake on the command line; empty when there is none
};

// arguments[0] is the program.
GwomanOptions ParseGwomanOptions(const QStringList& arguments);

QString GwomanUsage();
