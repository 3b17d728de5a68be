#include "platform/clock.h"

#include <QDate>
#include <QTime>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

using namespace Qt::Literals::StringLiterals;

SystemClock::SystemClock(std::function<void()> beepHook) : beepHook_(std::move(beepHook))
{
    tzset();  // localtime_r reads the zone as last set
}

// QDate/QTime::toString with a format string use the C locale: the digits and
// separators do not change with the user's locale.
QString SystemClock::dateText() const { return QDate::currentDate().toString(u"yyyy-MM-dd"_s); }

QString SystemClock::timeText() const { return QTime::currentTime().toString(u"HH:mm:ss"_s); }

double SystemClock::secondsSinceMidnight() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

namespace {

constexpr double DaySeconds = 24 * 3600;

}  // namespace

// The date read again around the time: a midnight between the two reads
// would put the time on the wrong day.
double Clock::localSeconds() const
{
    for (;;) {
        const QString date = dateText();
        const double secs = secondsSinceMidnight();
        if (dateText() != date)
            continue;
        const QDate day = QDate::fromString(date, u"yyyy-MM-dd"_s);
        return day.isValid() ? static_cast<double>(day.toJulianDay()) * DaySeconds + secs : secs;
    }
}

// The C library's local time: a tenth of a microsecond, where QDateTime's
// takes some microseconds and the texts some tens.
double SystemClock::localSeconds() const
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const qint64 day = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).toJulianDay();
    return static_cast<double>(day) * DaySeconds + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec
        + now.tv_nsec / 1e9;
}

double Clock::monotonicSeconds() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::busyWait(double seconds)
{
    using namespace std::chrono;
    const auto until = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds));
    // Sleeping in small steps keeps the processor free; no event is handled.
    while (steady_clock::now() < until)
        std::this_thread::sleep_for(milliseconds(1));
}

void SystemClock::beep()
{
    if (beepHook_) {
        beepHook_();
        return;
    }
    std::fputs("\a", stderr);
    std::fflush(stderr);
}

double SystemClock::random()
{
    // xorshift64*: a fixed seed gives the same sequence on every run.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const unsigned long long r = state_ * 0x2545F4914F6CDD1DULL;
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}
