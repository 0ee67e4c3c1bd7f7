#pragma once
#include <QSerialPort>
#include <QString>

class IniFile;

// A two-line ESC/POS customer display on its own serial line, with a receipt printer that may be
// connected behind it (pass-through). "ESC = n" chooses who listens: 2 the display, 1 the printer.
class CustomerDisplay {
public:
    struct Config {
        QString device = QStringLiteral("/dev/ttyS1");
        qint32 baudRate = 9600;
    };

    explicit CustomerDisplay(Config config) : config_(std::move(config)) {}

    // Opens the port, shows "Belegdruck..." and passes the line through to the printer.
    // Null, with errorText(), when the port cannot be opened.
    QSerialPort* lendPort();
    // Takes the port back: the display is initialised again, shows "." and the port is closed.
    void takeBack();

    QString errorText() const { return error_; }
    const Config& config() const { return config_; }

private:
    bool send(const QByteArray& bytes);

    Config config_;
    QSerialPort port_;
    QString error_;
};

// Section KUNDENANZEIGE of KASSEPRTCODES.INI: GERAET (device file) and BAUD.
CustomerDisplay::Config ReadCustomerDisplayConfig(const IniFile& file);
