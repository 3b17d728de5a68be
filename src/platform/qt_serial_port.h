#pragma once
// The serial surface over QSerialPort. Received bytes are pulled synchronously
// whenever the count or the input is asked for, so a poll inside one timer tick
// sees what has arrived even while no event loop runs. Each pull first asks the
// handle whether the line is still there (hangup, error, device node gone); a
// lost line, or a read or write error reported meanwhile, closes the port at
// once. The configured device name may be a symlink (udev's
// /dev/serial/by-id/...): it is resolved at every open.
#include "platform/machine_paths.h"
#include "platform/serial_port.h"

#include <memory>

class QSerialPort;

class QtSerialPort : public SerialPort {
public:
    explicit QtSerialPort(MachinePaths paths, int port = 1);
    ~QtSerialPort() override;

    void setCommPort(int port) override;
    int commPort() const override { return port_; }
    void setSettings(const QString& settings) override;
    void setInputLen(int len) override { inputLen_ = len; }
    void setPortOpen(bool open) override;
    bool portOpen() const override;
    bool lineLost() const override { return lost_; }
    int inBufferCount() override;
    QByteArray input() override;
    void output(const QByteArray& bytes) override;

private:
    void pull();
    void applySettings();
    bool lineGone() const;
    void loseLine();

    MachinePaths paths_;
    int port_;
    QString settings_;
    int inputLen_ = 0;
    QByteArray buffer_;
    bool lost_ = false;
    std::unique_ptr<QSerialPort> serial_;
};

// The factory the program uses: a QtSerialPort for COM1 or COM2.
SerialPortFactory qtSerialPorts(const MachinePaths& paths);
