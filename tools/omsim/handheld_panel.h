#pragma once
#include <QGroupBox>
#include <QPointer>

class BaseStation;
class DisplayWidget;
class KeypadButtons;
class ListDialog;
class MenuCardKeypad;
class NumpadDialog;
class QLabel;
class QPlainTextEdit;
struct Outcome;

// One handheld in the simulator window: its display, its menu card or keypad, its devices and
// the belt printer's paper. Lists and numpads the gateway opens come up as dialogs.
class HandheldPanel final : public QGroupBox {
    Q_OBJECT
public:
    HandheldPanel(BaseStation& station, qint32 handheld, QWidget* parent = nullptr);

    // Shows the handheld's state anew; `beep` flashes the indicator.
    void refresh(bool beep = false);

private:
    static constexpr int kWidth = 360;

    void report(const Outcome& outcome);
    void openDialogs();

    BaseStation& station_;
    const qint32 handheld_;
    DisplayWidget* display_;
    MenuCardKeypad* menuCard_ = nullptr;
    KeypadButtons* keypad_ = nullptr;
    QLabel* indicator_;
    QLabel* state_;
    QPlainTextEdit* paper_ = nullptr;
    QPointer<ListDialog> listDialog_;
    QString listDialogName_;
    QPointer<NumpadDialog> numpadDialog_;
};
