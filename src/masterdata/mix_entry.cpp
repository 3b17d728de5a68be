/*
 * Converts between the mix screen's entry texts and a MixRecord: the admixture class and its name,
 * the air content, the product-name split, the KS flag check and the thirteen 5-character material
 * amounts. Every function here is a plain text transformation; mixFromBoxes applies the storing
 * ones together.
 */
#include "masterdata/mix_entry.h"

#include "foundation/admixture_class.h"
#include "foundation/formatting.h"

using namespace Qt::Literals::StringLiterals;

namespace mixentry {

namespace {
const QString TenBlanks = QString(10, u' ');
}

QString classNameAtDisplay(const QString& cls)
{
    const QString name = admixtureClassName(cls);
    // A known name is trimmed for display; an empty name shows as 10 blanks.
    return name.isEmpty() ? TenBlanks : name.trimmed();
}

QString classNameAtKeyUp(const QString& cls)
{
    const QString name = admixtureClassName(cls);
    // Of the classes with no name, only "4" gets blanks; any other such class leaves the label
    // empty.
    if (name.isEmpty() && cls == u"4"_s)
        return TenBlanks;
    return name;
}

QString storedClass(const QString& cls)
{
    // The comparison is on strings, so "0", "5" and the empty text all become one blank.
    if (cls < u"1"_s || cls > u"4"_s)
        return u" "_s;
    return cls;
}

QString airContentField(const QString& air, const QString& tolerance)
{
    return FormatRightAligned(NumericValue(air), 3) + FormatRightAligned(NumericValue(tolerance), 3);
}

bool isFullProductName(const QString& name) { return name.size() == 10; }

ProductNameParts splitProductName(const QString& name)
{
    // Characters 2 and 7 are separators and are skipped: "25-12.0-40" gives "25", "12.0" and "40".
    return {name.mid(0, 2), name.mid(3, 4), name.mid(8, 2)};
}

// Only an exact 3-character text is judged, so a shorter text such as "NO" is left alone; "ABC" is
// refused.
bool refusesKsFlag(const QString& text) { return text.size() == 3 && text != u"YES"_s && text != u"NO "_s; }

QString filterMaterialKey(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Only the last character is checked, since each key release filters the one just typed:
    // "1.2a" becomes "1.2".
    const QChar last = text.back();
    if ((last >= u'0' && last <= u'9') || last == u'.')
        return text;
    return text.left(text.size() - 1);
}

QString padMaterialAmount(const QString& text)
{
    // A text already 5 or more characters long is returned unchanged; "12" becomes "00012".
    if (text.size() >= MaterialWidth)
        return text;
    return QString(MaterialWidth - text.size(), u'0') + text;
}

QString joinMaterialAmounts(const QStringList& boxes)
{
    QString joined;
    for (const QString& box : boxes)
        joined += padMaterialAmount(box);
    return joined;
}

QString materialAmount(const QString& amounts, int i)
{
    // Amount 1 is characters 0 to 4 and amount 13 is characters 60 to 64.
    return amounts.mid((i - 1) * MaterialWidth, MaterialWidth);
}

MixRecord mixFromBoxes(const MixBoxes& boxes)
{
    const auto& t = boxes.Text2;
    MixRecord mix;
    mix.ProductName = t[0];
    mix.MaxAggregateSize = t[1];
    mix.NominalStrength = t[2];
    mix.Slump = t[3];
    mix.OrderType = t[4];
    mix.AirContent = airContentField(t[5], boxes.AirTolerance);
    mix.AdmixtureClass = storedClass(t[6]);
    mix.CementName = t[7];
    mix.Remarks1 = t[8];
    mix.Remarks2 = t[9];
    mix.Remarks3 = t[10];
    mix.Remarks4 = t[11];
    mix.MaterialAmounts = joinMaterialAmounts(boxes.Amounts);
    mix.KsFlag = t[12];
    return mix;
}

}  // namespace mixentry
