#pragma once
// The data files of the work folder, each opened by its name. Every opener
// returns a RecordFile that is open for one operation: take it, read and
// write, and let it go out of scope (no file outlives its handler).
//
// Paths are WorkFolder followed by the file name, resolved on the machine
// folder. A missing file is created empty; a missing folder fails with 76.
// Loaders that only look open with RecordAccess::Read, so a read-only work
// folder reads as any other.
// The day files ("il\", "ye\") take their date as given: a screen checks a
// typed date first (isValidDate8 in formatting.h).
#include "foundation/program_state.h"
#include "foundation/record_file.h"
#include "foundation/records.h"
#include "platform/machine_paths.h"

#include <QString>

#include <limits>

using FolderSettingsFile = RecordFile<FolderSettingsRecord>;
using HeadTitleFile = RecordFile<HeadTitleRecord>;
using ApprovalTitlesFile = RecordFile<ApprovalTitlesRecord>;
using MixFile = RecordFile<MixRecord>;
using TruckFile = RecordFile<TruckRecord>;
using CustomerFile = RecordFile<CustomerRecord>;
using SiteFile = RecordFile<SiteRecord>;
// "ha.dat" and the day archives: one reader type, one count per open.
using ShipmentFile = RecordFile<ShipmentRecord>;
// The schedule file: call recount() where a caller closes the file and
// needs the count to include appended lines.
using ScheduleFile = RecordFile<ScheduleRecord>;
using SlipLayoutFile = RecordFile<SlipLayoutLine>;
// The schedule file read once for looking only (readScheduleFile).
using ScheduleSnapshot = RecordSnapshot<ScheduleRecord>;

namespace datafiles {

// File names inside the work folder (Windows form).
inline constexpr char16_t FolderSettingsPath[] = u"c:\\btdir.dat";
inline constexpr char16_t HeadTitleName[] = u"head.dat";
inline constexpr char16_t ApprovalTitlesName[] = u"gyeuljai.dat";
inline constexpr char16_t TotalsName[] = u"chong.dat";
inline constexpr char16_t ShipmentLogName[] = u"ha.dat";
inline constexpr char16_t MixName[] = u"bai.dat";
inline constexpr char16_t TruckName[] = u"cha.dat";
inline constexpr char16_t CustomerName[] = u"go.dat";
inline constexpr char16_t SiteName[] = u"nab.dat";
inline constexpr char16_t SlipLayoutName[] = u"yang.dat";
inline constexpr char16_t MessageLogName[] = u"msg.dat";
inline constexpr char16_t ArchiveFolderName[] = u"il\\";
inline constexpr char16_t ScheduleFolderName[] = u"ye\\";

// Windows path of a file in the work folder: WorkFolder & name.
QString workFile(const ProgramState& state, const QString& name);
// "il\" & day & ".dat" and "ye\" & day & ".dat" in the work folder.
QString dailyArchiveFile(const ProgramState& state, const QString& day);
QString scheduleFile(const ProgramState& state, const QString& day);
// The host paths of the same, resolved on the machine folder.
QString workPath(const MachinePaths& paths, const ProgramState& state, const QString& name);
QString dailyArchivePath(const MachinePaths& paths, const ProgramState& state, const QString& day);
QString schedulePath(const MachinePaths& paths, const ProgramState& state, const QString& day);
// Host paths of the "il" and "ye" folders (for creating a missing one).
QString archiveFolderPath(const MachinePaths& paths, const ProgramState& state);
QString scheduleFolderPath(const MachinePaths& paths, const ProgramState& state);

// Runs step() and returns what it returns. When the step fails with 76 (the
// folder it writes in is missing), announce(error) is called first (a screen
// tells the operator that the folder is made), then `folder` (a host path,
// e.g. scheduleFolderPath) is made and the step runs once more. Any other
// failure, and one of making the folder or of the second run, is thrown.
template <class Step, class Announce>
auto withFolderMade(const QString& folder, Step step, Announce announce) -> decltype(step())
{
    try {
        return step();
    } catch (const AppError& e) {
        if (e.number() != err::PathNotFound)
            throw;
        announce(e);
    }
    files::makeFolder(folder);
    return step();
}

// Openers. With RecordAccess::Read a file is opened for looking, without
// asking for write access, so a read-only work folder reads as any other; a
// missing file is still made empty where its folder can be written, and
// elsewhere reads as empty with nothing made.
FolderSettingsFile openFolderSettingsFile(const MachinePaths& paths,
                                          RecordAccess access = RecordAccess::ReadWrite);
HeadTitleFile openHeadFile(const MachinePaths& paths, const ProgramState& state,
                           RecordAccess access = RecordAccess::ReadWrite);
ApprovalTitlesFile openApprovalTitlesFile(const MachinePaths& paths, const ProgramState& state,
                                          RecordAccess access = RecordAccess::ReadWrite);
ShipmentFile openShipmentLog(const MachinePaths& paths, const ProgramState& state,
                             RecordAccess access = RecordAccess::ReadWrite);
// The archive of state.ReportDate, or of the given day.
ShipmentFile openDailyArchive(const MachinePaths& paths, const ProgramState& state);
ShipmentFile openDailyArchive(const MachinePaths& paths, const ProgramState& state, const QString& day);
MixFile openMixFile(const MachinePaths& paths, const ProgramState& state,
                    RecordAccess access = RecordAccess::ReadWrite);
TruckFile openTruckFile(const MachinePaths& paths, const ProgramState& state,
                        RecordAccess access = RecordAccess::ReadWrite);
CustomerFile openCustomerFile(const MachinePaths& paths, const ProgramState& state);
SiteFile openSiteFile(const MachinePaths& paths, const ProgramState& state);
// The schedule of state.WorkDate, or of the given day (the dispatch screen
// passes its own confirmed day).
ScheduleFile openScheduleFile(const MachinePaths& paths, const ProgramState& state);
ScheduleFile openScheduleFile(const MachinePaths& paths, const ProgramState& state, const QString& day);
SlipLayoutFile openSlipLayoutFile(const MachinePaths& paths, const ProgramState& state);

// Order lines the dispatch screen can name: "01".."99".
inline constexpr int LastScheduleLine = 99;

// Readers of a day's schedule that look without asking for write access: a
// missing file or folder reads as no lines and nothing is made, and a
// read-only work folder reads as any other. Other failures throw AppError.
// The file as it stands:
ScheduleSnapshot readScheduleFile(const MachinePaths& paths, const ProgramState& state, const QString& day);
// Order line n; a number outside 1..LastScheduleLine, or a line beyond the
// file, gives the all-blank record.
ScheduleRecord readScheduleRecord(const MachinePaths& paths, const ProgramState& state, const QString& day,
                                  int n);

// Reads record n of a file for a record number taken from data (an order
// line, a code): a number below 1 or above `limit` (999 for the master codes)
// gives the all-blank record instead of an error, as does one beyond the end.
// Plain read() keeps failing with 63 below 1.
template <class R>
R readOrBlank(RecordFile<R>& file, int n, int limit = std::numeric_limits<int>::max())
{
    if (n < 1 || n > limit)
        return blankRecord<R>();
    return file.read(n);
}

// ---------------------------------------------------------------------------
// Link log "msg.dat": a text file of CP949 lines, each ended by CR LF.

// Creates or empties the link log (open for output, then close).
void clearMessageLog(const MachinePaths& paths, const ProgramState& state);
// Opens the link log for append (created when missing), writes one line and
// CR LF, and closes it. The line's bytes go as they are: a frame as it was
// sent or received.
void appendMessageLog(const MachinePaths& paths, const ProgramState& state, const QByteArray& line);

// ---------------------------------------------------------------------------
// Settings and titles.

// Reads "c:\btdir.dat" into state (WorkFolder, ReceiveFolder, SendFolder
// without trailing blanks; ShipperName as stored), writing the default record
// ("c:\" three times, 10 blanks) first when the file is missing or holds no
// whole record; a whole one is read without asking for write access. Returns
// whether it wrote the defaults (a new machine).
bool loadFolderSettings(const MachinePaths& paths, ProgramState& state);
// Writes the four settings as record 1 of "c:\btdir.dat", through the
// whole-file writer: a crash leaves the old settings or the new ones.
void saveFolderSettings(const MachinePaths& paths, const ProgramState& state);

// Record 1 of "head.dat", fitted to 42 columns (42 blanks when empty); also
// stored in state.HeadTitle. Read without asking for write access.
QString loadHeadTitle(const MachinePaths& paths, ProgramState& state);
// Writes record 1 of "head.dat".
void saveHeadTitle(const MachinePaths& paths, const ProgramState& state, const QString& title);

// Reads "gyeuljai.dat" into state.ApprovalTitles (each fitted to 6), writing
// six blank titles first when the file is empty and can be written (blank
// titles are read from a read-only one).
void loadApprovalTitles(const MachinePaths& paths, ProgramState& state);
// Writes state.ApprovalTitles as record 1 of "gyeuljai.dat".
void saveApprovalTitles(const MachinePaths& paths, const ProgramState& state);

// Writes record 1 of "chong.dat" in one rename (later records stay), so a
// crash leaves the old totals or the new ones, on disk when it returns.
void saveTotals(const MachinePaths& paths, const ProgramState& state, const TotalsRecord& totals);

// ---------------------------------------------------------------------------
// Lookup tables of the start-up and of the mix and truck screens' exit:
// records 1..999 of "bai.dat" / "cha.dat" whatever the count, read without
// asking for write access. Entry i gets the code ZeroPad(i, 3) and the
// product name, admixture class and KS flag (mix) or the driver name (truck).
void loadMixLookupTable(const MachinePaths& paths, ProgramState& state);
void loadTruckLookupTable(const MachinePaths& paths, ProgramState& state);

}  // namespace datafiles
