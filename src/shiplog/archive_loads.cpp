#include "shiplog/archive_loads.h"

#include "dispatch/shipment_log_index.h"
#include "foundation/record_view.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>

namespace shiplog::archiveloads {

namespace {

using R = ShipmentRecord;

constexpr Run runFrom(recordview::FieldPlace first, recordview::FieldPlace last)
{
    return {first.offset, last.offset + last.width - first.offset};
}

constexpr std::array<Run, 3> IdentityRuns{
    runFrom(recordview::place(&R::ShipDate), recordview::place(&R::MixNo)),
    runFrom(recordview::place(&R::LoadVolume), recordview::place(&R::TruckNo)),
    runFrom(recordview::place(&R::MaterialWeights), recordview::place(&R::Panel)),
};
static_assert(IdentityRuns[0].width + IdentityRuns[1].width + IdentityRuns[2].width
                  == ShipmentLogIndex::IdentityLength,
              "the identity is these runs one after another");

// The same runs where they stand in an identity of their own.
constexpr std::array<Run, 3> alone(const std::array<Run, 3>& runs)
{
    std::array<Run, 3> out{};
    int at = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        out[i] = {at, runs[i].width};
        at += runs[i].width;
    }
    return out;
}

}  // namespace

const KeyShape RecordIdentity{RecordLayout<R>::length, IdentityRuns};
const KeyShape Identity{ShipmentLogIndex::IdentityLength, alone(IdentityRuns)};
const KeyShape RecordBatch{
    RecordLayout<R>::length,
    {runFrom(recordview::place(&R::ShipDate), recordview::place(&R::ShipTime)),
     Run{recordview::place(&R::Panel).offset, recordview::place(&R::Panel).width}, Run{}}};

KeyOrder::KeyOrder(QByteArrayView items, const KeyShape& shape) : data_(items.data()), shape_(shape)
{
    const auto count = quint32(items.size() / shape.stride);
    items_.reserve(count);
    for (quint32 place = 0; place < count; ++place)
        items_.push_back({0, place});
    sort();
}

KeyOrder::KeyOrder(QByteArrayView items, const KeyShape& shape, const std::vector<quint32>& places)
    : data_(items.data()), shape_(shape)
{
    items_.reserve(places.size());
    for (quint32 place : places)
        items_.push_back({0, place});
    sort();
}

void KeyOrder::sort()
{
    for (Item& item : items_) {
        const char* at = data_ + qsizetype(item.place) * shape_.stride;
        std::size_t h = 0;
        for (const Run& r : shape_.runs)
            h = qHashBits(at + r.at, std::size_t(r.width), h);
        item.hash = h;
    }
    std::sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
        const int c = compare(a, *this, b);
        return c != 0 ? c < 0 : a.place < b.place;
    });
}

int KeyOrder::compare(const Item& a, const KeyOrder& other, const Item& b) const
{
    if (a.hash != b.hash)
        return a.hash < b.hash ? -1 : 1;
    const char* x = data_ + qsizetype(a.place) * shape_.stride;
    const char* y = other.data_ + qsizetype(b.place) * other.shape_.stride;
    for (std::size_t i = 0; i < shape_.runs.size(); ++i) {
        if (const int c = std::memcmp(x + shape_.runs[i].at, y + other.shape_.runs[i].at,
                                      std::size_t(shape_.runs[i].width)))
            return c;
    }
    return 0;
}

namespace {

using Items = std::vector<KeyOrder::Item>;

// Calls each(first, last, held) for the items of every key of a (by place),
// with how many items of that key b holds.
template <class Each>
void forEachKey(const KeyOrder& a, const KeyOrder& b, Each&& each)
{
    const Items& as = a.items();
    const Items& bs = b.items();
    std::size_t j = 0;
    for (std::size_t i = 0; i < as.size();) {
        std::size_t end = i + 1;
        while (end < as.size() && a.compare(as[i], a, as[end]) == 0)
            ++end;
        while (j < bs.size() && a.compare(as[i], b, bs[j]) > 0)
            ++j;
        std::size_t held = 0;
        while (j < bs.size() && a.compare(as[i], b, bs[j]) == 0) {
            ++held;
            ++j;
        }
        each(as.begin() + qsizetype(i), as.begin() + qsizetype(end), held);
        i = end;
    }
}

}  // namespace

std::vector<quint32> beyond(const KeyOrder& a, const KeyOrder& b)
{
    std::vector<quint32> places;
    forEachKey(a, b, [&](Items::const_iterator first, Items::const_iterator last, std::size_t held) {
        for (auto it = first + qsizetype(std::min<std::size_t>(held, std::size_t(last - first))); it != last; ++it)
            places.push_back(it->place);
    });
    std::sort(places.begin(), places.end());
    return places;
}

std::vector<quint32> heldBy(const KeyOrder& a, const KeyOrder& b)
{
    std::vector<std::pair<quint32, quint32>> held;
    held.reserve(a.items().size());
    forEachKey(a, b, [&](Items::const_iterator first, Items::const_iterator last, std::size_t count) {
        for (auto it = first; it != last; ++it)
            held.emplace_back(it->place, quint32(count));
    });
    std::sort(held.begin(), held.end());
    std::vector<quint32> counts;
    counts.reserve(held.size());
    for (const auto& h : held)
        counts.push_back(h.second);
    return counts;
}

}  // namespace shiplog::archiveloads
