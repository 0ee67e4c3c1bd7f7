#pragma once
#include <QString>

class IniFile;

// Where the gateway and the payment middleware exchange files. The names are fixed by the
// middleware, which is why only one exchange may run at a time.
struct ElPayFiles {
    QString exchangeFolder;  // ends in "/"; empty: card payment is not set up
    QString archiveFolder;   // program folder + "ARCHIV/ELPAY/yyyy/MM/"

    bool enabled() const { return !exchangeFolder.isEmpty(); }
    QString requestFile() const { return exchangeFolder + QStringLiteral("TOELP.TXT"); }
    QString triggerFile() const { return exchangeFolder + QStringLiteral("INFILE.001"); }
    QString responseFile() const { return exchangeFolder + QStringLiteral("OUTFILE.001"); }
    // The trigger is written under this name and renamed, so the middleware never sees half of it.
    QString triggerDraftFile() const { return exchangeFolder + QStringLiteral("INFILE.tmp"); }
};

// Section PFADE, keys ELPAY (the middleware's folder) and ELPAY_INOUT (its exchange folder,
// default ELPAY + "InOut"); both are written back when missing. No folder is guessed: without
// either key card payment stays off.
ElPayFiles ElPaySetup(const IniFile& ini, const QString& cardArchiveFolder);

// The status line at start when card payment is off, or empty when it is on.
QString ElPaySetupProblem(const ElPayFiles& files);
