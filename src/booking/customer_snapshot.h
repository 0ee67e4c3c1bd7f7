#pragma once
#include <QString>

// The receipt's customer as read at checkout (table kunden); all empty for a sale without one.
struct CustomerSnapshot {
    qint32 kdnr = 0;
    qint32 kdgrp = 0;
    QString cardno;
    QString name1;    // first name and name
    QString name2;
    QString strasse;
    QString plzort;   // postcode and town
};
