/*
 * Helpers behind reserving a load on a panel's dispatch queue. They list the day's order lines,
 * load volumes and truck numbers to pick from, check a pick against the queue, the line and the
 * files, and write the pick into the queue's first empty row. Schedule records are read by order
 * line, and a missing day file or schedule folder is made along the way. ReserveLoad itself checks
 * only for an empty row, so every other refusal comes from CheckReservation. QueueRowOfLoad
 * rebuilds a row from a load key alone.
 */
#include "dispatch/reservation.h"

#include "dispatch/order_counters.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/machine_paths.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

ScheduleFile OpenScheduleMakingFolder(const MachinePaths& paths, const ProgramState& state,
                                      const QString& day)
{
    // Only a missing path is handled here: the folder is made and the open is tried once more, and
    // a failure of that second open reaches the caller.
    try {
        return datafiles::openScheduleFile(paths, state, day);
    } catch (const AppError& e) {
        if (e.number() != err::PathNotFound)
            throw;
    }
    files::makeFolder(datafiles::scheduleFolderPath(paths, state));
    return datafiles::openScheduleFile(paths, state, day);
}

ScheduleRecord ReadOrderLine(const MachinePaths& paths, const ProgramState& state, const QString& day,
                             const QString& line)
{
    return datafiles::readScheduleRecord(paths, state, day, RecordCodeNumber(line));
}

OrderLineList ListOrderLines(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    // A missing day file is made empty, as opening a record file makes it; a
    // folder that cannot be written lists nothing instead of failing.
    if (!files::exists(datafiles::schedulePath(paths, state, day))) {
        try {
            // Any error other than a denied permission still reaches the caller.
            OpenScheduleMakingFolder(paths, state, day);
        } catch (const AppError& e) {
            if (e.number() != err::PermissionDenied)
                throw;
        }
    }
    OrderLineList list;
    const ScheduleSnapshot file = datafiles::readScheduleFile(paths, state, day);
    list.Count = file.count();
    // Records past LastScheduleLine are not listed even when the file holds more, while Count
    // still gives the file's own count.
    for (int n = 1; n <= std::min(list.Count, datafiles::LastScheduleLine); ++n) {
        const ScheduleRecord r = file.read(n);
        if (r.SiteName.left(4) == u"    "_s)
            continue;
        list.Items << ZeroPad(n, 2) + u' ' + r.CustomerName + u' ' + r.SiteName + u' ' + r.MixNo + u'('
                + r.ProductName + u')';
    }
    return list;
}

QStringList LoadVolumes()
{
    QStringList list;
    auto whole = [&](int w) { list << QString::number(w) + u".00"_s; };
    auto tenths = [&](int w) {
        for (int d = 9; d >= 1; --d)
            list << QString::number(w) + u'.' + QString::number(d) + u'0';
    };
    // The list runs 6.00, 5.00 … 1.00, then 6.90 down to 0.10 by tenths of each whole, then 9.00,
    // 8.00, 7.00, then 9.90 down to 6.10.
    for (int w = 6; w >= 1; --w)
        whole(w);
    for (int w = 6; w >= 0; --w)
        tenths(w);
    for (int w = 9; w >= 7; --w)
        whole(w);
    for (int w = 9; w >= 6; --w)
        tenths(w);
    return list;
}

QStringList TruckNumbers(const ProgramState& state)
{
    QStringList list;
    // A table slot from 1 to 999 is listed when the first three characters of its name are not all
    // blank; slot 7 lists as "007".
    for (int i = 1; i <= 999; ++i) {
        if (!state.TruckLookupTable[i].Name.left(3).trimmed().isEmpty())
            list << ZeroPad(i, 3);
    }
    return list;
}

bool MixFileNamesMix(const MachinePaths& paths, const ProgramState& state, const QString& mixNo)
{
    // Only three digits from 001 to 999 pass, so "7", "07a" and "000" are refused before the mix
    // file is opened; a missing mix file also refuses.
    if (mixNo.size() != 3)
        return false;
    for (QChar c : mixNo) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int n = mixNo.toInt();
    if (n < 1 || n > 999)
        return false;
    if (!files::exists(datafiles::workPath(paths, state, QString::fromUtf16(datafiles::MixName))))
        return false;
    MixFile file = datafiles::openMixFile(paths, state);
    return !datafiles::readOrBlank(file, n).ProductName.trimmed().isEmpty();
}

bool WorkFolderWritable(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    const QString orderLines = datafiles::schedulePath(paths, state, day);
    // The day's schedule file only needs to be writable where it already exists, since otherwise
    // it is made new in the folder.
    return files::writable(paths.resolve(state.WorkFolder))
        && (!files::exists(orderLines) || files::writable(orderLines));
}

QString FolderReadOnlyText(const MachinePaths& paths, const ProgramState& state)
{
    // The message shows the folder both as configured and as resolved on this computer, with
    // native separators.
    const QString host = QDir::toNativeSeparators(QDir::cleanPath(paths.resolve(state.WorkFolder)));
    return u"작업 폴더("_s + state.WorkFolder + u" = "_s + host + u")에 기록할 수 없습니다. "_s;
}

ReservationRefusal CheckReservation(const MachinePaths& paths, const ProgramState& state, Panel panel,
                                    const LoadPick& pick, bool sameTruckAllowed, bool lineOpen,
                                    bool queueFileOk, bool folderWritable)
{
    // The checks run in this order and the first one that fails is the refusal given, so a full
    // queue is reported even while the line is down.
    const DispatchQueue& queue = panel == Panel::A ? state.QueueA : state.QueueB;
    // The queue counts as full once its last row is occupied.
    if (queue.row(DispatchQueue::Rows).occupied())
        return ReservationRefusal::QueueFull;
    if (!lineOpen)
        return ReservationRefusal::LineDown;
    if (!folderWritable)
        return ReservationRefusal::FolderReadOnly;
    if (!queueFileOk)
        return ReservationRefusal::QueueFileDown;
    if (pick.ScheduleNo.isEmpty() || pick.Volume.isEmpty() || pick.TruckNo.isEmpty()
        || !MixFileNamesMix(paths, state, pick.MixNo))
        return ReservationRefusal::Incomplete;
    // A truck already in a row of either panel refuses the pick unless the same truck is allowed.
    if (!sameTruckAllowed) {
        for (int i = 1; i <= DispatchQueue::Rows; ++i) {
            if (state.QueueA.row(i).TruckNo == pick.TruckNo || state.QueueB.row(i).TruckNo == pick.TruckNo)
                return ReservationRefusal::SameTruck;
        }
    }
    return ReservationRefusal::None;
}

QueueRow QueueRowOfLoad(const MachinePaths& paths, const ProgramState& state, const QByteArray& key,
                        const QString& line, const QString& day)
{
    QueueRow row;
    row.OrderLine = line;
    row.Day = day;
    row.Key = key;
    // The key holds the mix number in bytes 0–2, the volume in hundredths in bytes 3–5 and the
    // truck in bytes 6–8, so "350" becomes "3.50".
    row.MixNo = QString::fromLatin1(key.left(3)).trimmed();
    row.LoadVolume = QString::number(key.mid(3, 3).toInt() / 100.0, 'f', 2);
    row.TruckNo = QString::fromLatin1(key.mid(6, 3)).trimmed();
    try {
        // An empty day reads the record from the state's work date.
        const ScheduleRecord r = ReadOrderLine(paths, state, day.isEmpty() ? state.WorkDate : day, line);
        row.SiteName = r.SiteName;
        row.CustomerName = r.CustomerName;
        row.ProductName = r.ProductName;
        row.Shipped = FormatHundredths(NumericValue(r.ShippedVolume) * 100, 7);
    } catch (const std::exception&) {
        // the names stay blank where the schedule cannot be read
    }
    return row;
}

int ReserveLoad(const MachinePaths& paths, ProgramState& state, Panel panel, const LoadPick& pick,
                const QString& day, const std::function<bool(QueueRow& row)>& keep)
{
    DispatchQueue& queue = state.queue(panel);
    // Zero means there is no empty row, and nothing is written.
    const int target = queue.firstEmpty();
    if (target == 0)
        return 0;
    // The record is read before the row is touched, so a failing read leaves the queue as it was.
    const ScheduleRecord r = ReadOrderLine(paths, state, day, pick.ScheduleNo);

    QueueRow& row = queue.row(target);
    row = QueueRow{};
    row.OrderLine = pick.ScheduleNo;
    row.SiteName = r.SiteName;
    row.CustomerName = r.CustomerName;
    row.MixNo = pick.MixNo;
    row.ProductName = r.ProductName;
    row.Shipped = FormatHundredths(NumericValue(r.ShippedVolume) * 100, 7);
    row.LoadVolume = pick.Volume;
    row.TruckNo = pick.TruckNo;
    row.Day = day;
    // Taken back when it cannot be kept or counted; the row was the first empty one.
    try {
        // A keep that returns false, or a throw from it or from counting the ordered volume,
        // clears the row again and reserves nothing.
        if (keep && !keep(row)) {
            queue.clearRow(target);
            return 0;
        }
        state.CurrentLoadScheduleNo = pick.ScheduleNo;
        state.CurrentLoadVolume = pick.Volume;
        AddOrderedVolume(paths, state, OrderLineLoad{day, pick.ScheduleNo, pick.Volume});
    } catch (...) {
        queue.clearRow(target);
        throw;
    }

    state.CurrentLoadMixNo = pick.MixNo;
    state.CurrentLoadTruckNo = pick.TruckNo;
    state.CurrentLoadProductName = r.ProductName;
    state.CurrentLoadSiteNo = r.SiteNo;
    state.CurrentLoadAdmixtureClass = r.AdmixtureClass;
    state.CurrentLoadOrderKind = r.OrderKind;
    state.SlipPrintMode = u"Y"_s;
    const QString letter = panelLetter(panel) + u" - "_s;
    // The note names the panel, then either "지금" (now) for the first row or the truck in the row
    // before followed by "다음" (next).
    state.QueueNote = target == 1 ? letter + u"지금"_s : letter + queue.row(target - 1).TruckNo + u" 다음"_s;
    return target;
}
