/*
 * Whole-file work on the four master files. Each Master value maps to a file name and a record
 * length, and these give the work-folder and floppy paths. clearAll overwrites the first 999
 * records with one blank record. The two floppy functions copy the whole file in one direction or
 * the other; loading refuses a size that is not a multiple of the record length. The rest read a
 * site's customer, list a customer's box fields, and show the pass-code and disk prompts.
 */
#include "masterdata/master_files.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/record_file.h"
#include "foundation/record_rewrite.h"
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

// Records 1..999 become the blank record in one rename, never one by one.
template <typename R>
void writeBlankRecords(const QString& path, const R& blank)
{
    replaceLeadingRecords<R>(path, LastRecord, [&](int) { return blank; });
}

}  // namespace

QString fileName(Master master)
{
    switch (master) {
    case Master::Mix: return QString::fromUtf16(datafiles::MixName);
    case Master::Truck: return QString::fromUtf16(datafiles::TruckName);
    case Master::Customer: return QString::fromUtf16(datafiles::CustomerName);
    case Master::Site: return QString::fromUtf16(datafiles::SiteName);
    }
    // Reached only for a value outside the four enumerators; the caller then gets an empty name.
    return {};
}

int recordLength(Master master)
{
    switch (master) {
    case Master::Mix: return MixFile::Length;
    case Master::Truck: return TruckFile::Length;
    case Master::Customer: return CustomerFile::Length;
    case Master::Site: return SiteFile::Length;
    }
    // Falls back to 1, not 0, so the modulo in loadFromFloppy never divides by zero.
    return 1;
}

QString masterPath(const MachinePaths& paths, const ProgramState& state, Master master)
{
    return datafiles::workPath(paths, state, fileName(master));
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
        // Both fields are set on the single blank that is copied into every record, so all 999
        // cleared records carry them.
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
    // Example: if the record length were 100, a 250-byte copy throws error 59 before the master
    // file is touched. An empty copy passes this check and writes an empty file.
    if (bytes.size() % recordLength(master) != 0)
        throw AppError(BadRecordLength);
    files::writeWhole(target, bytes);
}

CustomerRecord readSiteCustomer(CustomerFile& customers, const QString& customerNo)
{
    // The customer number is stored as text. RecordCodeNumber turns it into the record number that
    // readOrBlank looks up.
    return datafiles::readOrBlank(customers, RecordCodeNumber(customerNo));
}

QStringList customerFields(const CustomerRecord& c)
{
    // Form5 fills its boxes from this list by position, so this order must stay the same as
    // customerBoxes.
    return {c.CustomerCode,   c.CustomerName, c.Phone,        c.Address,     c.BusinessNumber,
            c.Representative, c.IdNumber,     c.BusinessType, c.BusinessItem};
}

bool askProgramPassCode(Dialogs& dialogs, const AccessCodes& codes, Operation operation)
{
    const QString answer
        = dialogs.passwordBox(u"비밀 번호를 주십시요\r\r예) ********"_s, u"PROGRAM 비밀 번호"_s, 4500, 4500);
    if (answer.isEmpty())
        return false;
    if (codes.checkProgram(answer))
        return true;
    // The two texts differ only in the trailing period: one period for ClearAll, two for
    // FloppyCopy.
    const QString wrong
        = operation == Operation::ClearAll ? u"비밀 번호가 틀립니다."_s : u"비밀 번호가 틀립니다.."_s;
    dialogs.messageBox(wrong + u"\r\r재 작업 하시기 바랍니다."_s, mb::Exclamation,
                       u"비밀 번호 착오 메세지"_s);
    return false;
}

bool askForDisk(Dialogs& dialogs)
{
    // Any answer other than OK, including Cancel, counts as no disk.
    return dialogs.messageBox(u"디스크를 삽입하십시요.\r\r"_s, mb::OkCancelQuestion, u"디스크 삽입 메세지"_s)
        == mb::Ok;
}

}  // namespace masterfiles
