#include "platform/qt_serial_port.h"

#include "platform/file_error.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QStringList>

#include <poll.h>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct LineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// "4800,n,8,1": baud, parity (n, e, o, m, s), data bits, stop bits (1, 1.5, 2).
LineSettings parseSettings(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        throw AppError(err::InvalidPropertyValue);
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        throw AppError(err::InvalidPropertyValue);
    const QString parity = parts[1].trimmed().toLower();
    if (parity == u"n"_s)
        s.parity = QSerialPort::NoParity;
    else if (parity == u"e"_s)
        s.parity = QSerialPort::EvenParity;
    else if (parity == u"o"_s)
        s.parity = QSerialPort::OddParity;
    else if (parity == u"m"_s)
        s.parity = QSerialPort::MarkParity;
    else if (parity == u"s"_s)
        s.parity = QSerialPort::SpaceParity;
    else
        throw AppError(err::InvalidPropertyValue);
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        throw AppError(err::InvalidPropertyValue);
    s.dataBits = static_cast<QSerialPort::DataBits>(bits);
    const QString stop = parts[3].trimmed();
    if (stop == u"1"_s)
        s.stopBits = QSerialPort::OneStop;
    else if (stop == u"1.5"_s)
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == u"2"_s)
        s.stopBits = QSerialPort::TwoStop;
    else
        throw AppError(err::InvalidPropertyValue);
    return s;
}

}  // namespace

QtSerialPort::QtSerialPort(MachinePaths paths, int port)
    : paths_(std::move(paths)), port_(port), settings_(u"9600,n,8,1"_s)
{
}

QtSerialPort::~QtSerialPort()
{
    if (serial_)
        serial_->close();
}

void QtSerialPort::setCommPort(int port)
{
    if (portOpen())
        throw AppError(err::CommPortAlreadyOpen);
    if (port < 1 || port > 16)
        throw AppError(err::CommInvalidPort);
    port_ = port;
}

void QtSerialPort::setSettings(const QString& settings)
{
    parseSettings(settings);  // refuses a malformed text before keeping it
    settings_ = settings;
    if (portOpen())
        applySettings();
}

void QtSerialPort::applySettings()
{
    const LineSettings s = parseSettings(settings_);
    const bool ok = serial_->setBaudRate(s.baud) && serial_->setParity(s.parity)
        && serial_->setDataBits(s.dataBits) && serial_->setStopBits(s.stopBits)
        && serial_->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok)
        throw AppError(err::CommSetStateFailed);
}

void QtSerialPort::setPortOpen(bool open)
{
    if (open == portOpen()) {
        if (open)
            throw AppError(err::CommPortAlreadyOpen);
        return;
    }
    if (!open) {
        serial_->close();
        serial_.reset();
        buffer_.clear();
        lost_ = false;
        return;
    }
    // A symlink is followed now, so a device plugged in again under another
    // node is found, and the lock file names the device itself.
    const QString configured = paths_.serialDevice(port_);
    const QFileInfo device(configured);
    if (!device.exists())
        throw AppError(err::CommInvalidPort);
    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(device.canonicalFilePath());
    if (!serial->open(QIODevice::ReadWrite)) {
        const auto error = serial->error();
        if (error == QSerialPort::DeviceNotFoundError)
            throw AppError(err::CommInvalidPort);
        throw AppError(err::CommHardwareUnavailable);
    }
    serial_ = std::move(serial);
    buffer_.clear();
    lost_ = false;
    try {
        applySettings();
    } catch (...) {
        serial_->close();
        serial_.reset();
        throw;
    }
    // What the device holds already stays to be read: a report the panel sent
    // while the line was closed (the program restarting) is not lost.
    // Errors found while the event loop reads the port between two polls.
    QObject::connect(serial_.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError)
            loseLine();
    });
}

// Hung up, in error, or its device node removed: the line is gone even when
// a read would still say nothing more than end-of-file.
bool QtSerialPort::lineGone() const
{
    const int fd = serial_->handle();
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return true;
    struct stat st { };
    return ::fstat(fd, &st) != 0 || st.st_nlink == 0;
}

// Closes the port at once, from a poll or from the port's own error signal
// (where the object may not be deleted: the next open replaces it).
void QtSerialPort::loseLine()
{
    if (!portOpen())
        return;
    lost_ = true;
    buffer_.clear();
    serial_->close();
}

bool QtSerialPort::portOpen() const { return serial_ && serial_->isOpen(); }

void QtSerialPort::pull()
{
    if (!portOpen())
        return;
    if (lineGone()) {
        loseLine();
        return;
    }
    serial_->waitForReadyRead(0);
    if (portOpen())  // a read error found by the wait closes it
        buffer_.append(serial_->readAll());
}

int QtSerialPort::inBufferCount()
{
    if (!portOpen())
        throw AppError(err::CommPortNotOpen);
    pull();
    return static_cast<int>(buffer_.size());
}

QByteArray QtSerialPort::input()
{
    if (!portOpen())
        throw AppError(err::CommPortNotOpen);
    pull();
    const qsizetype n = inputLen_ > 0 ? std::min<qsizetype>(inputLen_, buffer_.size()) : buffer_.size();
    QByteArray taken = buffer_.left(n);
    buffer_.remove(0, n);
    return taken;
}

void QtSerialPort::output(const QByteArray& bytes)
{
    if (!portOpen())
        throw AppError(err::CommPortNotOpen);
    if (lineGone() || serial_->write(bytes) != bytes.size()) {
        loseLine();
        return;
    }
    serial_->flush();  // a failing write closes the port through its error signal
    if (portOpen() && serial_->bytesToWrite() > 0)
        serial_->waitForBytesWritten(1000);
}

SerialPortFactory qtSerialPorts(const MachinePaths& paths)
{
    return [paths](int port) -> std::unique_ptr<SerialPort> {
        return std::make_unique<QtSerialPort>(paths, port);
    };
}
