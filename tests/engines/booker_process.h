#pragma once
// Starting the receipt-booker (tests/engines/receipt_booker.cpp) against a test database.
#include "platform/database.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <vector>

// The receipt key the booker signs with, so that the tests can check its signatures.
inline QByteArray BookerKeyBytes() { return QByteArray(32, '\x5A'); }

inline QStringList BookerArguments(const ConnectionSpec& connectionSpec, int count, int tisch, int till, bool prepare = false)
{
    QStringList args{connectionSpec.engine == DbEngine::Sqlite ? "--sqlite" : "--odbc", connectionSpec.target,  "--count",
                     QString::number(count), "--table", QString::number(tisch), "--till", QString::number(till)};
    if (prepare)
        args << "--prepare";
    return args;
}

// The receipt numbers a booker printed, one a line.
inline std::vector<int> PrintedReceipts(QProcess& booker)
{
    std::vector<int> numbers;
    for (const QByteArray& line : booker.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            numbers.push_back(line.toInt());
    return numbers;
}
