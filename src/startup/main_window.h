#pragma once
#include <QMainWindow>
#include <functional>

class HandheldRows;
class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class StatusLog;

// The operator's view of the gateway: one row per handheld (number, pad text, waiter choice,
// belt-printer box), the status label, the protocol pane (the status log), the version in the
// status bar and the menu "Programm". The rows are the core's HandheldRows; the window only shows
// them and writes the operator's choices back.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(StatusLog& log, HandheldRows& rows, QWidget* parent = nullptr);

    // A widget of another module at the end of a handheld row (1..8), e.g. its note picture.
    void addRowWidget(int row, QWidget* widget);
    // "Einstellungen" opens what this starts; the entry is disabled until one is set.
    void setSettingsOpener(std::function<void()> open);
    // Asked before the window closes: call `closeNow` when it may close (at once, or after the
    // handler that is running). Without a gate the window closes at once.
    void setCloseGate(std::function<void(std::function<void()> closeNow)> gate) { closeGate_ = std::move(gate); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct RowWidgets {
        QLabel* number;
        QLabel* pad;
        QComboBox* waiter;
        QCheckBox* beltPrinter;
    };

    QWidget* buildRows();
    void showRow(int number);
    void showWaiterChoices();
    void showPane(const QString& pane);

    HandheldRows& rows_;
    QList<RowWidgets> rowWidgets_;
    QGridLayout* rowGrid_ = nullptr;
    QLabel* status_;
    QPlainTextEdit* protocol_;
    QAction* settings_;
    std::function<void()> openSettings_;
    std::function<void(std::function<void()>)> closeGate_;
    bool closeApproved_ = false;
    bool askingGate_ = false;
};
