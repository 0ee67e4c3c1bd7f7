#pragma once
#include "printing/print_watcher.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The print window: while a printout runs, the operator sees the engine's status ("Belegdruck
// Zeile 3 von 39. Bitte warten...") over a progress bar across the lines, with the busy cursor. It is
// shown, never run as a dialog of its own: printing goes on the moment it appears, and nothing
// waits for a click (a print on a handheld's behalf must not stop the other handhelds).
//
// It is the engine's operator port and watcher (print_watcher.h): progress lands here; messages,
// questions and inputs pass on to `outer`. A printout started while another runs (an event handled
// during a pause) shares the open window.
class PrintProgressWindow final : public QDialog, public PrintWatcher {
    Q_OBJECT
public:
    explicit PrintProgressWindow(OperatorPort& outer, QWidget* parent = nullptr);

    void printStarted(const PrintJob& job) override;
    void printEnded(const PrintJob& job, const PrintResult& result) override;
    // Shows the status; a "Belegdruck Zeile i ..." text moves the bar to line i.
    void progress(const QString& text) override;

    QString statusText() const;
    int progressValue() const;
    int progressMaximum() const;

private:
    // A printout of lines 0..lastIndex begins / has ended.
    void begin(int lastIndex);
    void end();

    QLabel* status_;
    QProgressBar* bar_;
    int running_ = 0;
};
