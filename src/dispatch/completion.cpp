#include "dispatch/completion.h"

#include "foundation/record_view.h"
#include "platform/cp949.h"

namespace {

QString text(QByteArrayView bytes) { return cp949::decode(bytes); }

}  // namespace

QString volumeFromKey(QByteArrayView key)
{
    const QByteArrayView v = key.size() >= 6 ? key.sliced(3, 3) : QByteArrayView("   ");
    return text(v.first(1)) + u'.' + text(v.sliced(1, 2));
}

QString storedWeights(const std::array<QByteArray, 13>& weights, bool* lost)
{
    bool anyLost = false;
    QString out;
    for (int i = 0; i < 13; ++i) {
        QByteArray w = weights[i].leftJustified(5, ' ', true);
        if (i == 6) {  // C2 in tenths: digits 2-4, ".", digit 5
            anyLost |= w[0] != '0';
            out += text(w.sliced(1, 3)) + u'.' + text(w.sliced(4, 1));
        } else if (i >= 9) {  // A1..A4 in hundredths: digits 2-3, ".", digits 4-5
            anyLost |= w[0] != '0';
            out += text(w.sliced(1, 2)) + u'.' + text(w.sliced(3, 2));
        } else {
            out += text(w);
        }
    }
    if (lost)
        *lost = anyLost;
    return out;
}

ShipmentRecord completedLoad(const panel::BatchReport& report, const OrderLineValues& line,
                             const QString& scheduleNo, Panel panel, bool* lost)
{
    ShipmentRecord r;
    r.ShipDate = text(report.BatchDate);
    r.ShipTime = text(report.BatchTime);
    r.MixNo = text(report.LoadKey.left(3));
    r.ProductName = text(report.ProductName);
    r.AdmixtureClass = line.AdmixtureClass;
    r.LoadVolume = volumeFromKey(report.LoadKey);
    r.TruckNo = text(report.LoadKey.mid(6, 3));
    r.ScheduleNo = scheduleNo;
    r.SiteNo = line.SiteNo;
    r.MaterialWeights = storedWeights(report.Weights, lost);
    r.Panel = panelLetter(panel);
    r.OrderKind = line.OrderKind;
    r.Reserved = QString(50, u' ');
    return r;
}

namespace {

using R = ShipmentRecord;

// What tells one batch from another: the weights as well, so a truck loaded
// twice within a second is two batches.
QByteArray identityOf(const RecordView<R>& r)
{
    static constexpr QString R::*identity[] = {&R::Panel,      &R::ShipDate, &R::ShipTime,       &R::MixNo,
                                               &R::LoadVolume, &R::TruckNo,  &R::MaterialWeights};
    QByteArray out;
    for (const auto member : identity)
        out += r.field(member);
    return out;
}

// Panel letter and load key: mix, volume in hundredths ("6.00" -> "600"), truck.
QByteArray loadOf(const RecordView<R>& r)
{
    const QByteArrayView volume = r.field(&R::LoadVolume);
    QByteArray out = r.field(&R::Panel).toByteArray() + r.field(&R::MixNo).toByteArray();
    out += volume.first(1);
    out += volume.sliced(2, 2);
    out += r.field(&R::TruckNo);
    return out;
}

}  // namespace

void RecordedReports::rebuild(ShipmentFile& log)
{
    identities_.clear();
    places_.clear();
    count_ = 0;
    for (const RecordView<R> r : log.views()) {
        ++count_;
        identities_.insert(identityOf(r), count_);
        places_[loadOf(r)].append(count_);
    }
}

void RecordedReports::add(const ShipmentRecord& record, int place)
{
    const QByteArray bytes = encodeRecord(record);
    const RecordView<R> r(bytes);
    identities_.insert(identityOf(r), place);
    places_[loadOf(r)].append(place);
    count_ = std::max(count_, place);
}

QByteArray RecordedReports::identity(const ShipmentRecord& record)
{
    const QByteArray bytes = encodeRecord(record);
    return identityOf(RecordView<R>(bytes));
}

int RecordedReports::placeOf(const ShipmentRecord& reported) const
{
    return identities_.value(identity(reported), 0);
}

int RecordedReports::firstAfter(const QString& panel, QByteArrayView loadKey, int after) const
{
    const auto found = places_.constFind(panel.toLatin1() + loadKey.toByteArray());
    if (found == places_.cend())
        return 0;
    for (const int place : *found) {
        if (place > after)
            return place;
    }
    return 0;
}
