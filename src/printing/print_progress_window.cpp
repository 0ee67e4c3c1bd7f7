#include "printing/print_progress_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QVBoxLayout>

PrintProgressWindow::PrintProgressWindow(OperatorPort& outer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), PrintWatcher(outer),
      status_(new QLabel(this)), bar_(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Belegdruck"));
    setWindowModality(Qt::ApplicationModal);
    status_->setMinimumWidth(360);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(bar_);
}

void PrintProgressWindow::begin(int lastIndex)
{
    bar_->setRange(0, std::max(lastIndex, 1));  // a range of 0..0 would show a busy bar instead
    bar_->setValue(0);
    status_->clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    show();
    raise();
    // Painted before the first line goes out, as the operator should see it at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrintProgressWindow::end()
{
    hide();
    QGuiApplication::restoreOverrideCursor();
}

void PrintProgressWindow::printStarted(const PrintJob& job)
{
    if (running_++ == 0)
        begin(int(job.lines.size()) - 1);
}

void PrintProgressWindow::printEnded(const PrintJob&, const PrintResult&)
{
    if (--running_ == 0)
        end();
}

void PrintProgressWindow::progress(const QString& text)
{
    if (!isVisible()) {
        outer().progress(text);
        return;
    }
    // The engine tells the line only in its status text; the bar follows the number in it.
    static const QRegularExpression linePattern(QStringLiteral("^Belegdruck Zeile (\\d+) "));
    if (const QRegularExpressionMatch line = linePattern.match(text); line.hasMatch())
        bar_->setValue(std::min(line.captured(1).toInt(), bar_->maximum()));
    else if (text.startsWith(u"Belegdruck beendet"))
        bar_->setValue(bar_->maximum());
    status_->setText(text);
    // Status and bar repaint during long prints; handheld events meanwhile wait in the gateway's queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString PrintProgressWindow::statusText() const { return status_->text(); }

int PrintProgressWindow::progressValue() const { return bar_->value(); }

int PrintProgressWindow::progressMaximum() const { return bar_->maximum(); }
