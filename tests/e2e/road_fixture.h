#pragma once
// A real gwoman --headless on a demo installation of one engine, with omsim as its base station:
// the fixture of the end-to-end roads (ordering, settling), and what they read back.
#include "engine_installation.h"
#include "gateway_process.h"
#include "simulated_waiter.h"

#include "testsupport/engine_test_target.h"

#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

// Number of rows a query counts as "n" (-1 when it failed).
qint64 countOf(const ConnectionSpec& database, const QString& sql, const QVariantList& binds = {});

// The order pad's lines on a touch handheld's display: cursor (or blank), quantity, "x", name.
QStringList padLines(const QJsonObject& screen);

// A screen's rows joined for failure messages.
QString rowsOf(const QJsonObject& screen);

// A gateway, its base station and a demo installation on one engine. Each test has its own three
// TCP ports (one per engine), so engines and tests can run side by side.
class RoadFixture : public testing::TestWithParam<EngineCase> {
protected:
    explicit RoadFixture(quint16 firstPort) : firstPort_(firstPort) {}

    void SetUp() override;
    void TearDown() override;

    QString log() const { return gateway ? gateway->log() : QString(); }
    // The *.TXT printer archives in the program folder, by name.
    QStringList archives() const;

    std::unique_ptr<EngineInstallation> install;
    std::unique_ptr<SimulatorProcess> station;
    std::unique_ptr<GatewayProcess> gateway;

private:
    quint16 firstPort_;
};
