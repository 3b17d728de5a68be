/*
 * A test clock in which time moves only when told to: a wall time in whole-day seconds, a separate
 * monotonic count advanced by waits and passTo, and random() that serves scripted values before a
 * fixed generator.
 */
#include "support/fake_clock.h"

#include <QDate>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

// Starts at 2024-03-05 09:00:00, that is, 9 × 3600 = 32400 seconds.
FakeClock::FakeClock() : date_(u"2024-03-05"_s), seconds_(9 * 3600) { }

QString FakeClock::timeText() const
{
    // Floors and then wraps at one day: 90061.5 seconds gives 3661, shown as "01:01:01".
    const int total = static_cast<int>(std::floor(seconds_)) % 86400;
    return u"%1:%2:%3"_s.arg(total / 3600, 2, 10, QChar(u'0'))
        .arg(total / 60 % 60, 2, 10, QChar(u'0'))
        .arg(total % 60, 2, 10, QChar(u'0'));
}

void FakeClock::setTime(const QString& hh_mm_ss)
{
    const QStringList parts = hh_mm_ss.split(u':');
    // Parts that are missing or not numbers count as 0, so "7:30" gives 27000.
    seconds_ = parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 + parts.value(2).toInt();
}

void FakeClock::passTo(const QString& yyyy_mm_dd, const QString& hh_mm_ss)
{
    const QDate from = QDate::fromString(date_, u"yyyy-MM-dd"_s);
    const QDate to = QDate::fromString(yyyy_mm_dd, u"yyyy-MM-dd"_s);
    const double before = seconds_;
    setTime(hh_mm_ss);
    date_ = yyyy_mm_dd;
    // The number of days crossed plus the change in wall time: 03-05 09:00 to 03-06 08:00 adds
    // 86400 − 3600 = 82800.
    monotonic_ += static_cast<double>(from.daysTo(to)) * 86400 + seconds_ - before;
}

void FakeClock::busyWait(double seconds)
{
    // Every wait is recorded for tests to check and then passes at once, moving both clocks
    // forward.
    waits_.append(seconds);
    seconds_ += seconds;
    monotonic_ += seconds;
}

double FakeClock::random()
{
    // Scripted values come first, in the order they were queued.
    if (!randoms_.empty()) {
        const double v = randoms_.front();
        randoms_.pop_front();
        return v;
    }
    // A small linear congruential sequence, the same in every test run.
    state_ = (state_ * 6364136223846793005ULL + 1442695040888963407ULL);
    // The top 53 bits over 2^53 give a value in [0, 1); the multiplication wraps modulo 2^64.
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
}
