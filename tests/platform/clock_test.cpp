// The system clock and the test clock.
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

#include <ctime>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(SystemClockTest, DateAndTimeTextsIgnoreTheLocale)
{
    const QLocale saved;
    // This locale writes digits outside ASCII, so locale-based formatting would fail the checks
    // below.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));  // other digits
    SystemClock clock;
    const QString date = clock.dateText();
    const QString time = clock.timeText();
    // The default locale is restored before the checks, so a failing expectation cannot leave the
    // Arabic locale set for later tests.
    QLocale::setDefault(saved);
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d{2}-\\d{2}$"_s).match(date).hasMatch()) << date.toStdString();
    EXPECT_TRUE(QRegularExpression(u"^[0-2]\\d:[0-5]\\d:[0-5]\\d$"_s).match(time).hasMatch())
        << time.toStdString();
    // Every character of both texts must be below 0x80, which rules out any locale digit that the
    // patterns might accept.
    for (QChar c : date + time)
        EXPECT_LT(c.unicode(), 0x80);
    EXPECT_EQ(QDate::fromString(date, u"yyyy-MM-dd"_s), QDate::currentDate());
    const double s = clock.secondsSinceMidnight();
    EXPECT_GE(s, 0.0);
    // A day has 86400 seconds, so the value must lie in the range [0, 86400).
    EXPECT_LT(s, 86400.0);
}

// The local time read without texts is the one the texts tell, in another
// time zone too, on the scale of Julian days.
TEST(SystemClockTest, LocalSecondsAreTheDateAndTimeTexts)
{
    const QByteArray savedZone = qgetenv("TZ");
    for (const char* zone : {"UTC", "Asia/Seoul", "America/New_York"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // The clock is made after TZ is set, inside the loop, so each clock reads its own zone.
        const SystemClock clock;  // takes the zone as set
        const double fast = clock.localSeconds();
        // The qualified call runs the base Clock version, which builds the value from the texts,
        // and the SystemClock override must agree with it within a second.
        const double byTexts = static_cast<const Clock&>(clock).Clock::localSeconds();
        EXPECT_NEAR(fast, byTexts, 1.0);
        const QDate today = QDate::fromString(clock.dateText(), u"yyyy-MM-dd"_s);
        // Dividing by 86400 gives days, and that must be within one of today's Julian day number,
        // so the count starts at the Julian day origin.
        EXPECT_NEAR(fast / 86400, double(today.toJulianDay()), 1.0);
    }
    if (savedZone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    // tzset makes the C library read TZ again after it is restored; otherwise a later test would
    // still run in the last zone of the loop.
    tzset();
}

TEST(SystemClockTest, BusyWaitTakesItsTimeAndHandlesNoEvents)
{
    SystemClock clock;
    bool fired = false;
    // The zero-delay timer only runs when events are processed, so it stays unfired until the busy
    // wait returns and processEvents is called.
    QTimer::singleShot(0, [&] { fired = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    clock.busyWait(0.1);
    EXPECT_GE(elapsed.elapsed(), 100);
    // The wait lasts at least the 100 ms it was asked for, and stays well under a second.
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_FALSE(fired);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

TEST(SystemClockTest, RandomGivesTheSameSequenceEveryRun)
{
    // Two separate clocks give equal values at each step, so the sequence depends on neither the
    // instance nor the time it was made.
    SystemClock a, b;
    for (int i = 0; i < 1000; ++i) {
        const double x = a.random();
        EXPECT_EQ(x, b.random());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

TEST(SystemClockTest, BeepGoesToTheHook)
{
    int beeps = 0;
    // The constructor takes the beep hook, and each beep() calls it once.
    SystemClock clock([&] { ++beeps; });
    clock.beep();
    clock.beep();
    EXPECT_EQ(beeps, 2);
}

TEST(FakeClockTest, WaitsMoveTimeAndAreRecorded)
{
    FakeClock clock;
    clock.setDate(u"2024-12-31"_s);
    clock.setTime(u"23:59:59"_s);
    EXPECT_EQ(clock.dateText(), u"2024-12-31"_s);
    EXPECT_EQ(clock.timeText(), u"23:59:59"_s);
    clock.setTime(u"08:05:09"_s);
    clock.busyWait(0.5);
    clock.busyWait(0.5);
    // Two half-second waits add up to one second, which moves 08:05:09 to 08:05:10.
    EXPECT_EQ(clock.timeText(), u"08:05:10"_s);
    // 8*3600 + 5*60 + 10 = 29110 seconds, matching the time text.
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 8 * 3600 + 5 * 60 + 10);
    EXPECT_EQ(clock.waits(), (QList<double>{0.5, 0.5}));
    clock.beep();
    EXPECT_EQ(clock.beeps(), 1);
    clock.scriptRandom({0.25, 0.75});
    // Scripted values come first, in the order they were given.
    EXPECT_EQ(clock.random(), 0.25);
    EXPECT_EQ(clock.random(), 0.75);
    FakeClock other;
    EXPECT_EQ(clock.random(), other.random());  // the fixed sequence after the script
}

}  // namespace
