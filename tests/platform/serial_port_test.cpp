// The serial surface: the in-memory pair and the real port over a pseudo-terminal.
#include "platform/file_error.h"
#include "platform/qt_serial_port.h"
#include "support/qt_print.h"
#include "support/serial_pair.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(SerialPairTest, BytesCrossInBothDirections)
{
    SerialPair line;
    auto port = line.makeProgramEnd();
    port->setCommPort(1);
    port->setSettings(u"4800,n,8,1"_s);
    port->setInputLen(0);
    EXPECT_THROW(port->output("x"), AppError);  // not open yet
    port->setPortOpen(true);
    EXPECT_TRUE(line.programOpen());
    EXPECT_EQ(line.programSettings(), u"4800,n,8,1"_s);

    port->output("\x02"
                 "AB\x03");
    EXPECT_EQ(line.received(),
              QByteArray("\x02"
                         "AB\x03"));
    EXPECT_TRUE(line.received().isEmpty());

    line.send("12345");
    EXPECT_EQ(port->inBufferCount(), 5);
    port->setInputLen(2);
    EXPECT_EQ(port->input(), QByteArray("12"));
    port->setInputLen(0);
    EXPECT_EQ(port->input(), QByteArray("345"));
    EXPECT_EQ(port->inBufferCount(), 0);

    port->setPortOpen(false);
    EXPECT_FALSE(line.programOpen());
    line.send("waited");
    auto again = line.makeProgramEnd();
    again->setPortOpen(true);  // what the line held meanwhile is read
    EXPECT_EQ(again->input(), QByteArray("waited"));
    EXPECT_EQ(line.opens(), 2);

    // pulled out: what waited goes with the adapter
    line.send("lost");
    line.unplug();
    EXPECT_EQ(again->inBufferCount(), 0);
    line.plugIn();
    again->setPortOpen(true);
    EXPECT_EQ(again->inBufferCount(), 0);
}

TEST(SerialPairTest, OpenCanBeMadeToFail)
{
    SerialPair line;
    line.failOpens(8002);
    auto port = line.makeProgramEnd();
    try {
        port->setPortOpen(true);
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 8002);
    }
    EXPECT_FALSE(port->portOpen());
}

// A pseudo-terminal: the program opens the slave side as COM1 through the
// real class; the test plays the panel on the master side.
class Pty {
public:
    Pty()
    {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            return;
        slaveName_ = QString::fromLocal8Bit(name);
        termios raw{};
        tcgetattr(master_, &raw);
        cfmakeraw(&raw);
        tcsetattr(master_, TCSANOW, &raw);
    }
    ~Pty()
    {
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    bool ok() const { return master_ >= 0; }
    // The far end goes away (an adapter pulled out): the master side closes.
    void hangUp()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }
    const QString& slaveName() const { return slaveName_; }
    void write(const QByteArray& bytes) const
    {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), bytes.size());
    }
    QByteArray read(qsizetype want, int timeoutMs = 2000) const
    {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        while (got.size() < want && t.elapsed() < timeoutMs) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                char buf[256];
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, n);
            }
        }
        return got;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString slaveName_;
};

TEST(QtSerialPortTest, FrameRoundTripOverAPseudoTerminal)
{
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TempMachine m;
    m.setSetting(u"devices/com1"_s, pty.slaveName());
    auto port = qtSerialPorts(m.paths())(1);
    port->setCommPort(1);
    port->setSettings(u"4800,n,8,1"_s);
    port->setInputLen(0);
    port->setPortOpen(true);
    ASSERT_TRUE(port->portOpen());

    // Program to panel: written at once.
    const QByteArray request("\x02"
                             "R0101A5\x03");
    port->output(request);
    EXPECT_EQ(pty.read(request.size()), request);

    // Panel to program: a poll sees what has arrived without an event loop.
    const QByteArray reply("\x02"
                           "S01\xb0\xa1"
                           "7F\x03");
    pty.write(reply);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < reply.size() && t.elapsed() < 2000) {
        if (port->inBufferCount() > 0)
            got.append(port->input());
        else
            usleep(5000);
    }
    EXPECT_EQ(got, reply);

    port->setPortOpen(false);
    EXPECT_FALSE(port->portOpen());
}

// What the panel sent while the program had the port closed (a restart, a
// line opened again) waits in the device and is read after the open.
TEST(QtSerialPortTest, AnOpenKeepsWhatTheDeviceHoldsAlready)
{
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TempMachine m;
    m.setSetting(u"devices/com1"_s, pty.slaveName());
    auto port = qtSerialPorts(m.paths())(1);
    port->setSettings(u"4800,n,8,1"_s);
    port->setPortOpen(true);
    port->setPortOpen(false);
    const QByteArray report = "\x02OK1<:\x03\x02OK2<;\x03";
    pty.write(report);
    usleep(20000);
    port->setPortOpen(true);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < report.size() && t.elapsed() < 2000) {
        if (port->inBufferCount() > 0)
            got.append(port->input());
        else
            usleep(5000);
    }
    EXPECT_EQ(got, report);
}

// Descriptors of this process open on the device (a node removed meanwhile
// still counts).
int descriptorsOn(const QString& device)
{
    int n = 0;
    const QByteArray wanted = device.toLocal8Bit();
    for (const QString& fd : QDir(u"/proc/self/fd"_s).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[512] = {};
        const QByteArray path = (u"/proc/self/fd/"_s + fd).toLocal8Bit();
        if (::readlink(path.constData(), target, sizeof target - 1) > 0
            && QByteArray(target).startsWith(wanted))
            ++n;
    }
    return n;
}

// The configured name is a symlink, as udev's /dev/serial/by-id names are. A
// quiet line stays open; a hung-up one closes itself and lets its descriptor
// go; the next open follows the symlink to wherever it points then.
TEST(QtSerialPortTest, LostLineClosesItselfAndTheNextOpenFollowsTheSymlink)
{
    Pty first;
    ASSERT_TRUE(first.ok());
    TempMachine m;
    const QString link = m.home() + u"/panel-a"_s;
    ASSERT_TRUE(QFile::link(first.slaveName(), link));
    m.setSetting(u"devices/com1"_s, link);
    auto port = qtSerialPorts(m.paths())(1);
    port->setSettings(u"4800,n,8,1"_s);
    const int before = descriptorsOn(first.slaveName());
    port->setPortOpen(true);
    EXPECT_EQ(descriptorsOn(first.slaveName()), before + 1);

    usleep(20000);
    EXPECT_EQ(port->inBufferCount(), 0);
    EXPECT_TRUE(port->portOpen()) << "a quiet line is not lost";
    EXPECT_FALSE(port->lineLost());

    first.hangUp();
    EXPECT_EQ(port->inBufferCount(), 0);
    EXPECT_FALSE(port->portOpen());
    EXPECT_TRUE(port->lineLost());
    EXPECT_EQ(descriptorsOn(first.slaveName()), before) << "the dead handle is let go";
    EXPECT_THROW(port->input(), AppError);  // nothing is read from it again

    Pty second;
    ASSERT_TRUE(second.ok());
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(second.slaveName(), link));
    port->setPortOpen(true);
    EXPECT_TRUE(port->portOpen());
    EXPECT_FALSE(port->lineLost());
    port->output("\x02OK!;;\x03");
    EXPECT_EQ(second.read(7), QByteArray("\x02OK!;;\x03"));

    // a write that finds the line gone closes it too, without an error
    second.hangUp();
    EXPECT_NO_THROW(port->output("\x02OK!;;\x03"));
    EXPECT_FALSE(port->portOpen());
    EXPECT_TRUE(port->lineLost());
}

TEST(QtSerialPortTest, SettingsAndOpenErrors)
{
    TempMachine m;
    m.setSetting(u"devices/com2"_s, m.home() + u"/no-such-tty"_s);
    QtSerialPort port(m.paths(), 2);
    for (const QString& bad : {u"4800"_s, u"x,n,8,1"_s, u"4800,q,8,1"_s, u"4800,n,9,1"_s, u"4800,n,8,3"_s})
        EXPECT_THROW(port.setSettings(bad), AppError) << bad.toStdString();
    port.setSettings(u"9600,e,7,2"_s);
    try {
        port.setPortOpen(true);
        FAIL() << "opened a missing device";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 8002);
    }
    EXPECT_FALSE(port.portOpen());
    EXPECT_THROW(port.inBufferCount(), AppError);
    EXPECT_THROW(port.output("x"), AppError);
    EXPECT_THROW(port.setCommPort(0), AppError);
}

}  // namespace
