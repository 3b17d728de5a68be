// Every data-file record through its writer and reader. The first byte picks
// the record type and how its content is made: from raw bytes taken as a
// stored record, or from fuzzed field texts (any Unicode, any length). A
// record saved once reads back the same: saving what was read and reading it
// again gives the same fields and the same bytes. A file of fuzzed bytes
// (partial tails included) reads without failing, every record L bytes.
#include "foundation/record_file.h"
#include "foundation/records.h"
#include "fuzz_support.h"
#include "platform/cp949.h"
#include "platform/files.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

template <class R>
void expectSameFields(const R& x, const R& y)
{
    for (const auto& f : RecordLayout<R>::fields)
        FUZZ_CHECK(x.*(f.member) == y.*(f.member), f.name);
}

template <class R>
void roundTrip(FuzzInput& in, bool fromFields, int n)
{
    constexpr int L = RecordLayout<R>::length;
    const QString path = fuzzHome() + u"/record.dat"_s;
    QFile::remove(path);

    R record;
    if (fromFields) {
        for (const auto& f : RecordLayout<R>::fields) {
            const QByteArray text = in.bytes(in.byte() % (f.width + 8));
            record.*(f.member) = (in.byte() & 1) ? cp949::decode(text) : QString::fromUtf8(text);
        }
    } else {
        record = decodeRecord<R>(in.bytes(L));
    }
    FUZZ_CHECK(encodeRecord(record).size() == L, "a record is its length");

    R first, second;
    QByteArray firstBytes, secondBytes;
    {
        RecordFile<R> file(path);
        file.write(n, record);
        first = file.read(n);
        firstBytes = file.raw().readBytes(n);
    }
    FUZZ_CHECK(files::length(path) == qint64(n) * L, "records before n written as blanks");
    {
        RecordFile<R> file(path);
        FUZZ_CHECK(file.count() == n, "count");
        file.write(n, first);
        second = file.read(n);
        secondBytes = file.raw().readBytes(n);
        FUZZ_CHECK(file.raw().readBytes(1).size() == L, "record 1 is L bytes");
    }
    expectSameFields(first, second);
    FUZZ_CHECK(encodeRecord(first) == encodeRecord(second), "same bytes when saved again");
    FUZZ_CHECK(firstBytes.size() == L && secondBytes.size() == L, "read bytes are L bytes");

    // A file of fuzzed bytes: whole records count, the rest reads as blanks.
    const QByteArray raw = in.rest();
    files::writeWhole(path, raw);
    RecordFile<R> file(path);
    FUZZ_CHECK(file.count() == raw.size() / L, "whole records only");
    for (int k = 1; k <= file.count() + 1; ++k) {
        const R r = file.read(k);
        FUZZ_CHECK(encodeRecord(r).size() == L, "a read record saves as L bytes");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t pick = in.byte();
    const bool fromFields = pick & 0x80;
    const int n = (pick >> 4) % 3 + 1;
    switch (pick % 11) {
    case 0: roundTrip<FolderSettingsRecord>(in, fromFields, n); break;
    case 1: roundTrip<HeadTitleRecord>(in, fromFields, n); break;
    case 2: roundTrip<ApprovalTitlesRecord>(in, fromFields, n); break;
    case 3: roundTrip<TotalsRecord>(in, fromFields, n); break;
    case 4: roundTrip<MixRecord>(in, fromFields, n); break;
    case 5: roundTrip<TruckRecord>(in, fromFields, n); break;
    case 6: roundTrip<CustomerRecord>(in, fromFields, n); break;
    case 7: roundTrip<SiteRecord>(in, fromFields, n); break;
    case 8: roundTrip<ShipmentRecord>(in, fromFields, n); break;
    case 9: roundTrip<ScheduleRecord>(in, fromFields, n); break;
    default: roundTrip<SlipLayoutLine>(in, fromFields, n); break;
    }
    return 0;
}
