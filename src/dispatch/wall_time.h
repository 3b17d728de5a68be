#pragma once
// Dates and times of the computer and of the panels on one scale of
// seconds, so that times either side of midnight compare. Local times, no
// zone: the office and its panels keep one local time.
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

class Clock;

namespace walltime {

qint64 seconds(QDate date, int secondsOfDay);
// The computer's date and time now.
qint64 now(const Clock& clock);
// "yyyymmddhhmmss" and back; nothing for a text that is no date and time.
QString stamp(qint64 seconds);
std::optional<qint64> fromStamp(QStringView stamp);
// A panel's batch date "yyyy-mm-dd" and time "hh:mm:ss".
std::optional<qint64> fromPanel(QByteArrayView date, QByteArrayView time);
// "yyyymmddhhmmss" as the clerk reads it: "2026-12-12 08:15:30".
QString shown(QStringView stamp);

}  // namespace walltime
