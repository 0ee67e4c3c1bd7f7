#include "startup/configuration_reader.h"

#include "common/number_value.h"
#include "startup/database_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>

namespace {

QString endingInSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The suite's programs ran in their own folder, so a relative path in the settings meant one below
// it; a service runs wherever it is started.
QString fromFolder(const QString& path, const QString& folder)
{
    return QDir::isRelativePath(path) && !path.isEmpty() ? endingInSlash(folder) + path : path;
}

}  // namespace

ConfigurationResult ReadConfiguration(const IniFile& ini, const InstallLocations& where,
                                      const QDateTime& startedAt)
{
    Settings s;
    s.startedAt = startedAt;
    s.iniPath = ini.path();
    s.branchNumber = 1;

    ReadIniValue(ini, "ORDERMAN", "OMB4", "JA");

    const QString kassnr = ReadIniValue(ini, "SETUP", "KASSNR", "1");
    const std::optional<qint32> register_ = NumberValueChecked(kassnr);
    if (!register_ || *register_ == std::numeric_limits<qint32>::min()) {
        return {std::nullopt,
                QStringLiteral("Die Kassennummer KASSNR=%1 in %2 ist zu groß. Das Programm wird beendet.")
                    .arg(kassnr, ini.path()),
                {}};
    }
    s.registerNumber = std::abs(*register_);
    QStringList warnings;
    // A number value reads "Kasse1" as 0, so that till's receipts would be booked as till 0.
    static const QRegularExpression kStartsWithNumber(QStringLiteral("^\\s*[+-]?[0-9]"));
    if (!kassnr.contains(kStartsWithNumber))
        warnings << QStringLiteral("Die Kassennummer KASSNR=%1 in %2 ist keine Zahl; das Programm läuft als Kasse 0.")
                        .arg(kassnr, ini.path());

    s.dbType = ReadIniValue(ini, "DATABASE", "TYP", "MS-SQL");
    s.dbServer = ReadIniValue(ini, "DATABASE", "SERVER", "(local)");
    s.dbUser = ReadIniValue(ini, "DATABASE", "USER", "sa");
    s.dbPassword = ReadIniValue(ini, "DATABASE", "PWD", "");
    s.odbcDsn = ReadIniValue(ini, "DATABASE", "DSN(ODBC)", "");
    const QString databaseFolder = ReadIniValue(ini, "PFADE", "DATENBANK", where.executableFolder);
    ReadIniValue(ini, "DATABASE", "PROVIDER", "");
    ReadIniValue(ini, "DATABASE", "JET-PROVIDER", "4.0");
    const QString exe = ReadIniValue(ini, "PFADE", "EXE", where.executableFolder + u'/');

    // Not written back: the suite's file password is a setting with the suite's value as default.
    s.jetPassword = ini.read("DATABASE", "JET-PWD");
    if (s.jetPassword.isEmpty())
        s.jetPassword = QStringLiteral("qeromt$1987");

    if (const QString meant = KnownDbTypeIgnoringCase(s.dbType); !meant.isEmpty() && meant != s.dbType)
        warnings << QStringLiteral("Der Datenbanktyp TYP=%1 in %2 gilt nur als \"%3\" geschrieben; so wird die "
                                   "eingebettete Datenbankdatei verwendet.")
                        .arg(s.dbType, ini.path(), meant);
    s.literals.dbType = s.dbType;
    s.programFolder = endingInSlash(fromFolder(exe, where.executableFolder));
    s.databaseFile = fromFolder(databaseFolder, s.programFolder) + QStringLiteral("/WIRTEX.MDB");

    const QString year = startedAt.toString(QStringLiteral("yyyy"));
    const QString month = startedAt.toString(QStringLiteral("MM"));
    s.logFolder = s.programFolder + "LOG/" + year + '/';
    s.archiveFolder = s.programFolder + "ARCHIV/";
    s.dataExportFolder = s.programFolder + "ARCHIV/DTA/";
    s.receiptArchiveFolder = s.programFolder + "ARCHIV/BON/" + year + '/' + month + '/';
    s.cardArchiveFolder = s.programFolder + "ARCHIV/ELPAY/" + year + '/' + month + '/';
    s.receiptHeaderTemplate = where.executableFolder + "/REKOPF.RTF";
    s.voucherTemplate = where.executableFolder + "/voucher.RTF";
    // Not written back: an installation that never set it gets the balance on its receipts.
    s.showCustomerBalance = ini.read("SETUP", "KUNDENSALDO").compare(QStringLiteral("NEIN"), Qt::CaseInsensitive) != 0;
    // Not written back: the default follows the configuration folder wherever it is.
    s.receiptKeyFile = ini.read("PFADE", "BELEGSCHLUESSEL");
    if (s.receiptKeyFile.isEmpty())
        s.receiptKeyFile = QFileInfo(ini.path()).absolutePath() + QStringLiteral("/receipt.key");
    s.receiptKeyFile = fromFolder(s.receiptKeyFile, s.programFolder);
    return {std::move(s), {}, warnings};
}
