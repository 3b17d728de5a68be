#include "foundation/startup.h"

#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/files.h"

void TakeToday(ProgramState& state, const Clock& clock)
{
    const QString today = clock.dateText();
    state.TodayYear = today.mid(0, 4);
    state.TodayMonth = today.mid(5, 2);
    state.TodayDay = today.mid(8, 2);
}

namespace {

// A new machine also gets the folder that stands for drive a:, so the office
// backup and the floppy copies work from the first day. A removable medium
// set in the settings is left alone: its mount point is not ours to make.
void makeFloppyFolder(const MachinePaths& paths)
{
    if (!paths.floppyIsHomeFolder() || files::folderExists(paths.floppyFolder()))
        return;
    try {
        files::makeFolder(paths.floppyFolder());
    } catch (const AppError&) {
        // The start goes on; a floppy copy then reports the missing folder.
    }
}

}  // namespace

void StartupLoad(const MachinePaths& paths, ProgramState& state, const Clock& clock)
{
    TakeToday(state, clock);
    state.WorkDate = state.TodayYear + state.TodayMonth + state.TodayDay;
    if (datafiles::loadFolderSettings(paths, state))
        makeFloppyFolder(paths);
    state.MixRecordCount = datafiles::openMixFile(paths, state, RecordAccess::Read).count();
}
