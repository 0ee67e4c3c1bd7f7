#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

struct BeltPrinting;

// An approved EC payment by direct debit, as the card terminal reported it.
struct EcDebit {
    QString bankCode;   // BLZ
    QString account;
    QString card;       // printed masked, like every card number this program shows
    QString expiry;
    qint32 amount = 0;  // cents
};

// The direct-debit authorisation the guest signs: the shop's lines (`system.bon1`..`bon5`, empty
// ones left out), the moment, the debit and the authorisation text.
QStringList EcSlipLines(const QStringList& shopLines, const QDateTime& at, const EcDebit& debit);

// PrintOManEcKartenBeleg: the authorisation on `handheld`'s belt printer (texts wider than the
// paper wrapped). True when sent. The shop's lines are read fresh; when they cannot be read the
// slip is printed without them and the failure logged, since the guest's signature is what counts.
bool PrintOManEcKartenBeleg(const BeltPrinting& parts, qint32 handheld, const QString& bankCode, const QString& account,
                            const QString& card, const QString& expiry, qint32 amount);
