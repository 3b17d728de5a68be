// The report sort list and the total accumulators.
#include "foundation/report_totals.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Clears the list, adds each key, sorts and reads the keys back in order.
QStringList sorted(QStringList keys)
{
    ReportSortList list;
    list.ClearSortList();
    for (const QString& k : keys)
        list.add(k);
    list.SortList();
    return list.keys();
}

}  // namespace

TEST(ReportSortList, SortsAscendingByCharacterCode)
{
    struct Case {
        QStringList in, out;
    } cases[] = {
        {{u"002001"_s, u"001003"_s, u"001002"_s}, {u"001002"_s, u"001003"_s, u"002001"_s}},
        // A key that begins a longer one sorts first.
        {{u"001002"_s, u"001"_s}, {u"001"_s, u"001002"_s}},
        // Binary order: upper case before lower case, blank before digits,
        // Hangul after ASCII in syllable order.
        {{u"b"_s, u"B"_s, u"a"_s}, {u"B"_s, u"a"_s, u"b"_s}},
        {{u"001가나"_s, u"001 가"_s, u"001각"_s}, {u"001 가"_s, u"001가나"_s, u"001각"_s}},
        {{}, {}},
        {{u"x"_s}, {u"x"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.in), c.out) << c.in.join(u',').toStdString();
}

TEST(ReportSortList, ClearEmptiesAndCountsFromOne)
{
    ReportSortList list;
    list.add(u"b"_s);
    list.add(u"a"_s);
    ASSERT_EQ(list.ReportSortCount(), 2);
    // at counts from one; before SortList the keys keep the order they were added in.
    EXPECT_EQ(list.at(1), u"b"_s);
    list.SortList();
    EXPECT_EQ(list.at(1), u"a"_s);
    list.ClearSortList();
    EXPECT_EQ(list.ReportSortCount(), 0);
    list.SortList();
    EXPECT_EQ(list.ReportSortCount(), 0);
}

TEST(ReportSortList, SortBinaryIsTheHelperForHiddenLists)
{
    QStringList lines{u"가"_s, u"Z"_s, u"a"_s, u"1"_s};
    // SortBinary sorts a plain string list in place in the list's order: digits, upper case, lower
    // case, then Hangul.
    SortBinary(lines);
    EXPECT_EQ(lines, (QStringList{u"1"_s, u"Z"_s, u"a"_s, u"가"_s}));
}

TEST(ReportTotals, ResetCascadesFromTheLevelDown)
{
    // Material k gets the plain value k, and index 0 stays 0.
    MaterialValues one{};
    for (int k = 1; k <= MaterialCount; ++k)
        one[k] = k;

    // Which of G, T, S, A, B keep their sums after each reset.
    struct Case {
        QString level;
        std::array<bool, 5> kept;
    } cases[] = {
        {u"G"_s, {false, false, false, false, false}},
        {u"T"_s, {true, false, false, false, false}},
        {u"S"_s, {true, true, false, false, false}},
        {u"A"_s, {true, true, true, false, false}},
        {u"B"_s, {true, true, true, false, false}},
        {u"g"_s, {true, true, true, true, true}},
        {u"X"_s, {true, true, true, true, true}},
        {u"T "_s, {true, true, true, true, true}},
        {u""_s, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        ReportTotals t;
        for (TotalsSet* s : {&t.Grand, &t.Group, &t.LevelS, &t.PanelA, &t.PanelB})
            s->add(one, 6.0);
        // G clears all five sets, T from Group down, S from LevelS down, A and B the two panels;
        // lower case, other letters, a trailing blank or empty text clear nothing.
        t.ResetTotals(c.level);
        const std::array<const TotalsSet*, 5> sets{&t.Grand, &t.Group, &t.LevelS, &t.PanelA,
                                                   &t.PanelB};
        for (int i = 0; i < 5; ++i) {
            const double expectVolume = c.kept[i] ? 6.0 : 0.0;
            EXPECT_EQ(sets[i]->Volume, expectVolume) << c.level.toStdString() << " set " << i;
            EXPECT_EQ(sets[i]->Materials[13], c.kept[i] ? 13.0 : 0.0)
                << c.level.toStdString() << " set " << i;
            EXPECT_EQ(sets[i]->Materials[1], c.kept[i] ? 1.0 : 0.0);
        }
    }
}

TEST(ReportTotals, AddSumsThirteenMaterialsAndVolume)
{
    TotalsSet s;
    MaterialValues m{};
    m[1] = 1200;
    m[13] = 1.25;
    // The same materials added twice: 1200 becomes 2400, 1.25 becomes 2.5, and volumes 6 and 5.5
    // make 11.5.
    s.add(m, 6.0);
    s.add(m, 5.5);
    // EXPECT_DOUBLE_EQ allows for the rounding of sums of doubles.
    EXPECT_DOUBLE_EQ(s.Materials[1], 2400);
    EXPECT_DOUBLE_EQ(s.Materials[13], 2.5);
    EXPECT_DOUBLE_EQ(s.Volume, 11.5);
    // Index 0 is never set and stays zero.
    EXPECT_EQ(s.Materials[0], 0);
}
