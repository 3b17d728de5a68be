#pragma once
// The delivery-slip layout: 40 lines of four cells, each cell an item code and
// a column, kept in "yang.dat" of the work folder; and the item codes.
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/machine_paths.h"

#include <QString>
#include <QStringList>

#include <array>

// Item codes with a meaning of their own (compared as exact two-character texts).
namespace slipcode {
inline constexpr char16_t Empty[] = u"  ";       // empty cell; cell 1: nothing printed for the line
inline constexpr char16_t BlankLines[] = u"77";  // cell 1: blank lines, the column is their count
inline constexpr char16_t Clear[] = u"88";       // editor: clears a cell; prints nothing
inline constexpr char16_t End[] = u"99";  // cell 1: end of the slip, the column is the paper length in inches
}  // namespace slipcode

// The layout in memory: the item code and column of cell k (1..4) of line n
// (1..40), as SlipLayoutItemCode1..4 / SlipLayoutColumn1..4 held them. Index 0
// of each array belongs to no line and is never read from or written to the file.
struct SlipLayout {
    static constexpr int Lines = 40;
    static constexpr int Cells = 4;

    std::array<std::array<QString, Lines + 1>, Cells> ItemCode;
    std::array<std::array<QString, Lines + 1>, Cells> Column;

    QString& itemCode(int cell, int line) { return ItemCode.at(cell - 1).at(line); }
    const QString& itemCode(int cell, int line) const { return ItemCode.at(cell - 1).at(line); }
    QString& column(int cell, int line) { return Column.at(cell - 1).at(line); }
    const QString& column(int cell, int line) const { return Column.at(cell - 1).at(line); }

    // The editor's pick of item code `code` for cell k of line n: "88" empties
    // the cell's code and column (it is never stored); any other code replaces
    // the cell's code and keeps its column.
    void pick(int cell, int line, const QString& code);

    SlipLayoutLine line(int n) const;
    void setLine(int n, const SlipLayoutLine& record);

    // Every cell of every line "  " (two blanks), as an empty "yang.dat" is first written.
    static SlipLayout blank();
};

// Reads lines 1..40 of "yang.dat" (lines the file lacks read as blanks).
SlipLayout loadSlipLayout(const MachinePaths& paths, const ProgramState& state);
// Writes lines 1..40 of "yang.dat"; later lines of the file stay as they were.
void saveSlipLayout(const MachinePaths& paths, const ProgramState& state, const SlipLayout& layout);
// Writes 40 blank lines into a "yang.dat" that holds no line (creating the file).
void initialiseSlipLayoutFile(const MachinePaths& paths, const ProgramState& state);

// Whether a typed column text can be kept: digits and blanks only, and not
// above "70" in a plain text compare.
bool isSlipColumnText(const QString& text);

// The layout editor's item-code list: 31 entries in their fixed order, each the
// code, two blanks and a caption ("01  ======" .. "99  용지크기(인치)").
const QStringList& slipItemCodeList();
// The list entry whose first two characters are the code; "" when none.
QString slipItemListEntry(const QString& code);
