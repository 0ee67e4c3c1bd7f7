#pragma once

#include <QString>

class Clock;
class Database;
class OperatorPort;

// The cashier the log rows are written for: the waiter who last started a checkout.
struct Cashier {
    int kanr = 0;
    QString name;
};

// The two logs: rows of table syslog, shared with the suite's other programs, and the yearly
// SQL error file SQLERRyy.LOG in the log folder. Neither reports failure to the caller: a failure
// is shown to the operator and the work goes on. Texts must not carry secrets.
class SystemLog {
public:
    // `logFolder` is the folder fixed at start-up, ending in "/".
    SystemLog(Database& db, const Clock& clock, OperatorPort& operatorPort, int branch, int till, QString logFolder);

    // One syslog row of type `typ` ("I", "F", "P"). Apostrophes in `text` become "´", as the
    // suite's programs show them; the replaced text is returned for the caller's further use.
    QString WriteSysLog(const QString& typ, const QString& text, const Cashier& cashier);

    // A failed statement: a syslog row of type "F", a message box titled "ACHTUNG" unless `quiet`,
    // and a line in the error file. Returns the message as logged (apostrophes replaced).
    QString WriteSqlErrorLog(const QString& message, const Cashier& cashier, bool quiet = false);

private:
    void appendToErrorFile(const QString& message);

    Database& db_;
    const Clock& clock_;
    OperatorPort& operator_;
    int branch_;
    int till_;
    QString logFolder_;
};
