#pragma once
// The list views of the master screens: one line for every present record of
// the work folder's master file, in record order.
#include <QStringList>

class MachinePaths;
struct ProgramState;

namespace masterlists {

// Mixes, trucks and customers are present when their name is (isNamed).
QStringList mixScreenList(const MachinePaths& paths, const ProgramState& state);
QStringList truckScreenList(const MachinePaths& paths, const ProgramState& state);
QStringList customerScreenList(const MachinePaths& paths, const ProgramState& state);
// A site is present when it names a customer number above 0; the line shows
// that customer (blank when the number names none).
QStringList siteScreenList(const MachinePaths& paths, const ProgramState& state);

}  // namespace masterlists
