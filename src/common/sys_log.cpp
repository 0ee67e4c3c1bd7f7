/*
 * Writes log rows into table syslog and, for SQL errors, a line into a yearly error file; a
 * failure of either is shown to the operator as a critical message and not returned.
 * WriteSqlErrorLog goes through WriteSysLog first, so the row, the message box and the file all
 * carry the text with apostrophes replaced. The Clock is read on every write, so the row time and
 * the file's year follow it.
 */
#include "common/sys_log.h"

#include "platform/ansi_text.h"
#include "common/sql_literals.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/operator_port.h"

#include <QFile>

namespace {

constexpr int kTxtLength = 100;
constexpr int kNameLength = 30;
const QString kCrLf = QStringLiteral("\r\n");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// A null QString binds as SQL NULL; the suite's programs expect the empty text in these columns.
QString bindableText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

}  // namespace

SystemLog::SystemLog(Database& db, const Clock& clock, OperatorPort& operatorPort,
                     int branch, int till, QString logFolder)
    : db_(db),
      clock_(clock),
      operator_(operatorPort),
      branch_(branch),
      till_(till),
      logFolder_(std::move(logFolder))
{
}

QString SystemLog::WriteSysLog(const QString& typ, const QString& text, const Cashier& cashier)
{
    QString replaced = text;
    replaced.replace(u'\'', u'\u00B4');
    const QDateTime now = clock_.now();
    // txt takes the first 100 characters. Only a longer text also goes whole into memotext, so a
    // text of exactly 100 leaves memotext empty.
    const QString memo = replaced.size() > kTxtLength ? replaced : QString();
    // Only the date-time goes into the SQL text, in the dialect's literal form; everything else is
    // bound, with staid always as empty text.
    const Status r = db_.exec(
        QStringLiteral("INSERT INTO syslog (datumzeit, filnr, kasse, staid, kanr, kaname, typ, "
                       "memotext, txt) VALUES (")
            + SqlDateTime(now.date(), now.time().toString(kTimeFormat), db_.dialect())
            + QStringLiteral(" , ? , ? , ? , ? , ? , ? , ? , ? ) "),
        {branch_, till_, bindableText({}), cashier.kanr, bindableText(cashier.name.left(kNameLength)),
         bindableText(typ), bindableText(memo), bindableText(replaced.left(kTxtLength))});
    if (!r.ok()) {
        operator_.message(QStringLiteral("SysLog-Eintrag fehlgeschlagen.") + kCrLf + replaced + kCrLf
                              + r.text(),
                          OperatorPort::Icon::Critical);
    }
    return replaced;
}

QString SystemLog::WriteSqlErrorLog(const QString& message, const Cashier& cashier, bool quiet)
{
    const QString logged = WriteSysLog(QStringLiteral("F"), message, cashier);
    if (!quiet)
        operator_.message(logged, OperatorPort::Icon::Critical, QStringLiteral("ACHTUNG"));
    appendToErrorFile(logged);
    return logged;
}

void SystemLog::appendToErrorFile(const QString& message)
{
    const QDateTime now = clock_.now();
    // The year has two digits and is zero-padded: 2024 gives SQLERR24.LOG and 2005 gives
    // SQLERR05.LOG.
    const QString fileName = logFolder_ + QStringLiteral("SQLERR")
                             + QStringLiteral("%1").arg(now.date().year() % 100, 2, 10, QChar(u'0'))
                             + QStringLiteral(".LOG");
    const QByteArray line = ToAnsi(now.toString(QStringLiteral("dd.MM.yyyy ")) + now.time().toString(kTimeFormat)
                                   + u' ' + QString::number(till_) + u' ' + message + kCrLf);
    QFile file(fileName);
    // Append creates a missing file but not a missing folder; a short write or a failed flush also
    // counts as failure.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Append)
                         && file.write(line) == line.size() && file.flush();
    if (!written) {
        operator_.message(QStringLiteral("Schreiben in ") + logFolder_ + QStringLiteral(" nicht möglich."),
                          OperatorPort::Icon::Critical);
    }
}
