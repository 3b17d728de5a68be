#pragma once
// Form22 "출하 일보 출력 업무": the daily report screen of the current shipment
// log. Lists the log on every activation and builds the day's reports into
// its preview list, which its print button sends to the printer.
#include "dailyreports/daily_report.h"
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"

#include <array>

class QGroupBox;
class QListWidget;
class QPushButton;

class Form22 : public Screen {
    Q_OBJECT
public:
    explicit Form22(AppContext& ctx);

    void Form_Load() override;
    void Form_Activate() override;
    void LoadShipmentList();
    void List1_Click();
    void Command1_Click() { buildReport(DailyReport::MixDetail); }
    void Command2_Click() { buildReport(DailyReport::TruckDetail); }
    void Command3_Click() { buildReport(DailyReport::SiteDetail); }
    void Command4_Click() { buildReport(DailyReport::CustomerDetail); }
    void Command6_Click() { buildReport(DailyReport::MixTotal); }
    void Command7_Click() { buildReport(DailyReport::TruckTotal); }
    void Command8_Click() { buildReport(DailyReport::SiteTotal); }
    void Command9_Click() { buildReport(DailyReport::CustomerTotal); }
    void Command11_Click() { buildReport(DailyReport::Office); }
    void Command98_Click();
    void Command99_Click() { Unload(); }

    QLabel* Label99 = nullptr;
    QLabel* Labe98 = nullptr;
    std::array<TextBox*, 3> Text1{};
    std::array<QLabel*, 3> Label98{};
    QLabel* Label10 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label9 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QPushButton *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command98 = nullptr;
    QPushButton* Command99 = nullptr;

private:
    void buildUi();
    // Builds one report of the log into List2, the busy text shown meanwhile.
    void buildReport(DailyReport report);
    void showStatus(const QString& text);

    AppContext& ctx_;
};
