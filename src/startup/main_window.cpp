/*
 * Builds the gateway's main window and keeps it in step with HandheldRows both ways: model signals
 * redraw a row, the waiter lists or the status label, while each row's combo box and check box
 * call back into the model with their row number. The StatusLog's pane is mirrored into the
 * read-only protocol view. Closing passes through an optional gate that may approve at once or
 * later.
 */
#include "startup/main_window.h"

#include "gateway/handheld_rows.h"
#include "startup/status_log.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QFont fixedFont()
{
    // Asks for "Courier New" with the typewriter hint, so a fixed-pitch fallback is chosen where
    // that family is missing.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

MainWindow::MainWindow(StatusLog& log, HandheldRows& rows, QWidget* parent) : QMainWindow(parent), rows_(rows)
{
    setWindowTitle(QStringLiteral("Korvex Orderman-Server"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildRows());
    status_ = new QLabel(rows_.statusText(), central);
    layout->addWidget(status_);
    layout->addWidget(new QLabel(QStringLiteral("Protokoll"), central));
    protocol_ = new QPlainTextEdit(central);
    protocol_->setReadOnly(true);
    protocol_->setFont(fixedFont());
    layout->addWidget(protocol_, 1);
    setCentralWidget(central);
    statusBar()->addWidget(new QLabel(QStringLiteral(GW_VERSION), this));

    QMenu* menu = menuBar()->addMenu(QStringLiteral("Programm"));
    settings_ = menu->addAction(QStringLiteral("Einstellungen"), this, [this] {
        // Checked when triggered, since the opener may be set after construction.
        if (openSettings_)
            openSettings_();
    });
    // Stays disabled until setSettingsOpener gives a non-empty opener.
    settings_->setEnabled(false);
    // Goes through closeEvent, so the close gate applies here too.
    menu->addAction(QStringLiteral("Beenden"), this, &QWidget::close);

    // The current pane first, since paneChanged only reports later changes.
    showPane(log.pane());
    connect(&log, &StatusLog::paneChanged, this, &MainWindow::showPane);
    connect(&rows_, &HandheldRows::rowChanged, this, &MainWindow::showRow);
    connect(&rows_, &HandheldRows::waiterChoicesChanged, this, &MainWindow::showWaiterChoices);
    connect(&rows_, &HandheldRows::statusTextChanged, status_, &QLabel::setText);
    // Fills every combo and draws every row once at start.
    showWaiterChoices();
    resize(760, 640);
}

QWidget* MainWindow::buildRows()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    rowGrid_ = grid;
    // Rows are numbered from 1; row n sits in grid row n - 1, and each lambda captures n so the
    // model hears which row changed.
    for (int n = 1; n <= HandheldRows::kRows; ++n) {
        RowWidgets w{new QLabel(box), new QLabel(box), new QComboBox(box), new QCheckBox(QStringLiteral("Gürteldrucker"), box)};
        w.number->setMinimumWidth(60);
        w.pad->setFont(fixedFont());
        w.pad->setFrameShape(QFrame::StyledPanel);
        w.pad->setTextInteractionFlags(Qt::TextSelectableByMouse);
        w.pad->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        w.waiter->setMinimumWidth(150);
        grid->addWidget(w.number, n - 1, 0);
        grid->addWidget(w.pad, n - 1, 1);
        grid->addWidget(w.waiter, n - 1, 2);
        grid->addWidget(w.beltPrinter, n - 1, 3);
        connect(w.waiter, &QComboBox::currentIndexChanged, this, [this, n](int index) { rows_.selectWaiter(n, index); });
        connect(w.beltPrinter, &QCheckBox::toggled, this, [this, n](bool on) { rows_.setBeltPrinter(n, on); });
        rowWidgets_.append(w);
    }
    return box;
}

void MainWindow::addRowWidget(int row, QWidget* widget)
{
    // Row numbers outside the grid are ignored; the widget is then neither reparented nor placed.
    // Column 4 follows the belt-printer box.
    if (row < 1 || row > HandheldRows::kRows)
        return;
    widget->setParent(rowGrid_->parentWidget());
    rowGrid_->addWidget(widget, row - 1, 4);
}

void MainWindow::showRow(int number)
{
    const HandheldRows::Row& row = rows_.row(number);
    const RowWidgets& w = rowWidgets_.at(number - 1);
    w.number->setText(row.numberLabel);
    w.pad->setText(row.padText);
    // Blocked so that showing the model's own values does not fire selectWaiter or setBeltPrinter
    // back into the model.
    const QSignalBlocker blockWaiter(w.waiter);
    w.waiter->setCurrentIndex(row.waiterIndex);
    const QSignalBlocker blockBelt(w.beltPrinter);
    w.beltPrinter->setChecked(row.beltPrinter);
}

void MainWindow::showWaiterChoices()
{
    for (int n = 1; n <= HandheldRows::kRows; ++n) {
        QComboBox* combo = rowWidgets_.at(n - 1).waiter;
        // Clearing and refilling would otherwise report index changes to the model; showRow then
        // restores the row's chosen index.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(rows_.waiterChoices());
        showRow(n);
    }
}

// Shown and painted at once, without running other events: a status line written by a handler
// must not let another handheld's event in.
void MainWindow::showPane(const QString& pane)
{
    // CRLF line ends become LF before display, then the view scrolls to the newest line.
    protocol_->setPlainText(QString(pane).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    protocol_->verticalScrollBar()->setValue(protocol_->verticalScrollBar()->maximum());
    // repaint() paints synchronously rather than waiting for the event loop; a hidden view is
    // skipped.
    if (protocol_->isVisible())
        protocol_->repaint();
}

void MainWindow::setSettingsOpener(std::function<void()> open)
{
    openSettings_ = std::move(open);
    // An empty function disables the entry again.
    settings_->setEnabled(bool(openSettings_));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closeApproved_ || !closeGate_) {
        event->accept();
        return;
    }
    // askingGate_ tells the callback whether it runs inside the gate call: if so, the approval is
    // picked up below; if it runs later, it calls close() again, which reaches the accepting
    // branch because closeApproved_ is set.
    askingGate_ = true;
    closeGate_([this] {
        closeApproved_ = true;
        if (!askingGate_)
            close();
    });
    askingGate_ = false;
    if (closeApproved_)
        event->accept();
    else
        event->ignore();
}
