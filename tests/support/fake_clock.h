#pragma once
// A clock the test sets: fixed date and time, waits that pass at once (and
// move the time on), counted beeps and scripted random numbers.
#include "platform/clock.h"

#include <QList>

#include <deque>

class FakeClock : public Clock {
public:
    FakeClock();
    QString dateText() const override { return date_; }
    QString timeText() const override;
    double secondsSinceMidnight() const override { return seconds_; }
    // Moves only with advance() and the waits, never with setTime().
    double monotonicSeconds() const override { return monotonic_; }
    void busyWait(double seconds) override;
    void beep() override { ++beeps_; }
    double random() override;

    // Settings. Time as "hh:mm:ss" or in seconds since midnight.
    void setDate(const QString& yyyy_mm_dd) { date_ = yyyy_mm_dd; }
    void setTime(const QString& hh_mm_ss);
    void setSeconds(double seconds) { seconds_ = seconds; }
    void advance(double seconds)
    {
        seconds_ += seconds;
        monotonic_ += seconds;
    }
    // Time passes to the given date and time ("yyyy-mm-dd", "hh:mm:ss"): the
    // monotonic clock moves as far, unlike setDate() and setTime(), which
    // step the wall clock alone.
    void passTo(const QString& yyyy_mm_dd, const QString& hh_mm_ss);
    // Values random() returns in turn; without any (or once used up) a fixed sequence.
    void scriptRandom(std::initializer_list<double> values) { randoms_.insert(randoms_.end(), values); }

    int beeps() const { return beeps_; }
    const QList<double>& waits() const { return waits_; }
    void clearRecords()
    {
        beeps_ = 0;
        waits_.clear();
    }

private:
    QString date_;
    double seconds_ = 0;
    double monotonic_ = 0;
    int beeps_ = 0;
    QList<double> waits_;
    std::deque<double> randoms_;
    unsigned long long state_ = 12345;
};
