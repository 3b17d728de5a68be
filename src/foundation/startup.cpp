#include "foundation/startup.h"

#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "platform/clock.h"

void TakeToday(ProgramState& state, const Clock& clock)
{
    const QString today = clock.dateText();
    state.TodayYear = today.mid(0, 4);
    state.TodayMonth = today.mid(5, 2);
    state.TodayDay = today.mid(8, 2);
}

void StartupLoad(const MachinePaths& paths, ProgramState& state, const Clock& clock)
{
    TakeToday(state, clock);
    state.WorkDate = state.TodayYear + state.TodayMonth + state.TodayDay;
    datafiles::loadFolderSettings(paths, state);
    state.MixRecordCount = datafiles::openMixFile(paths, state).count();
}
