#pragma once
// An in-memory serial line for unit tests: bytes the program's end writes are
// read at the panel's end and the other way round, at once and in order. The
// line can be unplugged: the program's end then finds it lost at its next read
// or write and closes itself, and it cannot be opened until it is plugged in.
#include "platform/serial_port.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct SerialLineState;

// One end of the line. The panel's end is open from the start.
class MemorySerialPort : public SerialPort {
public:
    MemorySerialPort(std::shared_ptr<SerialLineState> line, bool programEnd);
    ~MemorySerialPort() override;

    void setCommPort(int port) override { port_ = port; }
    int commPort() const override { return port_; }
    void setSettings(const QString& settings) override { settings_ = settings; }
    void setInputLen(int len) override { inputLen_ = len; }
    void setPortOpen(bool open) override;  // throws AppError when the line refuses
    bool portOpen() const override { return open_; }
    bool lineLost() const override { return lost_; }
    int inBufferCount() override;
    QByteArray input() override;
    void output(const QByteArray& bytes) override;

    const QString& settings() const { return settings_; }
    int inputLen() const { return inputLen_; }

private:
    QByteArray& incoming();
    QByteArray& outgoing();
    bool lose();  // closes the program's end of an unplugged line

    std::shared_ptr<SerialLineState> line_;
    bool programEnd_;
    int port_ = 1;
    QString settings_;
    int inputLen_ = 0;
    bool open_ = false;
    bool lost_ = false;
};

class SerialPair {
public:
    SerialPair();
    ~SerialPair();

    // A new port object on the program's side (what the factory hands out).
    std::unique_ptr<SerialPort> makeProgramEnd();
    // The far side, where a test plays the panel.
    MemorySerialPort& panel() { return *panel_; }

    // Shortcuts for the panel's side.
    void send(const QByteArray& bytes) { panel_->output(bytes); }
    QByteArray received() { return panel_->input(); }

    // The program's end: how often it was opened, whether it is open now,
    // and the settings it was opened with.
    int opens() const;
    bool programOpen() const;
    QString programSettings() const;
    // Makes the next opens fail with this error number (0: open normally).
    void failOpens(int errorNumber);
    // The adapter pulled out: what either end sends is lost (and what waited
    // for the program with it), the program's end closes itself at its next
    // read or write, and opens fail (8002) until plugIn(). A port opened again
    // reads what the line held meanwhile.
    void unplug();
    void plugIn();
    // Opens tried on the program's end (failed ones included), and reads of it
    // (byte counts and inputs) while it was open.
    int openAttempts() const;
    int reads() const;
    // Bytes the panel sent that the program's end has not read yet.
    int waitingForProgram() const;

private:
    std::shared_ptr<SerialLineState> line_;
    std::unique_ptr<MemorySerialPort> panel_;
};
