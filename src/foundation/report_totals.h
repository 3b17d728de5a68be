#pragma once
// The working data of a report build: the list of sort keys that orders the
// records, and the running totals of the thirteen materials and the load
// volume on the levels G (grand), T (group), S, A (panel A) and B (panel B).
// A report builder owns one of each for its build.
#include "foundation/decimal_sum.h"
#include "foundation/records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

// Entries are texts (ReportSortList); they sort in binary order by unsigned
// code, with no regional collation: a key that begins a longer one sorts
// before it, and equal keys keep their order.
template <class Key>
class BasicReportSortList {
public:
    // Empties the list: ReportSortCount becomes 0.
    void ClearSortList() { keys_.clear(); }
    // Raises ReportSortCount by 1 and stores the key there.
    void add(const Key& key) { keys_.append(key); }
    // Entries 1..ReportSortCount in ascending binary order.
    void SortList() { std::stable_sort(keys_.begin(), keys_.end()); }

    int ReportSortCount() const { return int(keys_.size()); }
    // Entry n, 1-based.
    const Key& at(int n) const { return keys_.at(n - 1); }
    Key& operator[](int n) { return keys_[n - 1]; }
    const QList<Key>& keys() const { return keys_; }

private:
    QList<Key> keys_;
};
using ReportSortList = BasicReportSortList<QString>;

// Thirteen exact sums in the material order S1 S2 S3 G1 G2 C1 C2 W1 W2 A1 A2
// A3 A4, indexes 1..13 (index 0 unused), in ten-thousandths (decimal_sum.h).
using MaterialUnits = std::array<qint64, MaterialCount + 1>;

// The 13 weights of a 65-character weights field, 5 characters each.
MaterialUnits MaterialUnitsOf(QByteArrayView weights65);

// One accumulator set: 13 material sums and the sum of load volumes (m3),
// exact in ten-thousandths.
struct TotalsSet {
    MaterialUnits Materials{};
    qint64 Volume = 0;

    void add(const MaterialUnits& materials, qint64 volume);
    // Adds a record's weights field and load volume field as stored.
    void addFields(QByteArrayView weights65, QByteArrayView volume);
    void clear() { *this = TotalsSet{}; }
};

struct ReportTotals {
    TotalsSet Grand;   // "G": the whole report
    TotalsSet Group;   // "T": the current group
    TotalsSet LevelS;  // "S": cleared with the levels above it
    TotalsSet PanelA;  // "A": loads of panel A
    TotalsSet PanelB;  // "B": loads of panel B

    // Clears the level given and every level below it: "G" all five, "T" all
    // but G, "S" S, A and B, "A" or "B" both panels. Anything else (lower
    // case, blanks) clears nothing.
    void ResetTotals(const QString& TotalsLevel);
};
