#pragma once
// Loads of the shipment log and of a day archive told apart by a key (a
// batch's identity, or its panel, date and time) where they lie in the
// files' bytes: an item is one hash and its place in a flat array, so no key
// is copied and a day of 50,000 loads costs 16 bytes a load.
#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <vector>

namespace shiplog::archiveloads {

// Where a key lies in an item of a flat array: runs of bytes, taken one
// after another (a run of width 0 is none).
struct Run {
    int at = 0, width = 0;
};
struct KeyShape {
    int stride = 0;  // the item's length
    std::array<Run, 3> runs;
};

// A batch's identity as the dispatch link tells it
// (ShipmentLogIndex::identity): in a shipment record, and standing alone
// as that function gives it.
extern const KeyShape RecordIdentity;
extern const KeyShape Identity;
// A batch of one panel: its date, time and panel letter, in a shipment record.
extern const KeyShape RecordBatch;

// The items of a flat array (whole ones only), or some of them by place
// (0-based), ordered by key; items of one key stand together, by place.
class KeyOrder {
public:
    KeyOrder(QByteArrayView items, const KeyShape& shape);
    KeyOrder(QByteArrayView items, const KeyShape& shape, const std::vector<quint32>& places);

    struct Item {
        std::size_t hash;
        quint32 place;
    };
    const std::vector<Item>& items() const { return items_; }
    // The key's runs of the item at `place`, compared with another order's.
    int compare(const Item& a, const KeyOrder& other, const Item& b) const;

private:
    void sort();

    const char* data_;
    KeyShape shape_;
    std::vector<Item> items_;
};

// The places of a's items beyond what b holds of their key: of a key that a
// holds k times and b j times, a's last k - j. In ascending order.
std::vector<quint32> beyond(const KeyOrder& a, const KeyOrder& b);
// For each of a's items, in ascending order of place: how many items of its
// key b holds.
std::vector<quint32> heldBy(const KeyOrder& a, const KeyOrder& b);

}  // namespace shiplog::archiveloads
