#include "dispatch/shipment_log_index.h"

#include "foundation/data_files.h"
#include "foundation/record_file.h"
#include "foundation/record_view.h"
#include "platform/file_error.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using R = ShipmentRecord;
constexpr int Length = RecordLayout<R>::length;

// The fields that make a batch's identity, in the order they are compared.
constexpr std::array<recordview::FieldPlace, 7> IdentityFields{
    recordview::place(&R::Panel),           recordview::place(&R::ShipDate),
    recordview::place(&R::ShipTime),        recordview::place(&R::MixNo),
    recordview::place(&R::LoadVolume),      recordview::place(&R::TruckNo),
    recordview::place(&R::MaterialWeights),
};
constexpr int IdentityLength = [] {
    int n = 0;
    for (const auto& f : IdentityFields)
        n += f.width;
    return n;
}();

static_assert(IdentityLength == ShipmentLogIndex::IdentityLength);
using IdentityBytes = std::array<char, IdentityLength>;

IdentityBytes identityOf(QByteArrayView record)
{
    IdentityBytes out{};
    int at = 0;
    for (const auto& f : IdentityFields) {
        std::memcpy(out.data() + at, record.data() + f.offset, std::size_t(f.width));
        at += f.width;
    }
    return out;
}

std::size_t hashOf(const IdentityBytes& identity) { return qHashBits(identity.data(), identity.size(), 0); }

}  // namespace

// A few hundred records at a time: a long log costs no more memory than that.
constexpr qint64 Piece = 400 * Length;

ShipmentLogPieces::ShipmentLogPieces(const QString& path)
{
    if (!files::exists(path))
        return;
    file_ = std::make_unique<QFile>(path);
    if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw AppError(files::errorNumber(*file_));
    buffer_.resize(Piece);
}

ShipmentLogPieces::~ShipmentLogPieces() = default;

QByteArrayView ShipmentLogPieces::next()
{
    if (!file_)
        return {};
    // the bytes of a record cut at the end of the last piece come first
    std::memmove(buffer_.data(), buffer_.data() + whole_, std::size_t(held_ - whole_));
    held_ -= whole_;
    const qint64 got = file_->read(buffer_.data() + held_, Piece - held_);
    if (got < 0)
        throw AppError(files::errorNumber(*file_));
    held_ += got;
    whole_ = held_ - held_ % Length;
    return QByteArrayView(buffer_).first(whole_);
}

QByteArray ShipmentLogIndex::identity(QByteArrayView recordBytes)
{
    const IdentityBytes bytes = identityOf(recordBytes);
    return QByteArray(bytes.data(), bytes.size());
}

QByteArray ShipmentLogIndex::identity(const ShipmentRecord& record) { return identity(encodeRecord(record)); }

bool ShipmentLogIndex::current(const QString& path, const files::Stamp& stamp) const
{
    return taken_ && path == path_ && stamp == stamp_;
}

// One insert per record into a table sized for the log: a later record of
// an identity takes the place of an earlier one, either is a place of it.
void ShipmentLogIndex::take(const QString& path, const files::Stamp& stamp,
                            const std::function<void(QByteArrayView)>& each)
{
    taken_ = false;
    places_.clear();
    places_.reserve(static_cast<qsizetype>(stamp.size / Length) + 64);
    count_ = 0;
    ForEachShipmentRecord(path, [&](QByteArrayView record) {
        places_.insert(hashOf(identityOf(record)), ++count_);
        if (each)
            each(record);
    });
    stamp_ = stamp;
    path_ = path;
    taken_ = true;
}

// The place of a record of the identity, looked for first at the place its
// hash gave (`hint`); where another identity shares the hash, every record
// is looked at.
std::optional<int> ShipmentLogIndex::find(const QString& path, const QByteArray& identity, int hint)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(files::errorNumber(file));
        if (file.seek(qint64(hint - 1) * Length)) {
            const QByteArray record = file.read(Length);
            if (record.size() == Length && ShipmentLogIndex::identity(record) == identity)
                return hint;
        }
    }
    int place = 0, n = 0;
    ForEachShipmentRecord(path, [&](QByteArrayView record) {
        ++n;
        if (place == 0 && ShipmentLogIndex::identity(record) == identity)
            place = n;
    });
    return place == 0 ? std::nullopt : std::optional<int>(place);
}

std::optional<int> ShipmentLogIndex::placeOf(const QString& path, const QByteArray& identity)
{
    const files::Stamp stamp = files::stampOf(path);
    if (!current(path, stamp))
        take(path, stamp);
    if (identity.size() != IdentityLength)
        return std::nullopt;
    IdentityBytes bytes{};
    std::memcpy(bytes.data(), identity.constData(), bytes.size());
    const auto at = places_.constFind(hashOf(bytes));
    if (at == places_.cend())
        return std::nullopt;
    return find(path, identity, at.value());
}

bool ShipmentLogIndex::holds(const QString& path, const ShipmentRecord& record)
{
    return placeOf(path, identity(record)).has_value();
}

void ShipmentLogIndex::append(const QString& path, const ShipmentRecord& record)
{
    const bool wasCurrent = current(path, files::stampOf(path));
    ShipmentFile file(path);
    const int place = file.count() + 1;
    file.write(place, record);
    files::syncToDisk(path);
    if (place == 1)
        files::syncFolder(QFileInfo(path).absolutePath());
    wrote(path, place, record, wasCurrent);
}

void ShipmentLogIndex::replace(const QString& path, int place, const ShipmentRecord& record)
{
    const bool wasCurrent = current(path, files::stampOf(path));
    {
        ShipmentFile file(path);
        file.write(place, record);
    }
    files::syncToDisk(path);
    wrote(path, place, record, wasCurrent);
}

// A record written through the index keeps it standing for the log; the
// identity it replaced, if any, is told from the record itself when asked.
void ShipmentLogIndex::wrote(const QString& path, int place, const ShipmentRecord& record, bool wasCurrent)
{
    if (!wasCurrent)
        return;  // taken again when next asked
    places_.insert(hashOf(identityOf(encodeRecord(record))), place);
    count_ = std::max(count_, place);
    stamp_ = files::stampOf(path);
}
