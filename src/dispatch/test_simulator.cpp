#include "dispatch/test_simulator.h"

#include "foundation/formatting.h"
#include "platform/clock.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace TestMode {

namespace {

const QString ThreeBlanks = u"   "_s;

QString orBlanks(const QString& cell) { return cell.isEmpty() ? ThreeBlanks : cell; }

// Volume in hundredths, three digits ("6.00" gives "600"; an empty cell "000").
QString volumeDigits(const QString& cell) { return ZeroPad(NumericValue(cell) * 100, 3); }

// Whole part of r x m for a fresh r in [0, 1), in single precision. A value
// just below 1 that rounds up to 1 as a float is kept below it, so the result
// stays in 0..m-1.
double draw(Clock& clock, int m)
{
    float r = static_cast<float>(clock.random());
    if (r >= 1.0f)
        r = std::nextafter(1.0f, 0.0f);
    return std::floor(r * static_cast<float>(m));
}

}  // namespace

QStringList replyCodes()
{
    return {u"END"_s, u"OK!"_s, u"OK1"_s, u"OK2"_s, u"OK3"_s, u"OK4"_s, u"OK5"_s,
            u"OK6"_s, u"OK7"_s, u"OK8"_s, u"OK9"_s, u"NO!"_s, u"SCR"_s};
}

QString statusReport(const DispatchQueue& queue)
{
    QString text = u"SCR"_s;
    for (int r = 1; r <= 3; ++r) {
        const QueueRow& row = queue.row(r);
        text += orBlanks(row.MixNo) + volumeDigits(row.LoadVolume) + orBlanks(row.TruckNo) + ThreeBlanks;
    }
    return text;
}

QString batchReport(const DispatchQueue& queue, Clock& clock)
{
    const QueueRow& row = queue.row(1);
    const QString volume = volumeDigits(row.LoadVolume);

    // S1..C1 up to 9999, C2 W1 W2 up to 999, A1..A4 up to 99, the serial up
    // to 9998; each from a single-precision product, as the panel's own
    // figures are.
    static constexpr int scale[13]
        = {10000, 10000, 10000, 10000, 10000, 10000, 1000, 1000, 1000, 100, 100, 100, 100};
    QString weights;
    for (int m : scale)
        weights += ZeroPad(draw(clock, m), 5);
    const QString serial = ZeroPad(draw(clock, 9999), 4);

    // An empty row still gives a ten-character product field, so the frame
    // keeps its fixed length.
    const QString product = row.ProductName.isEmpty() ? QString(10, u' ') : row.ProductName;

    return u"END"_s + serial + clock.dateText() + clock.timeText() + orBlanks(row.MixNo) + volume
        + orBlanks(row.TruckNo) + product + weights;
}

QString replyPayload(const QString& item, const DispatchQueue& queue, Clock& clock)
{
    const QString code = item.left(3);
    if (code == u"SCR"_s)
        return statusReport(queue);
    if (code == u"END"_s) {
        // A panel reports only the loads dispatched to it: with no load
        // queued there is no batch to report.
        if (!queue.row(1).occupied())
            return {};
        return batchReport(queue, clock);
    }
    return code;
}

}  // namespace TestMode
