#pragma once
#include "platform/database.h"
#include "platform/status.h"

#include <QList>
#include <QString>
#include <QtGlobal>


// A line of a handheld's order pad (`omanscr`) as sending reads it.
struct PadLine {
    qint64 id = 0;
    qint32 pos = 0;
    QString artnr;
    QString artbez;     // the pad's own texts: what the status line shows of a line not sent
    qint64 menge = 0;   // as stored: another program may have written one out of the pad's range
    QString kueinfo;
    QString belaginfo;
    QString belnrinfo;
};

struct PadLinesRead {
    Status result;
    QList<PadLine> lines;  // in position order
};

PadLinesRead ReadPadLines(Database& db, qint32 handheld);

// Takes one line off the pad, as a write that goes with the position it became.
SqlWrite PadLineRemoval(qint64 id);
