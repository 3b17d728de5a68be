// Encoding and decoding one 161-byte record of mixed Hangul and ASCII.
#include "platform/cp949.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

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

void EncodeRecord(benchmark::State& state)
{
    const QString text = record();
    for (auto _ : state)
        benchmark::DoNotOptimize(cp949::encode(text));
    state.SetBytesProcessed(state.iterations() * 161);
}
BENCHMARK(EncodeRecord);

void DecodeRecord(benchmark::State& state)
{
    const QByteArray bytes = cp949::encode(record());
    for (auto _ : state)
        benchmark::DoNotOptimize(cp949::decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(DecodeRecord);

void WidthOfRecord(benchmark::State& state)
{
    const QString text = record();
    for (auto _ : state)
        benchmark::DoNotOptimize(cp949::width(text));
}
BENCHMARK(WidthOfRecord);

}  // namespace

BENCHMARK_MAIN();
