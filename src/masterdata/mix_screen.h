#pragma once
// Form3 "배합 사항 업무": the mix designs of "bai.dat", their list, and the
// transfer of the designs to batching panel A or B.
#include "masterdata/master_record_screen.h"

#include <array>

class Form3 : public MasterRecordScreen {
    Q_OBJECT
public:
    explicit Form3(AppContext& ctx);

    void Command1_Click();  // save
    void Command3_Click();  // delete
    void Command4_Click();  // print the mix list
    void Text2_Click(int index);
    void Text2_KeyUp(int index, int keyCode);
    void Text4_Click(int index);
    void text4_KeyUp(int index, int keyCode);
    void mnuapannel_Click();
    void mnubpannel_Click();

    // Text2(0)..Text2(12); Text2(51) is the air-content tolerance.
    std::array<TextBox*, 13> Text2{};
    TextBox* Text2_51 = nullptr;
    std::array<TextBox*, 14> Text4{};  // 1..13
    std::array<QLabel*, 14> Label2{};  // Label2(13) names the admixture class
    std::array<QLabel*, 14> Label4{};  // 1..13
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QAction* mnuapannel = nullptr;
    QAction* mnubpannel = nullptr;

protected:
    void showRecord(int n) override;
    QStringList listLines() override;
    void beforeExit() override;

private:
    TextBox* text2(int index) const;
    void sendToPanel(const QString& panel);

    // The KS flag of the record last shown or saved here; the delete keeps it.
    QString shownKsFlag_;
};
