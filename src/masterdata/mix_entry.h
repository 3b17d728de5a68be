#pragma once
// Rules of the mix-design entry boxes: the admixture class and its name, the
// air content, the KS flag, the product-name split and the material amounts.
#include "foundation/records.h"

#include <QString>
#include <QStringList>

#include <array>

namespace mixentry {

// Name of an admixture class as shown when a record is displayed: "지연제",
// "조강제" or "고유동화제" unpadded; 10 blanks for "4" and for anything else.
QString classNameAtDisplay(const QString& cls);
// Name of an admixture class while it is typed: padded to 10 columns for
// "1".."4" (10 blanks for "4"), empty for anything else.
QString classNameAtKeyUp(const QString& cls);
// The class as stored: a text before "1" or after "4" becomes one blank.
QString storedClass(const QString& cls);

// The six-character air content: each number right-aligned in 3 columns
// ("4.5" and "1.5" give "4.51.5"; "5" and "" give "  5  0").
QString airContentField(const QString& air, const QString& tolerance);

// The size, strength and slump carried by a full 10-character product name.
struct ProductNameParts {
    QString size, strength, slump;
};
bool isFullProductName(const QString& name);
ProductNameParts splitProductName(const QString& name);

// A 3-character KS flag other than "YES" or "NO " is refused (true: empty the box).
bool refusesKsFlag(const QString& text);

// A material box keeps digits and "." only; the last typed character is
// dropped otherwise. Returns the text to keep.
QString filterMaterialKey(const QString& text);
// Enter pads a material amount with "0" on the left to 5 characters.
QString padMaterialAmount(const QString& text);
// The 65-character amounts field: every box left-padded with "0" to 5
// characters, so a box left short never shifts the amounts after it.
QString joinMaterialAmounts(const QStringList& boxes);
// Amount i (1..13) of the joined field.
QString materialAmount(const QString& amounts, int i);

inline constexpr int MaterialCount = 13;
inline constexpr int MaterialWidth = 5;

// What the mix screen's boxes hold when "저    장" is pressed.
struct MixBoxes {
    std::array<QString, 13> Text2;  // Text2(0)..Text2(12): name .. KS flag
    QString AirTolerance;           // Text2(51)
    QStringList Amounts;            // Text4(1)..Text4(13)
};
// The record the boxes give: the air content and its tolerance joined
// (airContentField), the class as stored (storedClass), the amounts joined
// (joinMaterialAmounts); every other box as it stands.
MixRecord mixFromBoxes(const MixBoxes& boxes);

}  // namespace mixentry
