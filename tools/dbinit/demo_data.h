#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows of one table of the demo restaurant. The loader binds the values, so one data set serves
// every engine: flags are bool, dates QDate, money int cents.
struct DemoTable {
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
};

// The demo restaurant "Gasthaus Zur Linde", tables in loading order.
QList<DemoTable> demoRestaurant();

// Its parts, one file each.
QList<DemoTable> demoMenu();       // groups, articles, side dishes, stock, recipes, learned keys
QList<DemoTable> demoHouse();      // settings, waiters, tables, rooms, receipt texts, printers
QList<DemoTable> demoCustomers();  // customers with cards, ledger account names
