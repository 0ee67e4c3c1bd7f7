/*
 * Builds a two-tab dialog over the database. The first tab shows the stored base-station port in a
 * combo box filled from StationPortEntries and saves the chosen entry. The second tab lists the
 * learned menu-card keys in a read-only grid and deletes the current one. The constructor loads
 * both tabs once; after a successful delete, the grid is reread and the selection stays at the
 * same position. Every result and failure reaches the operator as an OperatorPort message, and the
 * widgets' object names let tests find them.
 */
#include "gateway/station_settings_dialog.h"

#include "gateway/gateway_port_setting.h"
#include "gateway/station_settings.h"
#include "platform/operator_port.h"
#include "tables/menu_card_keys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Column order of keyModel_; the IdColumn item also carries the key's id under Qt::UserRole for
// deleting.
enum KeyColumn { IdColumn, ScancodeColumn, ArtnrColumn, ArtbezColumn, KeyColumnCount };

QPushButton* button(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // Not auto-default, so a focused button does not take the Enter key.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

StationSettingsDialog::StationSettingsDialog(Database& db, const Clock& clock,
                                             OperatorPort& operatorPort, QWidget* parent)
    : QDialog(parent),
      db_(db),
      clock_(clock),
      operator_(operatorPort),
      ports_(new QComboBox(this)),
      keys_(new QTableView(this)),
      keyModel_(new QStandardItemModel(0, KeyColumnCount, this))
{
    // The tests look widgets up by these object names with findChild, so renaming them breaks
    // those lookups.
    setObjectName(QStringLiteral("frmEinstellOrderman"));
    setWindowTitle(QStringLiteral("Einstellungen Orderman"));

    ports_->setObjectName(QStringLiteral("ComboOMan"));
    // The combo index equals the entry index, which save() passes straight to
    // SaveStationPortEntry.
    ports_->addItems(StationPortEntries());
    auto* portPage = new QWidget(this);
    auto* portLayout = new QVBoxLayout(portPage);
    portLayout->addWidget(new QLabel(QStringLiteral("Anschluss der Basisstation (gilt ab dem nächsten Start):"), portPage));
    portLayout->addWidget(ports_);
    portLayout->addStretch();
    auto* save = button(QStringLiteral("cmdSave"), QStringLiteral("Speichern"), portPage);
    portLayout->addWidget(save, 0, Qt::AlignRight);

    keys_->setObjectName(QStringLiteral("dgKeys"));
    keyModel_->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("Scancode"), QStringLiteral("ArtNr"), QStringLiteral("Bezeichnung")});
    keys_->setModel(keyModel_);
    keys_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-row, single selection, so the current index names exactly one key for
    // deleteCurrentKey.
    keys_->setSelectionBehavior(QAbstractItemView::SelectRows);
    keys_->setSelectionMode(QAbstractItemView::SingleSelection);
    keys_->horizontalHeader()->setStretchLastSection(true);
    keys_->verticalHeader()->hide();
    auto* keyPage = new QWidget(this);
    auto* keyLayout = new QVBoxLayout(keyPage);
    keyLayout->addWidget(keys_);
    auto* deleteKey = button(QStringLiteral("cmdDelScancode"), QStringLiteral("Scancode löschen"), keyPage);
    keyLayout->addWidget(deleteKey, 0, Qt::AlignRight);

    auto* tabs = new QTabWidget(this);
    tabs->addTab(portPage, QStringLiteral("Basisstation"));
    tabs->addTab(keyPage, QStringLiteral("Menükarten-Tasten"));
    auto* close = button(QStringLiteral("cmdClose"), QStringLiteral("Schließen"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(520, 380);

    connect(save, &QPushButton::clicked, this, &StationSettingsDialog::save);
    connect(deleteKey, &QPushButton::clicked, this, &StationSettingsDialog::deleteCurrentKey);
    // Close only accepts the dialog; a port chosen but not saved is dropped.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Loading in the constructor means read problems reach the operator before the dialog is
    // shown.
    showStoredPort();
    showLearnedKeys();
}

void StationSettingsDialog::showStoredPort()
{
    const StationPortSetting stored = ReadStationPort(db_);
    // After a failed read the combo box has no selection, so a save is refused instead of writing
    // an entry the operator never picked.
    if (!stored.read.ok()) {
        ports_->setCurrentIndex(-1);
        operator_.message(stored.read.text(), OperatorPort::Icon::Exclamation);
        return;
    }
    const StationPortChoice choice = PortEntryFor(stored.text);
    // An unknown value also gives -1 here, together with the message below.
    ports_->setCurrentIndex(choice.entryIndex);
    if (!choice.problem.isEmpty())
        operator_.message(choice.problem, OperatorPort::Icon::Exclamation);
}

void StationSettingsDialog::showLearnedKeys(int currentRow)
{
    const LearnedKeys learned = MenuCardKeys::ReadAll(db_);
    // On a failed read, the rows already in the grid stay as they were.
    if (!learned.read.ok()) {
        operator_.message(learned.read.text(), OperatorPort::Icon::Exclamation);
        return;
    }
    // After a successful read, the rows are replaced in full, so the grid matches what ReadAll
    // returned.
    keyModel_->removeRows(0, keyModel_->rowCount());
    for (const LearnedKey& key : learned.keys) {
        auto* id = new QStandardItem(QString::number(key.id));
        // The id is kept as data as well as text, so deleting reads it back as a number.
        id->setData(key.id, Qt::UserRole);
        keyModel_->appendRow({id, new QStandardItem(key.scancode), new QStandardItem(key.artnr),
                              new QStandardItem(key.artbez)});
    }
    // Clamps the wanted row to the last row: deleting row 2 of 3 leaves 2 rows and selects row 1.
    // An empty grid gets no current index.
    if (keyModel_->rowCount() > 0)
        keys_->setCurrentIndex(keyModel_->index(qMin(currentRow, keyModel_->rowCount() - 1), IdColumn));
}

void StationSettingsDialog::save()
{
    const Status r = SaveStationPortEntry(db_, clock_, ports_->currentIndex());
    if (r.ok())
        operator_.message(QStringLiteral("Daten gespeichert."), OperatorPort::Icon::Information);
    else
        operator_.message(r.text(), OperatorPort::Icon::Exclamation);
}

void StationSettingsDialog::deleteCurrentKey()
{
    const QModelIndex current = keys_->currentIndex();
    // With no current row, as in an empty grid, nothing happens and no message is shown.
    if (!current.isValid())
        return;
    const qint64 id = keyModel_->item(current.row(), IdColumn)->data(Qt::UserRole).toLongLong();
    const Status r = MenuCardKeys::Delete(db_, id);
    // On failure the grid is not reread, so it still shows the key.
    if (!r.ok()) {
        operator_.message(r.text(), OperatorPort::Icon::Exclamation);
        return;
    }
    showLearnedKeys(current.row());  // the row that took the deleted one's place
}
