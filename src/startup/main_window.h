#pragma once
#include <QMainWindow>

class QLabel;
class QPlainTextEdit;
class StatusLog;

// The operator's view of the gateway: status label, the protocol pane (the status log), the
// version in the status bar and the menu "Programm".
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(StatusLog& log, QWidget* parent = nullptr);

    void setStatusText(const QString& text);

private:
    QLabel* status_;
    QPlainTextEdit* protocol_;
};
