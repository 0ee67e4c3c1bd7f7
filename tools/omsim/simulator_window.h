#pragma once
#include "station_endpoints.h"

#include <QMainWindow>
#include <map>

class HandheldPanel;
class QGridLayout;
class QLabel;

// The simulator's window: every logged-on handheld side by side, the station's link to the
// gateway in the status bar.
class SimulatorWindow final : public QMainWindow {
    Q_OBJECT
public:
    SimulatorWindow(BaseStation& station, const StationEndpoints& endpoints, QWidget* parent = nullptr);

    HandheldPanel* panel(qint32 handheld) const;

private:
    static constexpr int kPanelsPerRow = 3;

    void rebuildPanels();
    void showGateway(bool connected, const QString& detail);
    void logOn();

    BaseStation& station_;
    const StationEndpoints endpoints_;
    QGridLayout* grid_;
    QLabel* gateway_;
    std::map<qint32, HandheldPanel*> panels_;
};
