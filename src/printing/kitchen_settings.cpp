/*
 * Reads a till's kitchen print settings: the ticket options and the four kitchen printers from the
 * system row, then the till's own printers and dispenser port from its systemhw row. A missing
 * system row keeps the defaults, and a failed system read returns at once with its status. When
 * the till has a systemhw row, its printers replace the system ones. KitchenPrinterTarget turns a
 * port and a printer name into a print target.
 */
#include "printing/kitchen_settings.h"

#include "platform/database.h"
#include "tables/system_row.h"

namespace {

// The four kitchen printers' ports and names; the till's systemhw row has the same columns.
QStringList printerColumns()
{
    QStringList ports, printers;
    for (int printer = 1; printer <= 4; ++printer) {
        ports << SystemRow::KitchenPortColumn(printer);
        printers << SystemRow::KitchenPrinterColumn(printer);
    }
    // Eight names in all, ports 1-4 followed by printers 1-4, each column name given by SystemRow.
    return ports + printers;
}

void readPrinters(const Rows& rows, KitchenSettings& s)
{
    for (int i = 0; i < 4; ++i) {
        s.ports[i] = rows.text(SystemRow::KitchenPortColumn(i + 1));
        s.printers[i] = rows.text(SystemRow::KitchenPrinterColumn(i + 1));
    }
}

}  // namespace

KitchenSettingsRead ReadKitchenSettings(Database& db, qint32 branch, qint32 till)
{
    KitchenSettingsRead out;
    KitchenSettings& s = out.settings;
    using namespace SystemRow::Column;
    Rows system = SystemRow::Read(db, QStringList{kuebonpreis, kuebonartnr, kuebongast, kuebonnr, kueartbez, kuebongross,
                                                  bonvor, bonshowtischname, kuebonkellner, kuebonkunde}
                                          + printerColumns());
    if (system.next()) {
        s.priceMode = int(system.integer(kuebonpreis));
        s.articleNumberMode = int(system.integer(kuebonartnr));
        s.guestMode = int(system.integer(kuebongast));
        s.showTicketNumber = system.flag(kuebonnr);
        s.kitchenArticleNames = system.flag(kueartbez);
        s.large = system.flag(kuebongross);
        s.feedLines = int(system.integer(bonvor));
        s.showTableName = system.flag(bonshowtischname);
        s.waiterMode = int(system.integer(kuebonkellner));
        s.customerMode = int(system.integer(kuebonkunde));
        readPrinters(system, s);
    }
    if (!system.ok()) {
        out.result = system.status();
        return out;
    }

    Rows tillRow = db.query(QStringLiteral("SELECT ") + printerColumns().join(QStringLiteral(", "))
                              + QStringLiteral(", comschankanl FROM systemhw WHERE filnr = ? AND kasse = ?"),
                          {branch, till});
    // Without a systemhw row for this branch and till, the system printers stay, and printersTable
    // and dispenserPort keep their defaults.
    if (tillRow.next()) {
        readPrinters(tillRow, s);
        s.printersTable = QStringLiteral("systemhw");
        s.dispenserPort = int(tillRow.integer(QStringLiteral("comschankanl")));
    }
    out.result = tillRow.status();
    return out;
}

QString KitchenPrinterTarget(const QString& port, const QString& printer)
{
    const QString trimmed = port.trimmed();
    // A port of NETZ, in any case, prints to the named printer: port " netz " with printer "Bar "
    // gives NETZBar. Any other port, for example "COM2 ", gives COM2.
    if (trimmed.compare(u"NETZ", Qt::CaseInsensitive) == 0)
        return QStringLiteral("NETZ") + printer.trimmed();
    return trimmed;
}
