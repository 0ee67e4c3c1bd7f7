#include "startup/configuration_reader.h"

#include "common/number_value.h"

#include <QFileInfo>

#include <cstdlib>

namespace {

QString endingInSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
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
                    .arg(kassnr, ini.path())};
    }
    s.registerNumber = std::abs(*register_);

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

    s.literals.dbType = s.dbType;
    s.databaseFile = databaseFolder + QStringLiteral("/WIRTEX.MDB");
    s.programFolder = endingInSlash(exe);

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
    return {std::move(s), {}};
}
