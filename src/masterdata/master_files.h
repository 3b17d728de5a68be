#pragma once
// Whole-file operations of the master tables: the clear-all and the floppy
// copies, behind the program pass code.
#include "foundation/data_files.h"
#include "foundation/program_state.h"

#include <QString>
#include <QStringList>

class AccessCodes;
class Dialogs;
class MachinePaths;

namespace masterfiles {

// The four master files of the work folder.
enum class Master { Mix, Truck, Customer, Site };

QString fileName(Master master);  // "bai.dat", "cha.dat", "go.dat", "nab.dat"
int recordLength(Master master);
// Host path of the master file in the work folder.
QString masterPath(const MachinePaths& paths, const ProgramState& state, Master master);
// Host path of its copy on the floppy ("a:\bai.dat" ...).
QString floppyPath(const MachinePaths& paths, Master master);

// Writes the blank record into numbers 1 to 999 (mix records keep the
// default air content "4.51.5" and KS flag "YES"); records after 999 stay.
void clearAll(const MachinePaths& paths, const ProgramState& state, Master master);

// Copies the master file to the floppy, replacing the copy there.
void saveToFloppy(const MachinePaths& paths, const ProgramState& state, Master master);
// Replaces the master file by the floppy copy in one rename, after checking
// that the copy holds whole records; on any failure the master file stays as it was.
void loadFromFloppy(const MachinePaths& paths, const ProgramState& state, Master master);

// The customer of a site: a customer number outside 1..999 or beyond the
// file reads as the blank record (never record 0).
CustomerRecord readSiteCustomer(CustomerFile& customers, const QString& customerNo);
// A customer's fields in the order the customer boxes show them (the reserve left out).
QStringList customerFields(const CustomerRecord& c);

// Which wrong-code message the pass-code prompt shows.
enum class Operation { ClearAll, FloppyCopy };
// Asks the program pass code as a password. True when it is right; a wrong
// answer gets the operation's message, an empty answer or Cancel nothing.
bool askProgramPassCode(Dialogs& dialogs, const AccessCodes& codes, Operation operation);

// The disk question of the floppy copies; true on OK.
bool askForDisk(Dialogs& dialogs);

}  // namespace masterfiles
