/*
 * Reads the card payment folders from section PFADE of the ini file and checks them at start.
 * ElPaySetup takes ELPAY and derives the exchange folder as ELPAY plus "InOut", unless ELPAY_INOUT
 * names one. It pairs that folder with the caller's archive folder. ElPaySetupProblem turns the
 * result into a status line, or into an empty text when card payment can run.
 */
#include "payment/elpay_files.h"

#include "platform/ini_file.h"

#include <QDir>

namespace {

const QString kSection = QStringLiteral("PFADE");

// Appends "/" so file names can be joined on directly, e.g. "/opt/elpay" becomes "/opt/elpay/". An
// empty folder stays empty, so "not set up" stays recognisable.
QString asFolder(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

}  // namespace

ElPayFiles ElPaySetup(const IniFile& ini, const QString& cardArchiveFolder)
{
    const QString elpay = asFolder(ReadIniValue(ini, kSection, QStringLiteral("ELPAY"), {}));
    // A default exists only when ELPAY is set. Otherwise it stays empty, so no folder is guessed.
    const QString inOutDefault = elpay.isEmpty() ? QString() : elpay + QStringLiteral("InOut");
    const QString inOut = ReadIniValue(ini, kSection, QStringLiteral("ELPAY_INOUT"), inOutDefault);
    return {asFolder(inOut), cardArchiveFolder};
}

QString ElPaySetupProblem(const ElPayFiles& files)
{
    if (!files.enabled())
        return QStringLiteral("Kartenzahlung nicht eingerichtet: WIRTEX.INI [PFADE] ELPAY / ELPAY_INOUT fehlen");
    // A folder that is set up but absent counts as off too, and the message names that folder.
    if (!QDir(files.exchangeFolder).exists())
        return QStringLiteral("Kartenzahlung nicht eingerichtet: Austauschordner ") + files.exchangeFolder
               + QStringLiteral(" fehlt");
    return {};
}
