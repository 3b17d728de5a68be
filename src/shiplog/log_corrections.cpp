/*
 * Keeps the log screen's corrections in one work-folder file as identity pairs. note() reads the
 * file through noted(), stops when that read or its contents fail, and writes the whole file back
 * with the new pair appended. forget() removes the file. Read failures and malformed contents
 * become a Trouble with writing false; write failures become NotNoted with writing true.
 */
#include "shiplog/log_corrections.h"

#include "dispatch/shipment_log_index.h"
#include "foundation/data_files.h"
#include "platform/files.h"
#include "shiplog/log_entry.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace shiplog::corrections {

namespace {

// One pair is two identities: the identity before, then the identity after.
constexpr int PairLength = 2 * ShipmentLogIndex::IdentityLength;
// In an identity standing alone: the batch date, then its time.
constexpr int DateWidth = 10, TimeWidth = 8;

QString filePath(const MachinePaths& paths, const ProgramState& state)
{
    return datafiles::workPath(paths, state, QString::fromUtf16(FileName));
}

// Whole corrections: the log screen notes only loads it stored, each of a
// real date and time, so a pair whose corrected form has none is no
// correction.
bool wholeCorrections(QByteArrayView bytes)
{
    // A size that is not a whole number of pairs means the file was cut mid-pair or holds other
    // data.
    if (bytes.size() % PairLength != 0)
        return false;
    // Starting at IdentityLength visits only each pair's after-identity, whose date and time lead
    // it.
    for (qsizetype at = ShipmentLogIndex::IdentityLength; at < bytes.size(); at += PairLength) {
        if (!logentry::realDate(bytes.sliced(at, DateWidth))
            || !logentry::realTime(bytes.sliced(at + DateWidth, TimeWidth)))
            return false;
    }
    return true;
}

}  // namespace

int pairLength() { return PairLength; }

QString troubleText(const Trouble& trouble)
{
    const QString file = u"수정 내역 파일("_s + QString::fromUtf16(FileName);
    // Error 0 means the bytes were read but hold no whole pairs, so the byte count is shown
    // instead of an error text.
    if (trouble.error == 0)
        return file + u", "_s + QString::number(trouble.size)
            + u"바이트)은 수정 내역으로 읽을 수 없는 파일입니다. "_s;
    return file + (trouble.writing ? u")에 기록할 수 없습니다 ("_s : u")을 읽을 수 없습니다 ("_s)
        + errorDescription(trouble.error) + u' ' + QString::number(trouble.error) + u"). "_s;
}

NotNoted::NotNoted(const Trouble& trouble)
    : AppError(trouble.error == 0 ? err::PathFileAccess : trouble.error, troubleText(trouble)),
      trouble_(trouble)
{
}

void note(const MachinePaths& paths, const ProgramState& state, const ShipmentRecord& before,
          const ShipmentRecord& after)
{
    const QByteArray was = ShipmentLogIndex::identity(before), is = ShipmentLogIndex::identity(after);
    if (was == is)
        return;
    const Noted now = noted(paths, state);
    // A malformed or unreadable file is never overwritten, so what it held is not lost.
    if (now.trouble)
        throw NotNoted(*now.trouble);
    try {
        // Appending after the existing pairs keeps the pairs in the order the corrections were
        // made.
        files::writeWhole(filePath(paths, state), now.pairs + was + is);
    } catch (const AppError& e) {
        throw NotNoted(Trouble{true, e.number(), 0});
    }
}

Noted noted(const MachinePaths& paths, const ProgramState& state)
{
    QByteArray bytes;
    try {
        bytes = files::readIfPresent(filePath(paths, state));
    } catch (const AppError& e) {
        return {{}, Trouble{false, e.number(), 0}};
    }
    if (!wholeCorrections(bytes))
        return {{}, Trouble{false, 0, bytes.size()}};
    return {bytes, std::nullopt};
}

void forget(const MachinePaths& paths, const ProgramState& state)
{
    const QString path = filePath(paths, state);
    if (!files::exists(path))
        return;
    files::remove(path);
    // Syncing the folder keeps the removed file from coming back after a power cut.
    files::syncFolder(QFileInfo(path).absolutePath());
}

}  // namespace shiplog::corrections
