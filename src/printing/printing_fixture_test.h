#pragma once
// Shared pieces of the printing tests: a temporary installation with its code file, a fixed clock,
// a scripted operator and a pause that counts instead of waiting.
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "printing/device_print_engine.h"
#include "printing/print_log.h"
#include "printing/printer_code_table.h"
#include "printing/serial_pacing.h"
#include "testsupport/scripted_operator.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

class CountingPause final : public PrintPause {
public:
    void wait(int ms) override { waits.push_back(ms); }
    std::vector<int> waits;
};

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// What a network printer listening on `printer` receives from its next client until that closes.
inline QByteArray ReceiveJob(QTcpServer& printer)
{
    if (!printer.hasPendingConnections() && !printer.waitForNewConnection(15000))
        return {};
    QTcpSocket* connection = printer.nextPendingConnection();
    QByteArray received;
    while (connection->state() == QAbstractSocket::ConnectedState || connection->bytesAvailable() > 0) {
        if (!connection->bytesAvailable() && !connection->waitForReadyRead(15000))
            break;
        received += connection->readAll();
    }
    connection->deleteLater();
    return received;
}

class PrintingTest : public ::testing::Test {
protected:
    QString folder() const { return dir_.path() + u'/'; }
    QString codeFilePath() const { return folder() + QStringLiteral("KASSEPRTCODES.INI"); }
    void setCode(const QString& token, const QString& value) { codesFile_.write(QStringLiteral("CODES"), token, value); }

    DevicePrintEngine engine(PrinterChannels& channels, PagePrinter* pages = nullptr)
    {
        return DevicePrintEngine({codes_, channels, operator_, log_, pause_, pages}, folder());
    }

    QTemporaryDir dir_;
    IniFile codesFile_{codeFilePath()};
    PrinterCodeTable codes_{codesFile_};
    FixedClock clock_{QDateTime(QDate(2024, 2, 3), QTime(12, 34, 56, 789))};
    ScriptedOperator operator_;
    PrintLog log_{clock_, operator_, folder()};
    CountingPause pause_;
};
