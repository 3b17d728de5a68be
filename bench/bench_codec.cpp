// Encoding and decoding one 161-byte record of mixed Hangul and ASCII, and
// its width; every figure is printed again at the end beside its baseline and
// the ratio of medians:
//   - the encode and the width vs a plain copy of the text's UTF-16 units
//     (the bytes they read) into a buffer made beforehand;
//   - the decode vs a plain copy of the record's 161 bytes into a buffer
//     made beforehand.
// Each run of a figure or a baseline does its work on the record 1,000 times,
// so a baseline of a few nanoseconds still shows in the summary's
// microseconds; one record takes a thousandth of the times shown.
#include "bench_support.h"
#include "platform/cp949.h"

#include <cstring>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Repeats = 1000;

QString record()
{
    // Fields as a shipment record holds them: numbers, names, a site, blanks.
    QString text = u"20240305"_s + u"0931"_s + u"001"_s + u"(주)한국건설      "_s
        + u"서울시 강남구 역삼동 현장"_s + u"25-24-150"_s + u"  6.00"_s + u"홍길동    "_s
        + u"  1234   567  89012"_s;
    while (cp949::width(text) < 161)
        text += u' ';
    return text;
}

// The baseline: the bytes copied into a buffer made beforehand, Repeats times.
void copyBytes(benchmark::State& state, const void* bytes, size_t size)
{
    std::vector<char> buffer(size);
    benchmark::DoNotOptimize(buffer.data());
    for (auto _ : state) {
        for (int k = 0; k < Repeats; ++k) {
            std::memcpy(buffer.data(), bytes, size);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * Repeats * qint64(size));
}

void CopyRecordText(benchmark::State& state)
{
    const QString text = record();
    copyBytes(state, text.constData(), size_t(text.size()) * sizeof(QChar));
}

void CopyRecordBytes(benchmark::State& state)
{
    const QByteArray bytes = cp949::encode(record());
    copyBytes(state, bytes.constData(), size_t(bytes.size()));
}

void EncodeRecord(benchmark::State& state)
{
    const QString text = record();
    for (auto _ : state)
        for (int k = 0; k < Repeats; ++k)
            benchmark::DoNotOptimize(cp949::encode(text));
    state.SetBytesProcessed(state.iterations() * Repeats * 161);
}

void DecodeRecord(benchmark::State& state)
{
    const QByteArray bytes = cp949::encode(record());
    for (auto _ : state)
        for (int k = 0; k < Repeats; ++k)
            benchmark::DoNotOptimize(cp949::decode(bytes));
    state.SetBytesProcessed(state.iterations() * Repeats * bytes.size());
}

void WidthOfRecord(benchmark::State& state)
{
    const QString text = record();
    for (auto _ : state)
        for (int k = 0; k < Repeats; ++k)
            benchmark::DoNotOptimize(cp949::width(text));
}

}  // namespace

int main(int argc, char** argv)
{
    using benchsupport::Bench;
    for (auto [name, fn] : {Bench{"CopyRecordText", CopyRecordText},
                            Bench{"CopyRecordBytes", CopyRecordBytes}, Bench{"EncodeRecord", EncodeRecord},
                            Bench{"DecodeRecord", DecodeRecord}, Bench{"WidthOfRecord", WidthOfRecord}})
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
    return benchsupport::runWithSummary(argc, argv,
                                        {{"EncodeRecord", "CopyRecordText", ""},
                                         {"DecodeRecord", "CopyRecordBytes", ""},
                                         {"WidthOfRecord", "CopyRecordText", ""}});
}
