#include "dispatch/shipment_log_index.h"

#include "foundation/data_files.h"
#include "foundation/record_file.h"
#include "foundation/record_view.h"
#include "platform/file_error.h"

#include <QFile>
#include <QFileInfo>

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

void ShipmentLogIndex::take(const QString& path)
{
    taken_ = false;
    places_.clear();
    count_ = 0;
    stamp_ = files::stampOf(path);
    path_ = path;
    ForEachShipmentRecord(path, [this](QByteArrayView record) {
        ++count_;
        const std::size_t h = hashOf(identityOf(record));
        if (!places_.contains(h))
            places_.insert(h, count_);
    });
    taken_ = true;
}

// Whether the record at `place` has the identity; where another identity
// shares its hash, every record is looked at.
bool ShipmentLogIndex::found(const QString& path, const QByteArray& identity, int place)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(files::errorNumber(file));
        if (file.seek(qint64(place - 1) * Length)) {
            const QByteArray record = file.read(Length);
            if (record.size() == Length && ShipmentLogIndex::identity(record) == identity)
                return true;
        }
    }
    bool there = false;
    ForEachShipmentRecord(path, [&](QByteArrayView record) {
        there = there || ShipmentLogIndex::identity(record) == identity;
    });
    return there;
}

bool ShipmentLogIndex::holds(const QString& path, const ShipmentRecord& record)
{
    if (!taken_ || path != path_ || files::stampOf(path) != stamp_)
        take(path);
    const QByteArray bytes = encodeRecord(record);
    const auto at = places_.constFind(hashOf(identityOf(bytes)));
    return at != places_.cend() && found(path, identity(bytes), at.value());
}

void ShipmentLogIndex::append(const QString& path, const ShipmentRecord& record)
{
    const bool current = taken_ && path == path_ && files::stampOf(path) == stamp_;
    ShipmentFile file(path);
    const int place = file.count() + 1;
    file.write(place, record);
    files::syncToDisk(path);
    if (place == 1)
        files::syncFolder(QFileInfo(path).absolutePath());
    if (!current)
        return;  // taken again when next asked
    const std::size_t h = hashOf(identityOf(encodeRecord(record)));
    if (!places_.contains(h))
        places_.insert(h, place);
    count_ = place;
    stamp_ = files::stampOf(path);
}
