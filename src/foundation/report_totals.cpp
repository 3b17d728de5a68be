/*
 * Sums material weights and volumes for reports. A 65-byte weights field is split into 13
 * five-byte groups stored at indexes 1 to 13 and added into TotalsSets. ReportTotals keeps five
 * sets that ResetTotals clears by level letter.
 */
#include "foundation/report_totals.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

MaterialUnits MaterialUnitsOf(QByteArrayView weights65)
{
    MaterialUnits units{};
    for (int k = 1; k <= MaterialCount; ++k) {
        const qsizetype at = qsizetype(k - 1) * MaterialFieldWidth;
        // A short field leaves groups past its end at zero and cuts the last one. With 57 bytes,
        // group 12 takes bytes 55 and 56, and group 13 stays zero.
        if (at < weights65.size())
            units[k] = DecimalUnits(
                weights65.sliced(at, std::min<qsizetype>(MaterialFieldWidth, weights65.size() - at)));
    }
    return units;
}

void TotalsSet::add(const MaterialUnits& materials, qint64 volume)
{
    for (int k = 1; k <= MaterialCount; ++k)
        Materials[k] += materials[k];
    Volume += volume;
}

void TotalsSet::addFields(QByteArrayView weights65, QByteArrayView volume)
{
    add(MaterialUnitsOf(weights65), DecimalUnits(volume));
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
    // An unknown letter clears nothing. "S" clears LevelS and both panels but keeps Grand and
    // Group.
    if (from < 0)
        return;
    std::array<TotalsSet*, 5> levels{&Grand, &Group, &LevelS, &PanelA, &PanelB};
    for (int i = from; i < 5; ++i)
        levels[i]->clear();
}
