#pragma once
#include "handheld.h"
#include "handheld_input.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;
class QTableWidget;

// The dialogs of the simulator window: what the gateway opens on a handheld (a list, a numpad)
// and what the waiter does with the handheld's devices.

struct LogonRequest {
    qint32 handheld = 0;
    HandheldModel model = HandheldModel::Max;
    HandheldDevices devices;
};

std::optional<LogonRequest> AskLogon(QWidget* parent, qint32 suggestedNumber);
std::optional<CardTracks> AskCardSwipe(QWidget* parent);
std::optional<std::pair<qint32, QString>> AskOrdercard(QWidget* parent);  // result code, card number
std::optional<Note> AskNote(QWidget* parent);

// A selection list open on a handheld. Lists that take quantities show a quantity per entry;
// the others take one entry. Closing without a choice reports no entries.
class ListDialog final : public QDialog {
    Q_OBJECT
public:
    ListDialog(qint32 handheld, const QString& name, const ListDefinition* definition, QWidget* parent);

signals:
    void chosen(const QList<ListSelectionEntry>& entries);

private:
    void finishWith(int result);

    QListWidget* single_ = nullptr;
    QTableWidget* quantities_ = nullptr;
};

// A numpad open on a handheld; cancelling sends an empty input.
class NumpadDialog final : public QDialog {
    Q_OBJECT
public:
    NumpadDialog(qint32 handheld, const QString& prompt, QWidget* parent);

signals:
    void entered(const QString& input);

private:
    QLineEdit* input_;
};
