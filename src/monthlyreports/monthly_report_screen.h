#pragma once
// Form24: the monthly report screen ("월보 출력"): chooses a month, builds one
// of the nine monthly reports into a preview list and prints it.
#include "foundation/app_context.h"
#include "monthlyreports/monthly_report.h"
#include "platform/screen_base_ui.h"

#include <array>

class QGroupBox;
class QListWidget;
class QPushButton;

class Form24 : public Screen {
    Q_OBJECT
public:
    explicit Form24(AppContext& ctx);

    void Form_Load() override;
    void Form_Activate() override;

    // Event handlers, named after their controls.
    void Text1_Click(int index);
    void Text1_KeyUp(int index, int keyCode);
    void Command95_Click();
    void Command1_Click() { runReport(MonthlyReport::MixByDate); }
    void Command2_Click() { runReport(MonthlyReport::TruckByDate); }
    void Command3_Click() { runReport(MonthlyReport::SiteByDate); }
    void Command4_Click() { runReport(MonthlyReport::CustomerByDate); }
    void Command5_Click() { runReport(MonthlyReport::DateTotal); }
    void Command6_Click() { runReport(MonthlyReport::MixTotal); }
    void Command7_Click() { runReport(MonthlyReport::TruckTotal); }
    void Command8_Click() { runReport(MonthlyReport::SiteTotal); }
    void Command9_Click() { runReport(MonthlyReport::CustomerTotal); }
    void Command98_Click();
    void Command99_Click();

    // Controls (objectName = the control's name).
    QLabel* Label99 = nullptr;
    std::array<TextBox*, 2> Text1{};
    QPushButton* Command95 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    // Command1..Command9 at index 1..9 (index 0 unused).
    std::array<QPushButton*, 10> Command{};
    QListWidget* List2 = nullptr;
    QPushButton* Command98 = nullptr;
    QPushButton* Command99 = nullptr;
    QLabel* Label11 = nullptr;

private:
    void buildControls();
    void showStatus(const QString& text);
    // The boxes' month, when it is a real one: sets ReportMonth.
    bool takeMonth();
    void refuseMonth();
    void runReport(MonthlyReport report);

    AppContext& ctx_;
};
