#include "orders/selection_lists.h"

#include "common/sql_error_line.h"
#include "orders/selection_lists_names.h"
#include "platform/database.h"
#include "platform/operator_port.h"
#include "platform/transaction.h"
#include "tables/articles.h"
#include "tables/params.h"
#include "wire/station_text.h"

#include <QList>
#include <QStringList>

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO omanlisttab ( listname, listindex, artnr, artbez ) VALUES ( ? ,  ? , ? , ? ) ");
const QString kRowSavepoint = QStringLiteral("omlt_row");

constexpr int kSideDishLimit = 254;    // the station's lists end before index 255
constexpr int kGroupNameWidth = 30;    // AGRP keeps 30 characters of the group name
constexpr int kKitchenTextButtons = 9;

// A null QString binds as SQL NULL; the suite's programs expect the empty text.
QString nonNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

struct Entry {
    QString artnr;
    QString text;
};

struct Group {
    qint64 number = 0;
    QString name;
};

// Writes one list after another. An index is used up only by a row that was written, so every
// list in the table is numbered 1, 2, 3 ... without gaps, exactly as the station numbers the
// entries it is sent from this table. Failures are kept for the operator until the transaction
// has ended: a message box must not hold the write lock while it waits for a click.
class ListWriter {
public:
    explicit ListWriter(Database& db) : db_(db) {}

    void startList(const QString& name, const QString& failurePrefix)
    {
        name_ = name;
        failurePrefix_ = failurePrefix;
        nextIndex_ = 1;
        failureShown_ = false;
    }

    int written() const { return nextIndex_ - 1; }

    void add(const Entry& entry)
    {
        const Status r = guarded(kInsert, {name_, nextIndex_, nonNull(entry.artnr), nonNull(StationText(entry.text))});
        if (r.ok()) {
            ++nextIndex_;
            ++report_.rowsWritten;
            return;
        }
        ++report_.rowsFailed;
        if (!failureShown_) {
            failures_ << failurePrefix_ + r.text();
            failureShown_ = true;
        }
    }

    void deleteAll()
    {
        const Status r = guarded(QStringLiteral("DELETE FROM omanlisttab"), {});
        if (!r.ok())
            failures_ << QStringLiteral("del listtab: ") + r.text();
    }

    void addFailure(const QString& text) { failures_ << text; }
    const QStringList& failures() const { return failures_; }
    SelectionListsBuilt& report() { return report_; }

private:
    // A failed statement spoils an open transaction on some engines; the savepoint keeps it.
    Status guarded(const QString& sql, const QVariantList& binds)
    {
        Transaction row(db_, kRowSavepoint);
        const Status r = db_.exec(sql, binds);
        return r.ok() && row.begun().ok() ? row.commit() : r;
    }

    Database& db_;
    QString name_;
    QString failurePrefix_;
    int nextIndex_ = 1;
    bool failureShown_ = false;
    QStringList failures_;
    SelectionListsBuilt report_;
};

// Every result is read whole before the next statement runs: some ODBC drivers allow one open
// result per connection.
QList<Entry> readEntries(Rows rows, const QString& artnrField, const QString& textField, ListWriter& writer)
{
    QList<Entry> entries;
    while (rows.next())
        entries.append({rows.text(artnrField), rows.text(textField)});
    if (!rows.ok()) {
        writer.addFailure(SqlErrorLine(rows.status(), QStringLiteral("omanlisttab")));
        return {};
    }
    return entries;
}

QList<Group> readGroups(Database& db, ListWriter& writer)
{
    QList<Group> groups;
    Rows rows = db.query(QStringLiteral("SELECT artgrp, grpbez FROM artgrp ORDER BY artgrp"));
    while (rows.next())
        groups.append({rows.integer(QStringLiteral("artgrp")), rows.text(QStringLiteral("grpbez"))});
    if (!rows.ok()) {
        writer.addFailure(SqlErrorLine(rows.status(), QStringLiteral("omanlisttab")));
        return {};
    }
    return groups;
}

QString paramsValue(Database& db, const QString& code, ListWriter& writer)
{
    const Result<QString> param = Params::Read(db, code);
    if (!param.ok())
        writer.addFailure(SqlErrorLine(param.status(), QStringLiteral("params")));
    return param.ok() ? *param : QString();
}
const QString kArticlePrefix = QStringLiteral("inst omlt: ");

void writeGroupLists(Database& db, const QList<Group>& groups, ListWriter& writer)
{
    for (const Group& g : groups) {
        const QList<Entry> articles =
            readEntries(Articles::ReadNamesOfGroup(db, g.number), Articles::Column::artnr, Articles::Column::artbez, writer);
        writer.startList(GroupListName(g.number), kArticlePrefix);
        for (const Entry& e : articles)
            writer.add(e);
    }
}

void writeFullList(Database& db, ListWriter& writer)
{
    const QList<Entry> articles =
        readEntries(Articles::ReadNames(db), Articles::Column::artnr, Articles::Column::artbez, writer);
    writer.startList(kFullList, kArticlePrefix);
    for (const Entry& e : articles) {
        if (e.artnr != u"00")  // the open-price article is keyed at the till only
            writer.add(e);
    }
}

void writeGroupChooser(const QList<Group>& groups, ListWriter& writer)
{
    writer.startList(kGroupChooserList, kArticlePrefix);
    for (const Group& g : groups) {
        if (g.number != 0)
            writer.add({QString::number(g.number), g.name.left(kGroupNameWidth)});
    }
}

void writeSideDishes(Database& db, ListWriter& writer)
{
    const QList<Entry> dishes =
        readEntries(db.query(QStringLiteral("SELECT * FROM belaege ORDER BY belbez")), QStringLiteral("belnr"),
                    QStringLiteral("belbez"), writer);
    writer.startList(kSideDishList, QStringLiteral("inst omlt bela: "));
    for (const Entry& e : dishes) {
        if (writer.written() >= kSideDishLimit)
            break;
        writer.add(e);
    }
}

void writeKitchenTexts(Database& db, ListWriter& writer)
{
    QList<Entry> texts;
    for (int i = 1; i <= kKitchenTextButtons; ++i) {
        const QString text = paramsValue(db, QStringLiteral("KUETXTBTN") + QString::number(i), writer);
        if (!text.isEmpty())
            texts.append({QString(), text});
    }
    writer.startList(kKitchenTextList, QStringLiteral("inst omlt kuei: "));
    for (const Entry& e : texts)
        writer.add(e);
}

}  // namespace

SelectionListsBuilt BuildSelectionLists(Database& db, OperatorPort& operatorPort)
{
    ListWriter writer(db);
    Transaction lists(db);
    if (!lists.begun().ok()) {
        // Without the transaction the old table stays: consistent with itself, only not current.
        operatorPort.message(SqlErrorLine(lists.begun(), QStringLiteral("omanlisttab")), OperatorPort::Icon::Critical);
        return writer.report();
    }

    writer.deleteAll();
    const QList<Group> groups = readGroups(db, writer);
    writeGroupLists(db, groups, writer);
    writeFullList(db, writer);
    writeGroupChooser(groups, writer);
    writeSideDishes(db, writer);
    writeKitchenTexts(db, writer);

    const Status committed = lists.commit();
    if (committed.ok()) {
        writer.report().committed = true;
    } else {
        lists.rollback();
        writer.report().rowsWritten = 0;
        writer.addFailure(SqlErrorLine(committed, QStringLiteral("omanlisttab")));
    }
    for (const QString& failure : writer.failures())
        operatorPort.message(failure, OperatorPort::Icon::Critical);
    return writer.report();
}
