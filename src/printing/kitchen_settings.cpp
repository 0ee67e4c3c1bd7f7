#include "printing/kitchen_settings.h"

#include "platform/database.h"

namespace {

QString printerColumns()
{
    return QStringLiteral("kuebonport1, kuebonport2, kuebonport3, kuebonport4, "
                          "kuebonprt1, kuebonprt2, kuebonprt3, kuebonprt4");
}

void readPrinters(const Rows& rows, KitchenSettings& s)
{
    for (int i = 0; i < 4; ++i) {
        s.ports[i] = rows.text(QStringLiteral("kuebonport%1").arg(i + 1));
        s.printers[i] = rows.text(QStringLiteral("kuebonprt%1").arg(i + 1));
    }
}

}  // namespace

KitchenSettingsRead ReadKitchenSettings(Database& db, qint32 branch, qint32 till)
{
    KitchenSettingsRead out;
    KitchenSettings& s = out.settings;
    Rows system = db.query(QStringLiteral("SELECT kuebonpreis, kuebonartnr, kuebongast, kuebonnr, kueartbez, "
                                          "kuebongross, bonvor, bonshowtischname, kuebonkellner, kuebonkunde, ")
                           + printerColumns() + QStringLiteral(" FROM system"));
    if (system.next()) {
        s.priceMode = int(system.integer(QStringLiteral("kuebonpreis")));
        s.articleNumberMode = int(system.integer(QStringLiteral("kuebonartnr")));
        s.guestMode = int(system.integer(QStringLiteral("kuebongast")));
        s.showTicketNumber = system.flag(QStringLiteral("kuebonnr"));
        s.kitchenArticleNames = system.flag(QStringLiteral("kueartbez"));
        s.large = system.flag(QStringLiteral("kuebongross"));
        s.feedLines = int(system.integer(QStringLiteral("bonvor")));
        s.showTableName = system.flag(QStringLiteral("bonshowtischname"));
        s.waiterMode = int(system.integer(QStringLiteral("kuebonkellner")));
        s.customerMode = int(system.integer(QStringLiteral("kuebonkunde")));
        readPrinters(system, s);
    }
    if (!system.ok()) {
        out.result = system.status();
        return out;
    }

    Rows tillRow = db.query(QStringLiteral("SELECT ") + printerColumns()
                              + QStringLiteral(", comschankanl FROM systemhw WHERE filnr = ? AND kasse = ?"),
                          {branch, till});
    if (tillRow.next()) {
        readPrinters(tillRow, s);
        s.dispenserPort = int(tillRow.integer(QStringLiteral("comschankanl")));
    }
    out.result = tillRow.status();
    return out;
}

QString KitchenPrinterTarget(const QString& port, const QString& printer)
{
    const QString trimmed = port.trimmed();
    if (trimmed.compare(u"NETZ", Qt::CaseInsensitive) == 0)
        return QStringLiteral("NETZ") + printer.trimmed();
    return trimmed;
}
