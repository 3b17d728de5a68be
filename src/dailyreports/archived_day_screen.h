#pragma once
// Form26: the archived-day screen. The operator confirms a past day, sees the
// loads of its archive, builds that day's reports into a preview and prints
// them, reissues a load's delivery slip and backs the day up for the office.
#include "dailyreports/daily_report.h"
#include "foundation/app_context.h"
#include "foundation/foundation_widgets_ui.h"
#include "platform/screen_base_ui.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class Form26 : public Screen {
    Q_OBJECT
public:
    explicit Form26(AppContext& ctx);

    void Form_Load() override;
    void Form_Activate() override;
    void Text1_Click(int index);
    void Text1_KeyUp(int index, int keyCode);
    void Command95_Click();
    void List1_Click();
    // Grouped reports: details by mix, truck, site, customer; their totals.
    void Command1_Click() { groupedReport(DailyReport::MixDetail); }
    void Command2_Click() { groupedReport(DailyReport::TruckDetail); }
    void Command3_Click() { groupedReport(DailyReport::SiteDetail); }
    void Command4_Click() { groupedReport(DailyReport::CustomerDetail); }
    void Command6_Click() { groupedReport(DailyReport::MixTotal); }
    void Command7_Click() { groupedReport(DailyReport::TruckTotal); }
    void Command8_Click() { groupedReport(DailyReport::SiteTotal); }
    void Command9_Click() { groupedReport(DailyReport::CustomerTotal); }
    void Command11_Click();  // office report by order line
    void Command12_Click();  // chronological report with panel totals
    void Command13_Click();  // slip reissue
    void Command14_Click();  // office backup
    void Command98_Click();  // print the preview
    void Command99_Click() { Unload(); }

    // The confirmed day, empty while none is.
    const QString& chosenDay() const { return day_; }

    QLabel* Label99;
    DateBoxes Text1{};
    QPushButton* Command95;
    std::array<QLabel*, 11> Label98{};  // 0: schedule count; 8..10: 일, 월, 년
    QLabel* Label10;
    ListBox* List1;
    QLabel* Label9;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QPushButton *Command6, *Command7, *Command8, *Command9;
    QPushButton *Command11, *Command12, *Command13, *Command14;
    QListWidget* List2;
    QPushButton* Command98;
    QPushButton* Command99;
    QLabel* Label11;

private:
    void buildControls();
    void setFramesVisible(bool visible);
    // Back to "day not chosen": frames hidden, reissue disabled.
    void unconfirm();
    void setStatus(const QString& text);
    // Runs a report build: busy text, hourglass, the preview replaced by its
    // lines, then the idle text and the focus on the exit button.
    void showReport(const QString& busyText, const std::function<QStringList()>& build);
    void groupedReport(DailyReport report);
    void endAction();

    AppContext& ctx_;
    QString day_;
};
