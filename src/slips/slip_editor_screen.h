#pragma once
// Form272: the delivery-slip layout editor ("납품서 발행 양식") with its preview.
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"
#include "slips/slip_layout.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <array>

class Form272 : public Screen {
    Q_OBJECT
public:
    explicit Form272(AppContext& ctx, QWidget* parent = nullptr);

    void Form_Load() override;

    // Code cells k = 1..4 (index = row; row 0 is the header).
    void Text1_Click(int index) { codeCellClick(1, index); }
    void Text2_Click(int index) { codeCellClick(2, index); }
    void Text3_Click(int index) { codeCellClick(3, index); }
    void Text4_Click(int index) { codeCellClick(4, index); }
    void List1_Click();
    // Column cells k = 1..4.
    void Text11_Click(int index) { columnCellClick(1, index); }
    void Text22_Click(int index) { columnCellClick(2, index); }
    void Text33_Click(int index) { columnCellClick(3, index); }
    void Text44_Click(int index) { columnCellClick(4, index); }
    void Text11_KeyUp(int index) { columnCellKeyUp(1, index); }
    void Text22_KeyUp(int index) { columnCellKeyUp(2, index); }
    void Text33_KeyUp(int index) { columnCellKeyUp(3, index); }
    void Text44_KeyUp(int index) { columnCellKeyUp(4, index); }
    void Command1_Click();   // save
    void Command2_Click();   // help
    void Command3_Click();   // close the help
    void Command4_Click();   // preview
    void Command5_Click();   // close the preview
    void Command99_Click();  // exit

    // The working copy of the layout and the selected cell (0 = none).
    const SlipLayout& layout() const { return layout_; }
    int SelectedLayoutCell = 0;
    int SelectedLayoutLine = 0;

    // Controls; element 0 of each array is the header row.
    QLabel* Label99 = nullptr;
    std::array<QLabel*, SlipLayout::Lines + 1> Label95{};
    std::array<std::array<TextBox*, SlipLayout::Lines + 1>, SlipLayout::Cells> codeCells{};  // Text1..Text4
    std::array<std::array<TextBox*, SlipLayout::Lines + 1>, SlipLayout::Cells>
        columnCells{};  // Text11..Text44
    QListWidget* List1 = nullptr;
    QLabel* Label96 = nullptr;
    QLabel* Label97 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command99 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 6> helpNotes{};  // Label1..Label5 (index 1..5)
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* List2 = nullptr;
    QPushButton* Command5 = nullptr;

    TextBox* codeCell(int cell, int row) const { return codeCells.at(cell - 1).at(row); }
    TextBox* columnCell(int cell, int row) const { return columnCells.at(cell - 1).at(row); }

private:
    void codeCellClick(int cell, int row);
    void columnCellClick(int cell, int row);
    void columnCellKeyUp(int cell, int row);
    void showLayout();
    void paintCodeCell(int cell, int row, bool selected);

    AppContext& ctx_;
    SlipLayout layout_;
};
