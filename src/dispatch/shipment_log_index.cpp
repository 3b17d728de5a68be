#include "dispatch/shipment_log_index.h"

#include "foundation/data_files.h"
#include "foundation/record_file.h"
#include "foundation/record_view.h"
#include "platform/file_error.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

using R = ShipmentRecord;
constexpr int Length = RecordLayout<R>::length;

using shipmentidentity::Run;
using shipmentidentity::Runs;
static_assert(recordview::place(&R::ShipTime).offset == 10 && recordview::place(&R::MixNo).offset == 18
                  && recordview::place(&R::TruckNo).offset == recordview::place(&R::LoadVolume).offset + 4
                  && recordview::place(&R::Panel).offset
                      == recordview::place(&R::MaterialWeights).offset + 65,
              "the identity's fields stand in three runs");
constexpr int IdentityLength = Runs[0].width + Runs[1].width + Runs[2].width;
static_assert(IdentityLength == ShipmentLogIndex::IdentityLength);

// The runs' places in an identity (one after another).
constexpr std::array<int, 3> IdentityAt{0, Runs[0].width, Runs[0].width + Runs[1].width};

std::size_t hashOfRecord(const char* record)
{
    std::size_t h = 0;
    for (const Run& r : Runs)
        h = qHashBits(record + r.at, std::size_t(r.width), h);
    return h;
}

std::size_t hashOfIdentity(const char* identity)
{
    std::size_t h = 0;
    for (int i = 0; i < 3; ++i)
        h = qHashBits(identity + IdentityAt[i], std::size_t(Runs[i].width), h);
    return h;
}

bool sameIdentity(const char* record, const char* identity)
{
    // the batch time tells most records apart: eight bytes looked at first
    constexpr int TimeAt = recordview::place(&R::ShipTime).offset;
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, record + TimeAt, sizeof a);
    std::memcpy(&b, identity + TimeAt, sizeof b);
    if (a != b)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (std::memcmp(record + Runs[i].at, identity + IdentityAt[i], std::size_t(Runs[i].width)) != 0)
            return false;
    }
    return true;
}

}  // namespace

// 2,000 records at a time: a long log costs no more memory than that, and a
// read of a day of 50,000 loads takes 25 calls.
constexpr qint64 Piece = 2000 * Length;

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
    QByteArray out;
    out.reserve(IdentityLength);
    for (const Run& r : Runs)
        out.append(recordBytes.data() + r.at, r.width);
    return out;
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
    shared_.clear();
    places_.reserve(static_cast<qsizetype>(stamp.size / Length) + 64);
    count_ = 0;
    ForEachShipmentRecord(path, [&](QByteArrayView record) {
        insert(hashOfRecord(record.data()), ++count_);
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
    const QByteArray record = files::readAt(path, qint64(hint - 1) * Length, Length);
    if (record.size() == Length && sameIdentity(record.constData(), identity.constData()))
        return hint;
    return scan(path, identity);
}

std::optional<int> ShipmentLogIndex::scan(const QString& path, const QByteArray& identity,
                                          const std::function<void(QByteArrayView)>& each)
{
    if (identity.size() != IdentityLength)
        return std::nullopt;
    int place = 0, n = 0;
    ForEachShipmentRecord(path, [&](QByteArrayView record) {
        ++n;
        if (place == 0 && sameIdentity(record.data(), identity.constData()))
            place = n;
        if (each)
            each(record);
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
    const auto at = places_.constFind(hashOfIdentity(identity.constData()));
    if (at == places_.cend())
        return std::nullopt;
    return find(path, identity, at.value());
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
    // the record written over (one read of its place), whose identity leaves it
    const QByteArray was
        = wasCurrent ? files::readAt(path, qint64(place - 1) * Length, Length) : QByteArray();
    {
        ShipmentFile file(path);
        file.write(place, record);
    }
    files::syncToDisk(path);
    if (was.size() == Length) {
        const std::size_t hash = hashOfRecord(was.constData());
        if (!shared_.contains(hash) && places_.value(hash) == place)
            places_.remove(hash);
    }
    wrote(path, place, record, wasCurrent);
}

// A record written through the index keeps it standing for the log as
// written (its stamp now).
void ShipmentLogIndex::wrote(const QString& path, int place, const ShipmentRecord& record, bool wasCurrent)
{
    if (!wasCurrent)
        return;  // taken again when next asked
    insert(hashOfRecord(encodeRecord(record).constData()), place);
    count_ = std::max(count_, place);
    stamp_ = files::stampOf(path);
}

// The place of a record of the hash; one of another record before is shared.
void ShipmentLogIndex::insert(std::size_t hash, int place)
{
    const qsizetype before = places_.size();
    int& at = places_[hash];
    if (places_.size() == before && at != place)
        shared_.insert(hash);
    at = place;
}
