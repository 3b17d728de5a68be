#pragma once
// What the program takes in when the main menu loads: today's date parts,
// the work date, the folder settings and the size of the mix file.
class Clock;
class MachinePaths;
struct ProgramState;

// TodayYear, TodayMonth and TodayDay from the clock's "yyyy-mm-dd", by position.
void TakeToday(ProgramState& state, const Clock& clock);

// The start-up load: today's parts, the work date (today), the folder
// settings of "c:\btdir.dat" (written with the defaults on a new machine,
// which also gets the folder of drive a: unless a medium is set), and
// MixRecordCount from the work folder's mix file, which is created in a new
// work folder that can be written (one that cannot is read as it stands). A
// work folder that cannot be reached fails with AppError.
void StartupLoad(const MachinePaths& paths, ProgramState& state, const Clock& clock);
