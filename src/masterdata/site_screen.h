#pragma once
// Form6 "납품처 관리 업무": the delivery sites of "nab.dat", each with its
// customer of "go.dat". Browse, input (pick the customer first) and modify
// modes live in the enabled states of its frames and buttons.
#include "masterdata/master_record_screen.h"

#include <array>

class QComboBox;
class QTimer;

class Form6 : public MasterRecordScreen {
    Q_OBJECT
public:
    explicit Form6(AppContext& ctx);

    void Form_Load() override;
    void Timer1_Timer();
    void Combo1_Click();
    void Command97_Click();  // input: pick the customer
    void Command98_Click();  // modify
    void Command1_Click();   // save
    void Command3_Click();   // cancel
    void Command4_Click();   // cancel the pick
    void Command96_Click();  // delete
    void Command2_Click() override;
    void Command5_Click();  // print the site list
    void Command6_Click();  // print the sites by customer
    void mnugerai_Click();
    void Text5_Click(int index);
    void Text5_KeyUp(int index, int keyCode);

    std::array<TextBox*, 4> Text5{};
    std::array<QLabel*, 5> Label5{};
    std::array<QLabel*, 9> Label2{};
    std::array<QLabel*, 9> Label4{};
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command96 = nullptr;
    QPushButton* Command97 = nullptr;
    QPushButton* Command98 = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* mnugeraimenu = nullptr;
    QAction* mnugerai = nullptr;

protected:
    void showRecord(int n) override;
    QStringList listLines() override;
    void openListView() override;
    void closeListView() override;
    void resetControls() override;

private:
    void showCustomer(const QString& customerNo);
    void setBrowseButtons(bool enabled);
    // The controls the list view hides.
    QList<QWidget*> entryControls() const;

    // The customer number of the site last shown or saved here; a cancel puts it back.
    QString shownCustomerNo_;
    // The customer number of the last pick.
    QString pickedCustomerNo_;
};
