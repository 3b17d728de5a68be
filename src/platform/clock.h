#pragma once
// Date, time, waits, beep and the test mode's random numbers.
#include <QString>

#include <functional>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QString dateText() const = 0;  // "yyyy-mm-dd" whatever the locale
    virtual QString timeText() const = 0;  // "hh:mm:ss"
    virtual double secondsSinceMidnight() const = 0;
    // The local date and time in seconds, to the fraction: the date's Julian
    // day times 86400 plus the seconds since midnight, read as one (a
    // midnight between the date and the time cannot put the time on the
    // wrong day). Dates and times either side of midnight compare.
    virtual double localSeconds() const;
    // Seconds on a monotonic clock (any origin): for intervals that a change of
    // the wall clock must not stretch or cut short.
    virtual double monotonicSeconds() const;
    // Busy wait on a monotonic clock; handles no events.
    virtual void busyWait(double seconds) = 0;
    virtual void beep() = 0;
    // Random value in [0, 1), the same sequence on every run.
    virtual double random() = 0;
};

// The real clock.
class SystemClock : public Clock {
public:
    // beepHook makes the sound (the screens pass QApplication::beep); without
    // one a BEL goes to the terminal.
    explicit SystemClock(std::function<void()> beepHook = {});
    QString dateText() const override;
    QString timeText() const override;
    double secondsSinceMidnight() const override;
    // Without text: the link's tick reads it.
    double localSeconds() const override;
    void busyWait(double seconds) override;
    void beep() override;
    double random() override;

private:
    std::function<void()> beepHook_;
    unsigned long long state_ = 0x2545F4914F6CDD1DULL;
};
