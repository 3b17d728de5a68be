/*
 * Supplies the archived-day screen's message texts and confirms a typed day. ConfirmArchivedDay
 * rejects a day that is not a valid 8-digit date before any file is opened. Otherwise it counts
 * the day's schedule lines. With none, it removes a zero-length schedule file and reports
 * NoSchedule. With some, it lists the day's archive and reports Confirmed. The messages join their
 * sentences with bare carriage returns.
 */
#include "dailyreports/archived_day.h"

#include "foundation/formatting.h"
#include "platform/files.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString CR = u"\r"_s;
}

QString archivedday::detailBusyText() { return u"출하 일보 출력중. 기다려 주십시요."_s; }
QString archivedday::backupBusyText() { return u"사무실용 BACK UP중 입니다."_s; }

QString archivedday::noScheduleMessage()
{
    return u"예정 내역이 없습니다. "_s + CR + CR + u"예정 내역을 확인하시기 바랍니다."_s + CR + CR;
}
QString archivedday::noScheduleTitle() { return u"예정 내역 없음 메세지"_s; }

QString archivedday::invalidDayMessage()
{
    return u"보관 일자가 올바르지 않습니다. "_s + CR + CR + u"확인후 입력하여 주시기 바랍니다."_s + CR + CR;
}
QString archivedday::invalidDayTitle() { return u"일자 착오 메세지"_s; }

QString archivedday::scheduleCountLabel(int count) { return u"예정 ="_s + NumberText(count); }

ArchivedDayConfirmation ConfirmArchivedDay(const MachinePaths& paths, const ProgramState& state,
                                           const QString& day)
{
    ArchivedDayConfirmation result;
    // The result keeps its defaults here: outcome InvalidDay, scheduleCount 0, an empty listing.
    if (!isValidDate8(day))
        return result;
    {
        // The inner block ends the schedule file's lifetime before its path is checked and removed
        // below.
        ScheduleFile schedule = datafiles::openScheduleFile(paths, state, day);
        result.scheduleCount = schedule.recount();
    }
    if (result.scheduleCount == 0) {
        // The count created the file when it was missing; only an empty file
        // goes, a torn one keeps its bytes.
        const QString path = datafiles::schedulePath(paths, state, day);
        if (files::exists(path) && files::length(path) == 0)
            files::remove(path);
        result.outcome = ArchivedDayConfirmation::NoSchedule;
        return result;
    }
    ShipmentFile archive = datafiles::openDailyArchive(paths, state, day);
    result.listing = ListShipmentLog(archive);
    result.outcome = ArchivedDayConfirmation::Confirmed;
    return result;
}
