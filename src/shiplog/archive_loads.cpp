#include "shiplog/archive_loads.h"

#include "dispatch/shipment_log_index.h"
#include "foundation/record_view.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace shiplog::archiveloads {

namespace {

using R = ShipmentRecord;

// The identity's runs as the dispatch link defines them.
constexpr std::array<Run, 3> IdentityRuns{
    Run{shipmentidentity::Runs[0].at, shipmentidentity::Runs[0].width},
    Run{shipmentidentity::Runs[1].at, shipmentidentity::Runs[1].width},
    Run{shipmentidentity::Runs[2].at, shipmentidentity::Runs[2].width},
};
static_assert(IdentityRuns[0].width + IdentityRuns[1].width + IdentityRuns[2].width
                  == ShipmentLogIndex::IdentityLength,
              "the identity is these runs one after another");
static_assert(IdentityRuns[0].at == recordview::place(&R::ShipDate).offset
                  && recordview::place(&R::ShipTime).offset == 10 && IdentityRuns[0].width >= 18,
              "a key begins with the batch date and time");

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

constexpr KeyShape aloneAt(int at, int stride)
{
    KeyShape shape{stride, alone(IdentityRuns)};
    for (Run& run : shape.runs)
        run.at += at;
    return shape;
}

}  // namespace

const KeyShape RecordIdentity{RecordLayout<R>::length, IdentityRuns};
const KeyShape Identity = aloneAt(0, ShipmentLogIndex::IdentityLength);

KeyShape identityAt(int at, int stride) { return aloneAt(at, stride); }

KeyOrder::KeyOrder(QByteArrayView items, const KeyShape& shape) : data_(items.data()), shape_(shape)
{
    const auto count = quint32(items.size() / shape.stride);
    items_.reserve(count);
    for (quint32 index = 0; index < count; ++index)
        items_.push_back(Item{.when = 0, .index = index});
    sort();
}

KeyOrder::KeyOrder(QByteArrayView items, const KeyShape& shape, const std::vector<quint32>& places)
    : data_(items.data()), shape_(shape), places_(&places)
{
    items_.reserve(places.size());
    for (quint32 index = 0; index < quint32(places.size()); ++index)
        items_.push_back(Item{.when = 0, .index = index});
    sort();
}

const char* KeyOrder::itemAt(const Item& item) const
{
    const quint32 place = places_ ? (*places_)[item.index] : item.index;
    return data_ + qsizetype(place) * shape_.stride;
}

namespace {

// The batch date and time at `dateAndTime` ("yyyy-mm-ddhh:mm:ss") as a
// number: the same bytes give the same number, and dates and times their
// order.
std::uint64_t packedWhen(const char* dateAndTime)
{
    // The low four bits of the sixteen bytes after the century, the first
    // byte weighing most: a digit's value, a separator's always the same.
    const auto nibbles = [](const char* p) {
        std::uint64_t x;
        std::memcpy(&x, p, sizeof x);
        x = qFromBigEndian(x) & 0x0F0F0F0F0F0F0F0FULL;
        x = (x | x >> 4) & 0x00FF00FF00FF00FFULL;
        x = (x | x >> 8) & 0x0000FFFF0000FFFFULL;
        return (x | x >> 16) & 0xFFFFFFFFULL;
    };
    return nibbles(dateAndTime + 2) << 32 | nibbles(dateAndTime + 10);
}

bool byWhen(const KeyOrder::Item& a, const KeyOrder::Item& b) { return a.when < b.when; }

// Items nearly in order (a file in time order, a few loads out of place)
// ordered by insertion, in one pass; false, with the items left in some
// order, once they moved more than a few places each on average.
bool insertedInOrder(std::vector<KeyOrder::Item>& items)
{
    std::size_t moves = 0;
    const std::size_t budget = 4 * items.size();
    for (std::size_t i = 1; i < items.size(); ++i) {
        const KeyOrder::Item item = items[i];
        std::size_t j = i;
        for (; j > 0 && byWhen(item, items[j - 1]); --j) {
            items[j] = items[j - 1];
            if (++moves > budget) {
                items[j - 1] = item;
                return false;
            }
        }
        items[j] = item;
    }
    return true;
}

}  // namespace

void KeyOrder::sort()
{
    for (Item& item : items_)
        item.when = packedWhen(itemAt(item) + shape_.runs[0].at);
    if (!insertedInOrder(items_))
        std::sort(items_.begin(), items_.end(), byWhen);
    // Items of one date and time (rarely more than one) by their key's
    // bytes, then by place.
    for (auto run = items_.begin(); run != items_.end();) {
        const auto end
            = std::find_if(run + 1, items_.end(), [&](const Item& i) { return i.when != run->when; });
        if (end - run > 1) {
            std::sort(run, end, [this](const Item& a, const Item& b) {
                const int c = compare(a, *this, b);
                return c != 0 ? c < 0 : a.index < b.index;
            });
        }
        run = end;
    }
}

int KeyOrder::compare(const Item& a, const KeyOrder& other, const Item& b) const
{
    if (a.when != b.when)
        return a.when < b.when ? -1 : 1;
    const char* x = itemAt(a);
    const char* y = other.itemAt(b);
    for (std::size_t i = 0; i < shape_.runs.size(); ++i) {
        if (const int c = std::memcmp(x + shape_.runs[i].at, y + other.shape_.runs[i].at,
                                      std::size_t(shape_.runs[i].width)))
            return c;
    }
    return 0;
}

Counts countIn(const KeyOrder& a, const KeyOrder& b)
{
    const auto& as = a.items();
    const auto& bs = b.items();
    Counts counts{std::vector<quint32>(as.size()), std::vector<quint32>(as.size())};
    std::size_t j = 0;
    for (std::size_t i = 0; i < as.size();) {
        // a's items of one key, and b's
        std::size_t end = i + 1;
        while (end < as.size() && a.compare(as[i], a, as[end]) == 0)
            ++end;
        while (j < bs.size() && a.compare(as[i], b, bs[j]) > 0)
            ++j;
        quint32 held = 0;
        for (; j < bs.size() && a.compare(as[i], b, bs[j]) == 0; ++j)
            ++held;
        for (std::size_t k = i; k < end; ++k) {
            counts.held[as[k].index] = held;
            counts.rank[as[k].index] = quint32(k - i);
        }
        i = end;
    }
    return counts;
}

}  // namespace shiplog::archiveloads
