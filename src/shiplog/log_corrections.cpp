#include "shiplog/log_corrections.h"

#include "dispatch/shipment_log_index.h"
#include "foundation/data_files.h"
#include "platform/files.h"

#include <QFileInfo>

namespace shiplog::corrections {

namespace {

constexpr int PairLength = 2 * ShipmentLogIndex::IdentityLength;

QString filePath(const MachinePaths& paths, const ProgramState& state)
{
    return datafiles::workPath(paths, state, QString::fromUtf16(FileName));
}

QByteArray wholePairs(QByteArray bytes)
{
    bytes.truncate(bytes.size() / PairLength * PairLength);
    return bytes;
}

}  // namespace

int pairLength() { return PairLength; }

void note(const MachinePaths& paths, const ProgramState& state, const ShipmentRecord& before,
          const ShipmentRecord& after)
{
    const QByteArray was = ShipmentLogIndex::identity(before), is = ShipmentLogIndex::identity(after);
    if (was == is)
        return;
    const QString path = filePath(paths, state);
    files::writeWhole(path, wholePairs(files::readIfPresent(path)) + was + is);
}

QByteArray noted(const MachinePaths& paths, const ProgramState& state)
{
    try {
        return wholePairs(files::readIfPresent(filePath(paths, state)));
    } catch (const AppError&) {
        return {};
    }
}

void forget(const MachinePaths& paths, const ProgramState& state)
{
    const QString path = filePath(paths, state);
    if (!files::exists(path))
        return;
    files::remove(path);
    files::syncFolder(QFileInfo(path).absolutePath());
}

}  // namespace shiplog::corrections
