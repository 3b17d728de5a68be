/*
 * Builds the paths of the work folder's record files, opens them with the access asked for, and
 * loads or saves folder settings, titles, totals and code lookup tables through ProgramState.
 * Every work-file path is state.WorkFolder joined to a name and then resolved by MachinePaths, so
 * those paths depend on the folder that loadFolderSettings reads. A record file opened for reading
 * is first created empty where it is missing and its folder takes writes.
 */
#include "foundation/data_files.h"

#include "foundation/formatting.h"
#include "foundation/record_rewrite.h"
#include "platform/files.h"

#include <QFileInfo>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace datafiles {

namespace {
QString name(const char16_t* text) { return QString::fromUtf16(text); }

// Whether the file, or the folder a missing one would be made in, takes
// writes as the system answers. A missing folder counts as writable: opening
// the file for writing then fails with 76, as it always did.
bool takesWrites(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // A missing folder gives true. Otherwise the file is checked if it exists, and the folder if
    // it does not.
    return !files::folderExists(folder) || files::writable(files::exists(path) ? path : folder);
}

// A record file opened as `access` says. Opened for reading only, a missing
// file is still made empty first, as opening it for writing makes it, where
// its folder takes writes; where it does not, the file reads as that empty
// file and nothing is made.
template <class File>
File openRecords(const QString& path, RecordAccess access)
{
    // The temporary opened here with the default access creates the missing file and is dropped at
    // once; the real handle follows.
    if (access == RecordAccess::Read && !files::exists(path) && takesWrites(path))
        File{path};
    return File(path, access);
}

// A record file of the work folder by its name.
template <class File>
File openWork(const MachinePaths& paths, const ProgramState& state, const char16_t* fileName,
              RecordAccess access = RecordAccess::ReadWrite)
{
    return openRecords<File>(workPath(paths, state, name(fileName)), access);
}
}  // namespace

// This is plain concatenation, so WorkFolder must end in a separator: "c:\" with "il" gives
// "c:\il".
QString workFile(const ProgramState& state, const QString& fileName) { return state.WorkFolder + fileName; }

QString dailyArchiveFile(const ProgramState& state, const QString& day)
{
    // A day's archive file name is the archive folder name, then the day, then ".dat".
    return workFile(state, name(ArchiveFolderName) + day + u".dat"_s);
}

QString scheduleFile(const ProgramState& state, const QString& day)
{
    return workFile(state, name(ScheduleFolderName) + day + u".dat"_s);
}

QString workPath(const MachinePaths& paths, const ProgramState& state, const QString& fileName)
{
    return paths.resolve(workFile(state, fileName));
}

QString dailyArchivePath(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    return paths.resolve(dailyArchiveFile(state, day));
}

QString schedulePath(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    return paths.resolve(scheduleFile(state, day));
}

QString archiveFolderPath(const MachinePaths& paths, const ProgramState& state)
{
    return paths.resolve(workFile(state, u"il"_s));
}

QString scheduleFolderPath(const MachinePaths& paths, const ProgramState& state)
{
    return paths.resolve(workFile(state, u"ye"_s));
}

FolderSettingsFile openFolderSettingsFile(const MachinePaths& paths, RecordAccess access)
{
    return openRecords<FolderSettingsFile>(paths.resolve(name(FolderSettingsPath)), access);
}

HeadTitleFile openHeadFile(const MachinePaths& paths, const ProgramState& state, RecordAccess access)
{
    return openWork<HeadTitleFile>(paths, state, HeadTitleName, access);
}

ApprovalTitlesFile openApprovalTitlesFile(const MachinePaths& paths, const ProgramState& state,
                                          RecordAccess access)
{
    return openWork<ApprovalTitlesFile>(paths, state, ApprovalTitlesName, access);
}

ShipmentFile openShipmentLog(const MachinePaths& paths, const ProgramState& state, RecordAccess access)
{
    return openWork<ShipmentFile>(paths, state, ShipmentLogName, access);
}

// The day defaults to the report date, and a schedule file's day (below) to the work date.
ShipmentFile openDailyArchive(const MachinePaths& paths, const ProgramState& state)
{
    return openDailyArchive(paths, state, state.ReportDate);
}

ShipmentFile openDailyArchive(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    // Opened directly, not through openRecords, so a missing archive is not created empty first.
    return ShipmentFile(dailyArchivePath(paths, state, day));
}

MixFile openMixFile(const MachinePaths& paths, const ProgramState& state, RecordAccess access)
{
    return openWork<MixFile>(paths, state, MixName, access);
}

TruckFile openTruckFile(const MachinePaths& paths, const ProgramState& state, RecordAccess access)
{
    return openWork<TruckFile>(paths, state, TruckName, access);
}

CustomerFile openCustomerFile(const MachinePaths& paths, const ProgramState& state)
{
    return openWork<CustomerFile>(paths, state, CustomerName);
}

SiteFile openSiteFile(const MachinePaths& paths, const ProgramState& state)
{
    return openWork<SiteFile>(paths, state, SiteName);
}

ScheduleFile openScheduleFile(const MachinePaths& paths, const ProgramState& state)
{
    return openScheduleFile(paths, state, state.WorkDate);
}

ScheduleFile openScheduleFile(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    return ScheduleFile(schedulePath(paths, state, day));
}

SlipLayoutFile openSlipLayoutFile(const MachinePaths& paths, const ProgramState& state)
{
    return openWork<SlipLayoutFile>(paths, state, SlipLayoutName);
}

ScheduleSnapshot readScheduleFile(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    return ScheduleSnapshot(schedulePath(paths, state, day));
}

ScheduleRecord readScheduleRecord(const MachinePaths& paths, const ProgramState& state, const QString& day,
                                  int n)
{
    // A line outside 1..LastScheduleLine gives a blank record without opening the file.
    if (n < 1 || n > LastScheduleLine)
        return blankRecord<ScheduleRecord>();
    return readScheduleFile(paths, state, day).read(n);
}

void clearMessageLog(const MachinePaths& paths, const ProgramState& state)
{
    // Writing empty text empties the log.
    files::writeText(workPath(paths, state, name(MessageLogName)), {});
}

void appendMessageLog(const MachinePaths& paths, const ProgramState& state, const QByteArray& line)
{
    // Each line is ended with CR LF.
    files::appendText(workPath(paths, state, name(MessageLogName)), line + "\r\n");
}

bool loadFolderSettings(const MachinePaths& paths, ProgramState& state)
{
    const QString path = paths.resolve(name(FolderSettingsPath));
    // A new machine's defaults go in whole, like every save of the settings.
    const bool fresh
        = !files::exists(path) || files::length(path) < RecordLayout<FolderSettingsRecord>::length;
    if (fresh) {
        // Record 1 is replaced with the defaults: three folders "c:\" and a blank ten-character
        // shipper name.
        replaceLeadingRecords<FolderSettingsRecord>(path, 1, [](int) {
            return FolderSettingsRecord{u"c:\\"_s, u"c:\\"_s, u"c:\\"_s, QString(10, u' ')};
        });
    }
    const FolderSettingsRecord record = openFolderSettingsFile(paths, RecordAccess::Read).read(1);
    // Trailing blanks are trimmed from the three folders, but ShipperName is kept as stored. The
    // return value says whether defaults were written.
    state.WorkFolder = TrimRight(record.WorkFolder);
    state.ReceiveFolder = TrimRight(record.ReceiveFolder);
    state.SendFolder = TrimRight(record.SendFolder);
    state.ShipperName = record.ShipperName;
    return fresh;
}

void saveFolderSettings(const MachinePaths& paths, const ProgramState& state)
{
    replaceLeadingRecords<FolderSettingsRecord>(paths.resolve(name(FolderSettingsPath)), 1, [&](int) {
        return FolderSettingsRecord{state.WorkFolder, state.ReceiveFolder, state.SendFolder,
                                    state.ShipperName};
    });
}

QString loadHeadTitle(const MachinePaths& paths, ProgramState& state)
{
    // The title is kept in state and also returned.
    state.HeadTitle = openHeadFile(paths, state, RecordAccess::Read).read(1).HeadTitle;
    return state.HeadTitle;
}

void saveHeadTitle(const MachinePaths& paths, const ProgramState& state, const QString& title)
{
    HeadTitleFile file = openHeadFile(paths, state);
    // The default access opens the file read-write, so it is created if missing.
    file.write(1, {title});
}

void loadApprovalTitles(const MachinePaths& paths, ProgramState& state)
{
    ApprovalTitlesFile file = openApprovalTitlesFile(paths, state, RecordAccess::Read);
    // A file without titles gets six blank ones, where it takes writes.
    if (file.count() == 0 && takesWrites(file.path()))
        openApprovalTitlesFile(paths, state).write(1, {});
    const ApprovalTitlesRecord r = file.read(1);
    // The six titles are copied in record order into the state's array.
    state.ApprovalTitles = {r.Title1, r.Title2, r.Title3, r.Title4, r.Title5, r.Title6};
}

void saveApprovalTitles(const MachinePaths& paths, const ProgramState& state)
{
    ApprovalTitlesFile file = openApprovalTitlesFile(paths, state);
    const auto& t = state.ApprovalTitles;
    file.write(1, {t[0], t[1], t[2], t[3], t[4], t[5]});
}

void saveTotals(const MachinePaths& paths, const ProgramState& state, const TotalsRecord& totals)
{
    // The totals become the file's single leading record.
    replaceLeadingRecords<TotalsRecord>(workPath(paths, state, name(TotalsName)), 1,
                                        [&](int) { return totals; });
}

namespace {
// The codes "001".."999" of the lookup tables, made once.
const QString& codeText(int i)
{
    // The table is built once, on first use. Index 0 stays empty and 7 gives "007". i must be in
    // 0..999.
    static const std::array<QString, 1000> codes = [] {
        std::array<QString, 1000> c;
        for (int n = 1; n < 1000; ++n)
            c[n] = ZeroPad(n, 3);
        return c;
    }();
    return codes[i];
}
}  // namespace

void loadMixLookupTable(const MachinePaths& paths, ProgramState& state)
{
    MixFile file = openMixFile(paths, state, RecordAccess::Read);
    // The record count is stored, but all 999 entries are filled whatever the count is.
    state.MixRecordCount = file.count();
    // Only three fields are needed: decode those of each record.
    for (int i = 1; i <= 999; ++i) {
        const RecordView<MixRecord> r = file.view(i);
        // Each entry holds the code, the product name, the admixture class and KsFlag, with only
        // those three fields decoded from the record.
        state.MixLookupTable[i] = {codeText(i), r.text(&MixRecord::ProductName),
                                   r.text(&MixRecord::AdmixtureClass), r.text(&MixRecord::KsFlag)};
    }
}

void loadTruckLookupTable(const MachinePaths& paths, ProgramState& state)
{
    TruckFile file = openTruckFile(paths, state, RecordAccess::Read);
    for (int i = 1; i <= 999; ++i)
        state.TruckLookupTable[i] = {codeText(i), file.view(i).text(&TruckRecord::DriverName), {}, {}};
}

}  // namespace datafiles
