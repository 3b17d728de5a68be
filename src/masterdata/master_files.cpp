#include "masterdata/master_files.h"

#include "foundation/formatting.h"
#include "foundation/record_file.h"
#include "foundation/records.h"
#include "platform/access_codes.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/machine_paths.h"

using namespace Qt::Literals::StringLiterals;

namespace masterfiles {

namespace {

constexpr int LastRecord = 999;
// The error number and text of a file that does not hold whole records.
constexpr int BadRecordLength = 59;

template <typename R>
void writeBlankRecords(const QString& path, const R& blank)
{
    RecordFile<R> file(path);
    for (int n = 1; n <= LastRecord; ++n)
        file.write(n, blank);
}

}  // namespace

QString fileName(Master master)
{
    switch (master) {
    case Master::Mix: return u"bai.dat"_s;
    case Master::Truck: return u"cha.dat"_s;
    case Master::Customer: return u"go.dat"_s;
    case Master::Site: return u"nab.dat"_s;
    }
    return {};
}

int recordLength(Master master)
{
    switch (master) {
    case Master::Mix: return MixRecord::Length;
    case Master::Truck: return TruckRecord::Length;
    case Master::Customer: return CustomerRecord::Length;
    case Master::Site: return SiteRecord::Length;
    }
    return 1;
}

QString masterPath(const MachinePaths& paths, const ProgramState& state, Master master)
{
    return paths.resolve(state.WorkFolder + fileName(master));
}

QString floppyPath(const MachinePaths& paths, Master master)
{
    return paths.resolve(u"a:\\"_s + fileName(master));
}

void clearAll(const MachinePaths& paths, const ProgramState& state, Master master)
{
    const QString path = masterPath(paths, state, master);
    switch (master) {
    case Master::Mix: {
        MixRecord blank;
        blank.AirContent = u"4.51.5"_s;
        blank.KsFlag = u"YES"_s;
        writeBlankRecords(path, blank);
        break;
    }
    case Master::Truck: writeBlankRecords(path, TruckRecord{}); break;
    case Master::Customer: writeBlankRecords(path, CustomerRecord{}); break;
    case Master::Site: writeBlankRecords(path, SiteRecord{}); break;
    }
}

void saveToFloppy(const MachinePaths& paths, const ProgramState& state, Master master)
{
    files::copy(masterPath(paths, state, master), floppyPath(paths, master));
}

void loadFromFloppy(const MachinePaths& paths, const ProgramState& state, Master master)
{
    const QString target = masterPath(paths, state, master);
    const QByteArray bytes = files::readAll(floppyPath(paths, master));
    if (bytes.size() % recordLength(master) != 0)
        throw AppError(BadRecordLength, u"Bad record length"_s);
    files::writeWhole(target, bytes);
}

bool askProgramPassCode(Dialogs& dialogs, const AccessCodes& codes, Operation operation)
{
    const QString answer =
        dialogs.passwordBox(u"비밀 번호를 주십시요\r\r예) ********"_s, u"PROGRAM 비밀 번호"_s, 4500, 4500);
    if (answer.isEmpty())
        return false;
    if (codes.checkProgram(answer))
        return true;
    const QString wrong = operation == Operation::ClearAll ? u"비밀 번호가 틀립니다."_s : u"비밀 번호가 틀립니다.."_s;
    dialogs.messageBox(wrong + u"\r\r재 작업 하시기 바랍니다."_s, mb::Exclamation, u"비밀 번호 착오 메세지"_s);
    return false;
}

bool askForDisk(Dialogs& dialogs)
{
    return dialogs.messageBox(u"디스크를 삽입하십시요.\r\r"_s, mb::OkCancelQuestion, u"디스크 삽입 메세지"_s)
        == mb::Ok;
}

void rebuildMixLookupTable(const MachinePaths& paths, ProgramState& state)
{
    for (auto& entry : state.MixLookupTable)
        entry = {};
    RecordFile<MixRecord> file(masterPath(paths, state, Master::Mix));
    for (int i = 1; i <= LastRecord; ++i) {
        const MixRecord mix = file.read(i);
        state.MixLookupTable[i] = {ZeroPad(i, 3), mix.ProductName, mix.AdmixtureClass, mix.KsFlag};
    }
}

void rebuildTruckLookupTable(const MachinePaths& paths, ProgramState& state)
{
    for (auto& entry : state.TruckLookupTable)
        entry = {};
    RecordFile<TruckRecord> file(masterPath(paths, state, Master::Truck));
    for (int i = 1; i <= LastRecord; ++i)
        state.TruckLookupTable[i] = {ZeroPad(i, 3), file.read(i).DriverName, {}, {}};
}

}  // namespace masterfiles
