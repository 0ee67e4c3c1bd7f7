/*
 * Builds the main window: a toolbar for logging on handhelds and reporting control errors, a
 * scrolling grid of one HandheldPanel per logged-on handheld, and a status bar that shows the
 * gateway link. Station signals drive all updates. A change in the set of handhelds rebuilds every
 * panel, while a change to one handheld or a received screen only refreshes the panels affected.
 * panels_ maps handheld numbers to their panels, and panel() looks them up.
 */
#include "simulator_window.h"

#include "handheld_dialogs.h"
#include "handheld_panel.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

SimulatorWindow::SimulatorWindow(BaseStation& station, const StationEndpoints& endpoints, QWidget* parent)
    : QMainWindow(parent), station_(station), endpoints_(endpoints), gateway_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("omsim – base station and handhelds"));
    QToolBar* tools = addToolBar(QStringLiteral("Station"));
    tools->setMovable(false);
    tools->addAction(QStringLiteral("Log on handheld…"), this, &SimulatorWindow::logOn);
    tools->addAction(QStringLiteral("Control error…"), this, [this] {
        bool ok = false;
        // The dialog offers -99999 to 99999, starting at 1. Cancel leaves ok false and nothing is
        // reported.
        const int number = QInputDialog::getInt(this, QStringLiteral("Control error"), QStringLiteral("Error number"),
                                                1, -99999, 99999, 1, &ok);
        if (ok)
            station_.reportControlError(number);
    });

    auto* scroll = new QScrollArea(this);
    auto* field = new QWidget(scroll);
    grid_ = new QGridLayout(field);
    grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(field);
    scroll->setWidgetResizable(true);
    setCentralWidget(scroll);
    statusBar()->addWidget(gateway_, 1);

    connect(&station_, &BaseStation::handheldsChanged, this, &SimulatorWindow::rebuildPanels);
    connect(&station_, &BaseStation::handheldChanged, this, [this](qint32 h) {
        if (HandheldPanel* p = panel(h))
            p->refresh();
    });
    connect(&station_, &BaseStation::screenReceived, this, [this](qint32 h, const wire::Screen&, const ScreenEffects& effects) {
        if (HandheldPanel* p = panel(h))
            p->refresh(effects.beep);
        // The menu card is station-wide data, so every panel is refreshed and not only the one
        // that received it.
        if (effects.menuCardReceived)
            for (const auto& [number, other] : panels_)
                other->refresh();
    });
    connect(&station_, &BaseStation::gatewayChanged, this, &SimulatorWindow::showGateway);
    showGateway(station_.isGatewayConnected(), station_.gatewayDescription());
    rebuildPanels();
}

// Returns null for a handheld number with no panel.
HandheldPanel* SimulatorWindow::panel(qint32 handheld) const
{
    const auto it = panels_.find(handheld);
    return it == panels_.end() ? nullptr : it->second;
}

void SimulatorWindow::rebuildPanels()
{
    // Later: the request may come from a button of the panel that goes.
    for (const auto& [h, panel] : panels_) {
        grid_->removeWidget(panel);
        panel->hide();
        // The panel is only scheduled for deletion, so it still exists while the call that removed
        // it returns.
        panel->deleteLater();
    }
    panels_.clear();
    int i = 0;
    // station_.handhelds() is iterated in key order, so panels fill the rows by ascending handheld
    // number. With three per row, the fifth handheld (i = 4) goes to row 1, column 1.
    for (const auto& [h, handheld] : station_.handhelds()) {
        auto* panel = new HandheldPanel(station_, h, grid_->parentWidget());
        grid_->addWidget(panel, i / kPanelsPerRow, i % kPanelsPerRow, Qt::AlignTop);
        panels_[h] = panel;
        ++i;
    }
}

void SimulatorWindow::showGateway(bool connected, const QString& detail)
{
    QString where = QStringLiteral("127.0.0.1:%1").arg(endpoints_.port);
    if (!endpoints_.ptyPath.isEmpty())
        where += QStringLiteral(", ") + endpoints_.ptyPath;
    gateway_->setText(connected ? QStringLiteral("Gateway connected: ") + detail
                                : QStringLiteral("Waiting for a gateway on %1%2")
                                      .arg(where, detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')'));
}

void SimulatorWindow::logOn()
{
    // Suggests one more than the highest handheld number in use, or 1 when there are none. With 1,
    // 2 and 5, it suggests 6.
    const qint32 next = station_.handhelds().empty() ? 1 : station_.handhelds().rbegin()->first + 1;
    if (const auto request = AskLogon(this, next))
        station_.logOn(request->handheld, request->model, request->devices);
}
