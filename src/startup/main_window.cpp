#include "startup/main_window.h"

#include "startup/status_log.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

MainWindow::MainWindow(StatusLog& log, QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Korvex Orderman-Server"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    status_ = new QLabel(QStringLiteral("Kein Orderman angemeldet."), central);
    layout->addWidget(status_);
    layout->addWidget(new QLabel(QStringLiteral("Protokoll"), central));
    protocol_ = new QPlainTextEdit(central);
    protocol_->setReadOnly(true);
    protocol_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(protocol_, 1);
    setCentralWidget(central);
    statusBar()->addWidget(new QLabel(QStringLiteral(GW_VERSION), this));

    QMenu* menu = menuBar()->addMenu(QStringLiteral("Programm"));
    menu->addAction(QStringLiteral("Einstellungen"))->setEnabled(false);
    menu->addAction(QStringLiteral("Beenden"), this, &QWidget::close);

    auto show = [this](const QString& pane) {
        protocol_->setPlainText(QString(pane).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        protocol_->verticalScrollBar()->setValue(protocol_->verticalScrollBar()->maximum());
    };
    show(log.pane());
    connect(&log, &StatusLog::paneChanged, this, show);
    resize(760, 520);
}

void MainWindow::setStatusText(const QString& text) { status_->setText(text); }
