#include "foundation/report_totals.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

void SortBinary(QStringList& keys)
{
    // QString's operator< compares code units: binary, locale-free.
    std::stable_sort(keys.begin(), keys.end());
}

void TotalsSet::add(const MaterialValues& materials, double volume)
{
    for (int k = 1; k <= MaterialCount; ++k)
        Materials[k] += materials[k];
    Volume += volume;
}

void ReportTotals::ResetTotals(const QString& TotalsLevel)
{
    // Levels from the top down; resetting one clears it and all below it,
    // except that either panel level clears both panels.
    int from = -1;
    if (TotalsLevel == u"G"_s)
        from = 0;
    else if (TotalsLevel == u"T"_s)
        from = 1;
    else if (TotalsLevel == u"S"_s)
        from = 2;
    else if (TotalsLevel == u"A"_s || TotalsLevel == u"B"_s)
        from = 3;
    if (from < 0)
        return;
    std::array<TotalsSet*, 5> levels{&Grand, &Group, &LevelS, &PanelA, &PanelB};
    for (int i = from; i < 5; ++i)
        levels[i]->clear();
}
