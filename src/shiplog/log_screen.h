#pragma once
// Form21: the shipment-log maintenance screen ("출하 일보 정리 업무"): the day
// list of "ha.dat", the entry editor and its commit, the slip reprint, the
// daily report with panel totals, the archive copy, the office backup and the
// once-a-day delete-all.
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"
#include "shiplog/log_list.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class AppError;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTimer;
struct ShipmentRecord;
namespace shiplog {
class FolderNotWritable;
}
namespace shiplog::corrections {
struct Trouble;
}

// The operation armed on the entry frame: none, a new entry, the modification
// or the deletion of the picked line. The modification of an unplanned load
// (recorded without its order line) takes its order line from Combo1.
enum class LogMode { Idle, NewEntry, Modify, ModifyUnplanned, Delete };

class Form21 : public Screen {
    Q_OBJECT
public:
    explicit Form21(AppContext& ctx);

    void Form_Load() override;
    void Form_Activate() override;

    // The screen, the date and the picks.
    void timer99_Timer();
    void Text1_Click(int index);
    void Text1_KeyUp(int index, int keyCode);
    void Command95_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void List1_Click();
    void Command99_Click() { Unload(); }
    // The entry editor.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click() { armChange(false); }
    void Command4_Click() { armChange(true); }
    void Command82_Click();
    void Text3_Click(int index);
    void Text3_KeyUp(int index, int keyCode);
    void Text4_Click(int index);
    void text4_KeyUp(int index, int keyCode);
    // The commit.
    void Command81_Click();
    // The whole log.
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();

    // Fills List1 from "ha.dat" and sets Label9.
    void LoadShipmentList();

    // "Y" once a new entry is armed (a click into a box empties it), "N" when
    // the screen loads, when a modification or deletion is armed, and after a
    // cancel or a refused commit.
    QString LogEditFlag;
    // The day of the last confirmation ("" before the first one).
    const QString& confirmedDay() const { return day_; }

    QLabel* Label99 = nullptr;
    std::array<TextBox*, 3> Text1{};
    QPushButton* Command95 = nullptr;
    std::array<QLabel*, 12> Label98{};  // 0, 8, 9, 10, 11 used
    QLabel* Label10 = nullptr;
    ListBox* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* Command5 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<TextBox*, 2> Text3{};
    std::array<QLabel*, 16> Label1{};
    std::array<QLabel*, 10> Label2{};  // 2..9 used
    QLabel* Label3 = nullptr;
    std::array<QLabel*, 14> Label4{};  // 1..13 used
    std::array<TextBox*, 14> Text4{};  // 1..13 used
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QPushButton* Command81 = nullptr;
    QPushButton* Command82 = nullptr;
    QPushButton* Command99 = nullptr;
    QTimer* Timer99 = nullptr;

private:
    void buildControls();
    void connectHandlers();
    void resetControls();
    void armChange(bool deletion);
    // The day whose schedule the screen reads: the confirmed one, or the
    // work date before any confirmation.
    QString lineDay() const;
    QString selectedLine() const;
    // Shows the list as filled and reports an empty or too long log.
    void showFilledList(const ShipmentLogList::Loaded& loaded);
    void showList();
    void selectLine(const QString& line);
    void setIdleStatus();
    void setStatus(const QString& text);
    // Arms an operation, or none: Frame1, Command81 (its caption names the
    // operation), Command82, Combo1 and the status line follow the mode.
    void setMode(LogMode mode);
    bool armed() const { return mode_ != LogMode::Idle; }
    // The status of the armed operation; the idle text without one.
    QString modeStatus() const;
    void setLineButtons(bool on);  // Command1..4 and Command9
    // Command1, 2, 9 and the idle text, or the armed operation's text with
    // those buttons left off; focus on exit.
    void enableAfterWholeLogWork();
    ShipmentRecord gatherEntry() const;
    void refuseEntry();
    void refuseUnnotedCorrection(const shiplog::corrections::Trouble& trouble);
    void abandonCommit();
    void returnToIdle();
    // countedEntry: the entry whose load the commit counts on its order line.
    // False where the work folder refused the save (told, the entry kept).
    bool SaveLogFromList(const ShipmentRecord* countedEntry, bool enteredByHand = false);
    void refuseUnwritableFolder(const shiplog::FolderNotWritable& e);
    // The box before a missing "ye" or "il" folder is made.
    void announceFolderMade(const AppError& e);

    AppContext& ctx_;
    LogMode mode_ = LogMode::Idle;
    ShipmentLogList list_;
    QString day_;
    // The line picked when a modification or deletion was armed.
    QString editLine_;
    // The log as the last archive copy of this run took it.
    std::optional<QByteArray> lastArchived_;
};
