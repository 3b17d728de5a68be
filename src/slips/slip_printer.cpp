#include "slips/slip_printer.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "slips/slip_composer.h"
#include "slips/slip_layout.h"

#include <QFileInfo>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString CR = u"\r"_s;

// The eight current-load values, read into temporaries by a reissue and
// published only when every read has succeeded.
struct CurrentLoad {
    QString MixNo, Volume, TruckNo, ProductName, SiteNo, ScheduleNo, AdmixtureClass, OrderKind;

    static CurrentLoad of(const ProgramState& s)
    {
        return {s.CurrentLoadMixNo,          s.CurrentLoadVolume,   s.CurrentLoadTruckNo,
                s.CurrentLoadProductName,    s.CurrentLoadSiteNo,   s.CurrentLoadScheduleNo,
                s.CurrentLoadAdmixtureClass, s.CurrentLoadOrderKind};
    }
    static CurrentLoad of(const ShipmentRecord& r)
    {
        return {r.MixNo,  r.LoadVolume, r.TruckNo,        r.ProductName,
                r.SiteNo, r.ScheduleNo, r.AdmixtureClass, r.OrderKind};
    }
    void publish(ProgramState& s) const
    {
        s.CurrentLoadMixNo = MixNo;
        s.CurrentLoadVolume = Volume;
        s.CurrentLoadTruckNo = TruckNo;
        s.CurrentLoadProductName = ProductName;
        s.CurrentLoadSiteNo = SiteNo;
        s.CurrentLoadScheduleNo = ScheduleNo;
        s.CurrentLoadAdmixtureClass = AdmixtureClass;
        s.CurrentLoadOrderKind = OrderKind;
    }
    // Nothing has been set since start-up (or the record holds no load).
    bool isBlank() const
    {
        for (const QString* v :
             {&MixNo, &Volume, &TruckNo, &ProductName, &SiteNo, &ScheduleNo, &AdmixtureClass, &OrderKind}) {
            if (!v->trimmed().isEmpty())
                return false;
        }
        return true;
    }
};

void tellNothingToPrint(Dialogs& dialogs)
{
    dialogs.messageBox(u"출력하실 납품서 자료가 없습니다."_s + CR + CR, mb::Information, u"출력 자료 없음"_s);
}

void tellNothingToReissue(Dialogs& dialogs)
{
    dialogs.messageBox(u"재발행하실 납품서 자료가 없습니다."_s + CR + CR, mb::Information,
                       u"재발행 자료 없음"_s);
}

// A fresh office has no layout yet ("yang.dat" missing or blank); a layout
// without its "99" line cannot set the paper length either.
void tellNoLayout(Dialogs& dialogs)
{
    dialogs.messageBox(u"납품서 발행 양식이 없어 납품서를 출력하지 못했습니다. "_s + CR + CR
                           + u"기타 관리 업무 -> 납품서 발행 양식에서"_s + CR
                           + u"양식과 용지 길이(99, 1-42 인치)를 입력하시기 바랍니다."_s + CR + CR,
                       mb::Exclamation, u"납품서 양식 없음 메세지"_s);
}

void tellBadDay(Dialogs& dialogs)
{
    dialogs.messageBox(u"일자가 올바르지 않습니다. "_s + CR + CR + u"일자를 확인하시기 바랍니다."_s + CR + CR,
                       mb::Critical, u"일자 착오 메세지"_s);
}

// Record n of a file, or the blank record when nothing exists at its path (a
// missing schedule is not created by printing a slip) or n names no record.
template <class R, class Open>
R readRecordOrBlank(const QString& hostPath, int n, Open open)
{
    if (n < 1 || !QFileInfo::exists(hostPath))
        return blankRecord<R>();
    RecordFile<R> file = open();
    return datafiles::readOrBlank(file, n);
}

}  // namespace

bool PrintDeliverySlip(AppContext& ctx, const SlipPrintOptions& options)
{
    ProgramState& st = ctx.state;
    const bool reissue = st.SlipPrintMode == u"YY"_s;
    const bool print = reissue || st.SlipPrintMode == u"Y"_s;

    const SlipLayout layout = loadSlipLayout(ctx.paths, st);

    CurrentLoad load = CurrentLoad::of(st);
    if (reissue) {
        const QString day = options.archiveDay.isEmpty() ? st.ReportDate : options.archiveDay;
        if (!isValidDate8(day)) {
            tellBadDay(ctx.dialogs);
            return false;
        }
        if (!files::exists(datafiles::dailyArchivePath(ctx.paths, st, day))) {
            tellNothingToReissue(ctx.dialogs);
            return false;
        }
        // The archive is closed again before any message box is shown.
        std::optional<ShipmentRecord> archived;
        {
            ShipmentFile archive = datafiles::openDailyArchive(ctx.paths, st, day);
            const int n = RecordCodeNumber(st.SlipRecordNo);
            if (n >= 1 && n <= archive.count())
                archived = archive.read(n);
        }
        if (!archived) {
            tellNothingToReissue(ctx.dialogs);
            return false;
        }
        load = CurrentLoad::of(*archived);
    }
    if (load.isBlank()) {
        tellNothingToPrint(ctx.dialogs);
        return false;
    }

    // The layout must give the printer a page length before "lpt1:" is opened.
    const std::optional<int> pageLength = slipPageLength(layout);
    if (print && !pageLength) {
        tellNoLayout(ctx.dialogs);
        return false;
    }

    const QString scheduleDay = options.scheduleDay.isEmpty() ? st.WorkDate : options.scheduleDay;
    if (!isValidDate8(scheduleDay)) {
        tellBadDay(ctx.dialogs);
        return false;
    }

    SlipInputs in;
    in.load = {load.MixNo,      load.ProductName, load.Volume,   load.TruckNo,
               load.ScheduleNo, st.QueueNote,     st.ShipperName};
    in.printDate = ctx.clock.dateText();
    in.printTime = ctx.clock.timeText();
    in.schedule = readRecordOrBlank<ScheduleRecord>(
        datafiles::schedulePath(ctx.paths, st, scheduleDay), RecordCodeNumber(load.ScheduleNo),
        [&] { return datafiles::openScheduleFile(ctx.paths, st, scheduleDay); });
    in.mix = readRecordOrBlank<MixRecord>(
        datafiles::workPath(ctx.paths, st, QString::fromUtf16(datafiles::MixName)),
        RecordCodeNumber(load.MixNo), [&] { return datafiles::openMixFile(ctx.paths, st); });
    in.truck = readRecordOrBlank<TruckRecord>(
        datafiles::workPath(ctx.paths, st, QString::fromUtf16(datafiles::TruckName)),
        RecordCodeNumber(load.TruckNo), [&] { return datafiles::openTruckFile(ctx.paths, st); });

    // The loads still queued on the dispatch screen count into "62"/"65"; an
    // archived day's order line has nothing to do with today's queues. A row
    // reserved on another day belongs to another schedule.
    if (!reissue) {
        for (const DispatchQueue* queue : {&st.QueueA, &st.QueueB}) {
            for (int k = 1; k <= DispatchQueue::Rows; ++k) {
                const QueueRow& row = queue->row(k);
                if (row.occupied() && (row.Day.isEmpty() || row.Day == scheduleDay))
                    in.queued.push_back({row.OrderLine, row.LoadVolume});
            }
        }
    }

    const ComposedSlip slip = composeSlip(layout, in);

    if (reissue) {
        load.publish(st);
        st.SlipPrintMode = u"Y"_s;
    }

    if (!print) {
        if (options.preview) {
            for (const QString& line : slipPreviewLines(slip))
                options.preview->addLine(line);
        }
        return true;
    }

    PrintJob job(ctx.paths);
    job.printRaw(slipPageLengthCommand(*pageLength));
    for (const QString& line : slip.lines)
        job.printLine(line);
    job.formFeed();
    job.printRaw(slipPageLengthCommand(66));
    job.close();
    return true;
}
