#pragma once
#include "platform/operator_port.h"
#include "printing/print_engine.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The print window: while a printout runs, the operator sees the engine's status ("Belegdruck
// Zeile 3 von 39. Bitte warten...") over a progress bar across the lines, with the busy cursor; the
// window is application-modal, so the operator waits for the printer as the producer does.
//
// It stands between the engine and the program's operator port: build the engine with this window
// as its operator port (progress lands here, messages, questions and inputs pass on to `outer`) and
// hand producers a ModalPrintEngine, which opens the window around each printout. Headless, the
// engine gets the headless operator port instead and its progress goes to the status log.
class PrintProgressWindow final : public QDialog, public OperatorPort {
    Q_OBJECT
public:
    explicit PrintProgressWindow(OperatorPort& outer, QWidget* parent = nullptr);

    // A printout of lines 0..lastIndex begins / has ended.
    void begin(int lastIndex);
    void end();

    void message(const QString& text, Icon icon, const QString& title = {}) override;
    bool ask(const QString& key, const QString& text, Icon icon, const QString& title = {}) override;
    QString input(const QString& key, const QString& prompt, const QString& title,
                  const QString& defaultValue) override;
    // Shows the status; a "Belegdruck Zeile i ..." text moves the bar to line i.
    void progress(const QString& text) override;

    QString statusText() const;
    int progressValue() const;
    int progressMaximum() const;

private:
    OperatorPort& outer_;
    QLabel* status_;
    QProgressBar* bar_;
};

// The print engine as producers get it with windows: the print window is open while `engine`
// prints. A printout started while another runs (an event handled during a pause) shares the open
// window.
class ModalPrintEngine final : public PrintEngine {
public:
    ModalPrintEngine(PrintEngine& engine, PrintProgressWindow& window) : engine_(engine), window_(window) {}

    PrintResult MyPrint(const PrintJob& job) override;

private:
    PrintEngine& engine_;
    PrintProgressWindow& window_;
    int running_ = 0;
};
