/*
 * Puts dates and times on one count of seconds, Julian day × 86400 plus the seconds of the day,
 * and converts between that count, fourteen-digit stamps and the panel's date and time text. Text
 * that fails to parse, or has the wrong length, gives nothing.
 */
#include "dispatch/wall_time.h"

#include "platform/clock.h"

#include <QTime>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace walltime {

namespace {

constexpr qint64 Day = 24 * 3600;

std::optional<qint64> of(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Milliseconds are cut to whole seconds.
    return seconds(date, time.msecsSinceStartOfDay() / 1000);
}

}  // namespace

// For example, 08:15:30 on Julian day J gives J × 86400 + 29730.
qint64 seconds(QDate date, int secondsOfDay) { return date.toJulianDay() * Day + secondsOfDay; }

// The fraction of the current second is dropped.
qint64 now(const Clock& clock) { return static_cast<qint64>(std::floor(clock.localSeconds())); }

QString stamp(qint64 seconds)
{
    // This is floor division, so a negative count still lands in the day before it: -1 gives day
    // -1 and 86399 seconds.
    const qint64 day = seconds >= 0 ? seconds / Day : (seconds - Day + 1) / Day;
    const int secs = static_cast<int>(seconds - day * Day);
    return QDate::fromJulianDay(day).toString(u"yyyyMMdd"_s)
        + QTime(0, 0).addSecs(secs).toString(u"HHmmss"_s);
}

std::optional<qint64> fromStamp(QStringView stamp)
{
    if (stamp.size() != 14)
        return std::nullopt;
    return of(QDate::fromString(stamp.left(8).toString(), u"yyyyMMdd"_s),
              QTime::fromString(stamp.mid(8).toString(), u"HHmmss"_s));
}

std::optional<qint64> fromPanel(QByteArrayView date, QByteArrayView time)
{
    return of(QDate::fromString(QString::fromLatin1(date), u"yyyy-MM-dd"_s),
              QTime::fromString(QString::fromLatin1(time), u"HH:mm:ss"_s));
}

QString shown(QStringView stamp)
{
    // Text of any other length is shown as it stands.
    if (stamp.size() != 14)
        return stamp.toString();
    const QString s = stamp.toString();
    return s.left(4) + u'-' + s.mid(4, 2) + u'-' + s.mid(6, 2) + u' ' + s.mid(8, 2) + u':' + s.mid(10, 2)
        + u':' + s.mid(12, 2);
}

}  // namespace walltime
