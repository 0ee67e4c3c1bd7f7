/*
 * Fills the setup side of a receipt record. It reads the layout flags and printer from the
 * installation row, puts this till's own printer over them, then reads the header and footer
 * texts, the table and waiter names and the customer's address. Each reader returns the database
 * status. A missing row leaves the defaults or the earlier values in place rather than failing.
 * ReadReceiptNames reads the settings, so it must run after ReadReceiptSettings.
 */
#include "receipt/receipt_setup_reading.h"

#include "platform/database.h"
#include "tables/system_row.h"
#include "tables/waiters.h"

namespace {

Status readSystem(Database& db, ReceiptSettings& s)
{
    using namespace SystemRow::Column;
    Rows rows = SystemRow::Read(db, {slowbon, bonshowartnr, bonshowtitel, bonshowrabatt, bonshowtischname,
                                     bonshowrueck, bonshowzeit, bonshowbed, printbubemerk, bonsumgross, bonvor,
                                     bondruckport, bondrucker, bontyp, a4top, a4left, a4lpp, fremdwaeh, waehkurs,
                                     bonlrand, bonmemlogo, bonmemlogo2, omanuseraumprt});
    // Without a system row every setting keeps its default from ReceiptSettings, and the status is
    // still returned.
    if (rows.next()) {
        s.slowPrinting = rows.flag(slowbon);
        s.showArticleNumbers = rows.flag(bonshowartnr);
        s.showTitle = rows.flag(bonshowtitel);
        s.showDiscount = rows.flag(bonshowrabatt);
        s.showTableName = rows.flag(bonshowtischname);
        s.showGivenAndChange = rows.flag(bonshowrueck);
        s.showTime = rows.flag(bonshowzeit);
        s.showWaiter = rows.flag(bonshowbed);
        s.showRemark = rows.flag(printbubemerk);
        s.bigTotal = rows.flag(bonsumgross);
        s.blankLinesBefore = int(rows.integer(bonvor));
        s.printerPort = rows.text(bondruckport);
        s.printerName = rows.text(bondrucker);
        s.receiptType = int(rows.integer(bontyp));
        s.pageTop = int(rows.integer(a4top));
        s.pageLeft = int(rows.integer(a4left));
        s.linesPerPage = int(rows.integer(a4lpp));
        s.foreignCurrency = rows.text(fremdwaeh);
        s.exchangeRate = rows.number(waehkurs);
        s.leftMargin = int(rows.integer(bonlrand));
        s.storedLogo = rows.flag(bonmemlogo);
        s.storedLogo2 = rows.flag(bonmemlogo2);
        s.roomPrinter = rows.flag(omanuseraumprt);
    }
    return rows.status();
}

// This till's own printer replaces the installation's.
Status readTillPrinter(Database& db, qint32 branch, qint32 till, ReceiptSettings& s)
{
    Rows rows = db.query(QStringLiteral("SELECT slowbon, bondruckport, bondrucker FROM systemhw "
                                        "WHERE filnr = ? AND kasse = ?"),
                         {branch, till});
    // A till without a systemhw row keeps the installation's printer and slowbon, and printerTable
    // stays "system".
    if (rows.next()) {
        s.slowPrinting = rows.flag(QStringLiteral("slowbon"));
        s.printerPort = rows.text(QStringLiteral("bondruckport"));
        s.printerName = rows.text(QStringLiteral("bondrucker"));
        s.printerTable = QStringLiteral("systemhw");
    }
    return rows.status();
}

Status readTexts(Database& db, const QString& kind, QList<ReceiptText>& texts)
{
    Rows rows = db.query(QStringLiteral("SELECT txt, font FROM bontexte WHERE kf = ? ORDER BY pos"), {kind});
    while (rows.next())
        texts << ReceiptText{rows.text(QStringLiteral("txt")).mid(1), int(rows.integer(QStringLiteral("font")))};
    return rows.status();
}

}  // namespace

Status ReadReceiptSettings(Database& db, qint32 branch, qint32 till, ReceiptSettings& settings)
{
    // The till's row is read second so that it overwrites the installation's printer; the other
    // order would lose the till's printer.
    if (Status r = readSystem(db, settings); !r.ok())
        return r;
    return readTillPrinter(db, branch, till, settings);
}

Status ReadReceiptTexts(Database& db, ReceiptRecord& record)
{
    // Kind K holds the header lines and F the footer lines, each in pos order.
    if (Status r = readTexts(db, QStringLiteral("K"), record.headerTexts); !r.ok())
        return r;
    return readTexts(db, QStringLiteral("F"), record.footerTexts);
}

Status ReadReceiptCustomer(Database& db, ReceiptRecord& record)
{
    if (record.kdnr <= 0)
        return Status::success();
    Rows rows = db.query(QStringLiteral("SELECT vname, name, name2, strasse, plz, ort FROM kunden WHERE kdnr = ?"),
                         {record.kdnr});
    // A missing customer row leaves customer empty without an error. trimmed() drops the joining
    // blank when one part is empty, so a missing first name gives just the name.
    if (rows.next())
        record.customer = ReceiptCustomer{
            (rows.text(QStringLiteral("vname")) + u' ' + rows.text(QStringLiteral("name"))).trimmed(),
            rows.text(QStringLiteral("name2")), rows.text(QStringLiteral("strasse")),
            (rows.text(QStringLiteral("plz")) + u' ' + rows.text(QStringLiteral("ort"))).trimmed()};
    return rows.status();
}

Status ReadReceiptNames(Database& db, ReceiptRecord& record)
{
    // The table name is looked up only when it will be shown and the table number is positive; a
    // missing row leaves it empty.
    if (record.settings.showTableName && record.tisch > 0) {
        Rows rows = db.query(QStringLiteral("SELECT name FROM tischnamen WHERE tisch = ?"), {record.tisch});
        if (rows.next())
            record.tableName = rows.text(QStringLiteral("name"));
        if (!rows.ok())
            return rows.status();
    }
    // A waiter name from the receipt header is kept; only an empty one falls back to the waiter
    // table by kanr.
    if (!record.waiterName.isEmpty())
        return Status::success();
    const auto waiter = Waiters::Read(db, record.kanr);
    if (!waiter.ok())
        return waiter.status();
    // No waiter of that number leaves the name empty and still succeeds.
    if (waiter.value())
        record.waiterName = waiter.value()->name;
    return Status::success();
}
