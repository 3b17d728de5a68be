#pragma once
// The polled serial surface the panel link needs (a comm control's).
//
// A line is lost when its device goes away, hangs up, reads end-of-file or
// fails a read or write. The port then closes itself at once (portOpen() turns
// false, lineLost() true) and nothing is read from the dead handle again; a
// quiet line, whose far end sends nothing, stays open. Reading or writing a
// port that is not open throws AppError; a read or write that finds the line
// lost returns as if nothing came or the bytes went out.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual void setCommPort(int port) = 0;  // 1 = COM1, 2 = COM2
    virtual int commPort() const = 0;
    virtual void setSettings(const QString& settings) = 0;  // "4800,n,8,1"
    virtual void setInputLen(int len) = 0;                  // 0: Input takes all
    virtual void setPortOpen(bool open) = 0;                // throws AppError when it cannot open
    virtual bool portOpen() const = 0;
    virtual bool lineLost() const = 0;                 // closed itself since the last open
    virtual int inBufferCount() = 0;                   // bytes received so far
    virtual QByteArray input() = 0;                    // takes up to InputLen bytes
    virtual void output(const QByteArray& bytes) = 0;  // written at once
};

// Makes the port object for COM1 or COM2.
using SerialPortFactory = std::function<std::unique_ptr<SerialPort>(int port)>;
