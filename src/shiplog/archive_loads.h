#pragma once
// Loads of the shipment log and of a day archive told apart by a key (a
// batch's identity) where they lie in the files' bytes: an item is its date
// and time packed in a number and its place, in a flat array, so no key is
// copied and a day of 50,000 loads costs 16 bytes a load. Ordered by date and
// time first, the items of a log (in time order, as a rule) are looked at
// where they lie one after another, not all over the file, and a file in time
// order is ordered in one pass.
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <vector>

namespace shiplog::archiveloads {

// Where a key lies in an item of a flat array: runs of bytes, taken one
// after another (a run of width 0 is none).
struct Run {
    int at = 0, width = 0;
};
// The first run begins with the batch date and time ("yyyy-mm-dd",
// "hh:mm:ss").
struct KeyShape {
    int stride = 0;  // the item's length
    std::array<Run, 3> runs;
};

// A batch's identity as the dispatch link tells it
// (ShipmentLogIndex::identity): in a shipment record, and standing alone
// as that function gives it.
extern const KeyShape RecordIdentity;
extern const KeyShape Identity;
// The identity standing alone at `at` in items of `stride` bytes.
KeyShape identityAt(int at, int stride);

// The items of a flat array (whole ones only), or some of them by place
// (0-based, ascending), ordered by key; items of one key stand together, by
// place.
class KeyOrder {
public:
    KeyOrder(QByteArrayView items, const KeyShape& shape);
    // `places` is looked at while the order is: it must outlive it.
    KeyOrder(QByteArrayView items, const KeyShape& shape, const std::vector<quint32>& places);
    KeyOrder(QByteArrayView items, const KeyShape& shape, std::vector<quint32>&& places) = delete;

    struct Item {
        std::uint64_t when;
        quint32 index;  // among the items given
    };
    const std::vector<Item>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    // The key's bytes of two items, this order's and another's, compared.
    int compare(const Item& a, const KeyOrder& other, const Item& b) const;

private:
    const char* itemAt(const Item& item) const;
    void sort();

    const char* data_;
    KeyShape shape_;
    const std::vector<quint32>* places_ = nullptr;  // none: every item
    std::vector<Item> items_;
};

// For each of a's items, in the order given: how many items of its key b
// holds (held), and how many items of its key a holds before it (rank). Of a
// key that a holds k times and b j times, a's last k - j are those of rank j
// and on.
struct Counts {
    std::vector<quint32> held, rank;
};
Counts countIn(const KeyOrder& a, const KeyOrder& b);

}  // namespace shiplog::archiveloads
