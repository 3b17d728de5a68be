#pragma once
// What "ha.dat" holds, told by each batch's identity: the panel, the batch
// date and time, the load (mix, volume, truck) and the thirteen weights. The
// identity, not a record's place, is what counts: the log screen rewrites the
// log in time order, inserts, deletes and clears it. The index is taken from
// the log once and kept while the file is as last seen (its length, time and
// identity on the disk); appends and replaces made through it keep it up to
// date.
#include "foundation/record_view.h"
#include "foundation/records.h"
#include "platform/files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QFile;

// Where a batch's identity lies in its shipment record: three runs of bytes
// (the date, time and mix; the volume and truck; the weights and the panel).
// The identity is those runs one after another, hashed and compared where
// they lie, never copied.
namespace shipmentidentity {
struct Run {
    int at = 0, width = 0;
};
constexpr Run runOf(recordview::FieldPlace first, recordview::FieldPlace last)
{
    return {first.offset, last.offset + last.width - first.offset};
}
inline constexpr std::array<Run, 3> Runs{
    runOf(recordview::place(&ShipmentRecord::ShipDate), recordview::place(&ShipmentRecord::MixNo)),
    runOf(recordview::place(&ShipmentRecord::LoadVolume), recordview::place(&ShipmentRecord::TruckNo)),
    runOf(recordview::place(&ShipmentRecord::MaterialWeights), recordview::place(&ShipmentRecord::Panel)),
};
}  // namespace shipmentidentity

class ShipmentLogIndex {
public:
    // The bytes that tell one batch from another (a truck loaded twice within
    // a second is two batches: the weights tell them apart): the batch date
    // and time, the load (mix, volume, truck), the weights and the panel.
    static constexpr int IdentityLength = 1 + 10 + 8 + 3 + 4 + 3 + 65;
    static QByteArray identity(const ShipmentRecord& record);
    static QByteArray identity(QByteArrayView recordBytes);
    // The batch date and time an identity begins with, as a panel's report
    // gives them one after the other ("2026-12-1208:15:30").
    static QByteArrayView stampOf(QByteArrayView identity) { return identity.first(10 + 8); }

    // Whether the index stands for the log at `path` (a host path) as it
    // is (its stamp now).
    bool current(const QString& path, const files::Stamp& stamp) const;
    // Takes the log at `path` (stamped `stamp` before the read) in one read,
    // handing every record to `each` too, when given: whatever else counts
    // the log reads it with the index. AppError when it cannot be read.
    void take(const QString& path, const files::Stamp& stamp,
              const std::function<void(QByteArrayView)>& each = {});
    // The place (1-based) of a record of this identity, if any (the index is
    // taken first when it does not stand for the log). A missing log holds
    // nothing and is not made. AppError when the log cannot be read.
    std::optional<int> placeOf(const QString& path, const QByteArray& identity);
    // The same by one read of the log without the index, handing every
    // record to `each` too, when given.
    static std::optional<int> scan(const QString& path, const QByteArray& identity,
                                   const std::function<void(QByteArrayView)>& each = {});
    // Appends the record to the log at `path` and syncs it, with the folder
    // when the append made the file (its name must outlast a power cut too).
    void append(const QString& path, const ShipmentRecord& record);
    // Writes the record over the one at `place` and syncs the log. Where the
    // index stood for the log, it still does: the identity written over
    // leaves that place, the record's takes it.
    void replace(const QString& path, int place, const ShipmentRecord& record);

private:
    std::optional<int> find(const QString& path, const QByteArray& identity, int hint);
    void wrote(const QString& path, int place, const ShipmentRecord& record, bool wasCurrent);
    void insert(std::size_t hash, int place);

    QString path_;
    files::Stamp stamp_;
    bool taken_ = false;
    int count_ = 0;
    // A hash of each identity -> the place of a record of it (1-based). A
    // hash found is compared with the record itself.
    QHash<std::size_t, int> places_;
    // The hashes of more than one record (the same batch twice, or two
    // identities of one hash): their place is the last record's, and a record
    // of one written over leaves it there (a look-up that misses reads the log).
    QSet<std::size_t> shared_;
};

// The whole records of the log at `path`, a piece of 2,000 records (about
// 320 KB) at a time, in order (nothing is made by looking; a missing file has no
// records). AppError when it cannot be read.
class ShipmentLogPieces {
public:
    explicit ShipmentLogPieces(const QString& path);
    ~ShipmentLogPieces();
    ShipmentLogPieces(const ShipmentLogPieces&) = delete;
    ShipmentLogPieces& operator=(const ShipmentLogPieces&) = delete;
    // The next piece's records, one after another; empty at the end (a
    // partial tail is no record). Valid until the next call.
    QByteArrayView next();

private:
    std::unique_ptr<QFile> file_;
    QByteArray buffer_;
    qsizetype whole_ = 0, held_ = 0;
};

// Calls `each` with the bytes of every whole record of the log at `path`, in
// order, as ShipmentLogPieces reads them.
template <class Each>
void ForEachShipmentRecord(const QString& path, Each&& each)
{
    constexpr int Length = RecordLayout<ShipmentRecord>::length;
    ShipmentLogPieces pieces(path);
    for (QByteArrayView piece = pieces.next(); !piece.isEmpty(); piece = pieces.next()) {
        for (qsizetype at = 0; at < piece.size(); at += Length)
            each(piece.sliced(at, Length));
    }
}
