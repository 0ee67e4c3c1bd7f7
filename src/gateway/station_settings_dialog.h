#pragma once

#include <QDialog>

class Clock;
class Database;
class OperatorPort;
class QComboBox;
class QStandardItemModel;
class QTableView;

// "Einstellungen" of the main window's menu: the base station's port, which takes effect at the
// next start, and the learned menu-card keys, of which the operator can delete one so that its next
// press is learned again. The grid is read-only: keys are learned at the handheld.
class StationSettingsDialog : public QDialog {
    Q_OBJECT
public:
    StationSettingsDialog(Database& db, const Clock& clock, OperatorPort& operatorPort,
                          QWidget* parent = nullptr);

private:
    void showStoredPort();
    void showLearnedKeys(int currentRow = 0);
    void save();
    void deleteCurrentKey();

    Database& db_;
    const Clock& clock_;
    OperatorPort& operator_;
    QComboBox* ports_;
    QTableView* keys_;
    QStandardItemModel* keyModel_;
};
