/*
 * Holds the slip layout as item codes and columns addressed by cell and line, and moves it to and
 * from the layout file as one SlipLayoutLine record per line. line and setLine convert between the
 * grid and a record's four code and column pairs. loadSlipLayout reads records 1 to Lines, and
 * saving rewrites the leading Lines records in one replacement. slipItemCodeList and
 * slipItemListEntry tie the two-character codes to the editor's list entries, and pick and
 * isSlipColumnText apply the editor's edits.
 */
#include "slips/slip_layout.h"

#include "foundation/data_files.h"
#include "foundation/record_rewrite.h"

using namespace Qt::Literals::StringLiterals;

// Cell k of line n maps to the ItemCodek and Columnk fields; setLine is the exact inverse.
SlipLayoutLine SlipLayout::line(int n) const
{
    SlipLayoutLine r;
    r.ItemCode1 = itemCode(1, n);
    r.Column1 = column(1, n);
    r.ItemCode2 = itemCode(2, n);
    r.Column2 = column(2, n);
    r.ItemCode3 = itemCode(3, n);
    r.Column3 = column(3, n);
    r.ItemCode4 = itemCode(4, n);
    r.Column4 = column(4, n);
    return r;
}

void SlipLayout::setLine(int n, const SlipLayoutLine& r)
{
    itemCode(1, n) = r.ItemCode1;
    column(1, n) = r.Column1;
    itemCode(2, n) = r.ItemCode2;
    column(2, n) = r.Column2;
    itemCode(3, n) = r.ItemCode3;
    column(3, n) = r.Column3;
    itemCode(4, n) = r.ItemCode4;
    column(4, n) = r.Column4;
}

SlipLayout SlipLayout::blank()
{
    // Sets every code and every column to the empty code; this is the layout written into a file
    // that has no records.
    SlipLayout layout;
    for (int k = 1; k <= Cells; ++k) {
        for (int n = 1; n <= Lines; ++n) {
            layout.itemCode(k, n) = QString::fromUtf16(slipcode::Empty);
            layout.column(k, n) = QString::fromUtf16(slipcode::Empty);
        }
    }
    return layout;
}

SlipLayout loadSlipLayout(const MachinePaths& paths, const ProgramState& state)
{
    SlipLayout layout;
    SlipLayoutFile file = datafiles::openSlipLayoutFile(paths, state);
    // Records are read by 1-based number: line n comes from record n.
    for (int n = 1; n <= SlipLayout::Lines; ++n)
        layout.setLine(n, file.read(n));
    return layout;
}

// The 40 lines go to the file in one rename, never one by one in place.
static void replaceLayoutLines(const MachinePaths& paths, const ProgramState& state, const SlipLayout& layout)
{
    replaceLeadingRecords<SlipLayoutLine>(
        datafiles::workPath(paths, state, QString::fromUtf16(datafiles::SlipLayoutName)), SlipLayout::Lines,
        [&](int n) { return layout.line(n); });
}

void saveSlipLayout(const MachinePaths& paths, const ProgramState& state, const SlipLayout& layout)
{
    replaceLayoutLines(paths, state, layout);
}

void initialiseSlipLayoutFile(const MachinePaths& paths, const ProgramState& state)
{
    // A file with at least one record is left untouched, even if it holds fewer than Lines
    // records.
    if (datafiles::openSlipLayoutFile(paths, state).count() >= 1)
        return;
    replaceLayoutLines(paths, state, SlipLayout::blank());
}

const QStringList& slipItemCodeList()
{
    // The first two characters of each entry are its item code; slipItemListEntry and the editor's
    // pick rely on that prefix.
    static const QStringList list{
        u"01  ======"_s,         u"02  A,B 판넬"_s,       u"03  출하자명"_s,       u"11  출하 번호"_s,
        u"12  배합"_s,           u"13  제품명"_s,         u"21  골재최대치수"_s,   u"22  호칭.지정강도"_s,
        u"23  슬럼프"_s,         u"24  표준,특주구분"_s,  u"25  시멘트명"_s,       u"26  공기량 "_s,
        u"31  배합비고 1"_s,     u"32  배합비고 2"_s,     u"33  배합비고 3"_s,     u"34  배합비고 4"_s,
        u"41  거래처코드"_s,     u"42  거래처명"_s,       u"51  납품처명(장소)"_s, u"52  납품년월일"_s,
        u"55  납품시각(시)"_s,   u"56  납품시각(분)"_s,   u"57  납품처거리"_s,     u"61  납품(적재)량"_s,
        u"62  납품(적재)합계"_s, u"63  차량번호"_s,       u"64  운전기사명"_s,     u"65  차량합계"_s,
        u"77  여백(여백줄수)"_s, u"88  삭제( or 취소)"_s, u"99  용지크기(인치)"_s,
    };
    return list;
}

QString slipItemListEntry(const QString& code)
{
    for (const QString& entry : slipItemCodeList()) {
        // Matches on the two-character prefix; a code the list lacks gives an empty QString.
        if (entry.left(2) == code)
            return entry;
    }
    return {};
}

void SlipLayout::pick(int cell, int line, const QString& code)
{
    // "88" is never stored: it empties both the code and the column. Any other code replaces only
    // the code and keeps the column.
    if (code == QString::fromUtf16(slipcode::Clear)) {
        itemCode(cell, line) = QString::fromUtf16(slipcode::Empty);
        column(cell, line) = QString::fromUtf16(slipcode::Empty);
    } else {
        itemCode(cell, line) = code;
    }
}

bool isSlipColumnText(const QString& text)
{
    // The comparison is between strings, so "65" and "12" pass, "71" fails, and "8" fails because
    // it sorts after "70". An empty text passes.
    if (text > QStringLiteral("70"))
        return false;
    for (QChar c : text) {
        // Only blanks and ASCII digits are allowed, so "1 2" passes.
        if (c != u' ' && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}
