#pragma once
#include <QDate>
#include <QString>

class Clock;

// The beverage dispenser takes its orders as files in the program folder: one file per position,
// "SCHANK" + hundredths of a second since midnight + ".TXT", holding one line of the till
// (2 digits), the quantity (3 digits) and the article's dispenser code. Two files of the same
// hundredth take the next free number, so neither overwrites the other, and the numbers of one
// day keep the order in which the files were written.
class DispenserFiles {
public:
    // `folder` ends in "/".
    DispenserFiles(QString folder, const Clock& clock) : folder_(std::move(folder)), clock_(clock) {}

    struct Written {
        bool ok = false;
        QString path;
        QString error;
    };
    Written write(qint32 till, qint32 quantity, const QString& dispenserCode);

    static QString fileName(qint64 hundredths);
    static QString line(qint32 till, qint32 quantity, const QString& dispenserCode);

private:
    QString folder_;
    const Clock& clock_;
    QDate lastDay_;
    qint64 lastNumber_ = -1;
};
