#pragma once
// Form7: the day-schedule screen ("출하 예정 업무"): confirms a day, browses
// its order lines, enters, edits, blanks and saves them, lists and prints them.
#include "foundation/app_context.h"
#include "foundation/data_files.h"
#include "foundation/records.h"
#include "platform/screen_base_ui.h"

#include <QString>

#include <array>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

class Form7 : public Screen {
    Q_OBJECT
public:
    explicit Form7(AppContext& ctx);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Click() override;

    // Event handlers, named after their controls.
    void timer99_Timer();
    void Text1_Click(int index);
    void Text1_KeyUp(int index, int keyCode);
    void Command95_Click();
    void HScroll1_Change();
    void Combo1_Click();
    void Combo3_Click();
    void mnuload_Click() { }
    void mnunabpum_Click();
    void mnudisplay_Click();
    void Command3_Click();
    void Command4_Click();
    void Command99_Click();
    // The order-line editor.
    void Command97_Click();
    void Command98_Click();
    void Command96_Click();
    void Command1_Click();
    void Command2_Click();
    void Text2_Click(int index);
    void Text2_KeyUp(int index, int keyCode);
    void Text3_Click(int index);
    void Text3_KeyUp(int index, int keyCode);

    // The order line shown or being entered (0: the confirmed day has none).
    int CurrentScheduleNo = 0;
    // The values of that line as this screen holds them; dispatch reads and
    // writes schedule lines between any two handlers, so the editor keeps
    // its own copy.
    const ScheduleRecord& line() const { return line_; }

    // Controls (objectName = the control's name).
    QLabel* Label99 = nullptr;
    std::array<TextBox*, 3> Text1{};
    QPushButton* Command95 = nullptr;
    QLabel* Label7 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 2> Label9{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo3 = nullptr;
    std::array<TextBox*, 12> Text2{};
    std::array<TextBox*, 2> Text3{};
    TextBox* Text4 = nullptr;
    std::array<QLabel*, 7> Label5{};  // 1, 2, 3, 5, 6 used
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command96 = nullptr;
    QPushButton* Command97 = nullptr;
    QPushButton* Command98 = nullptr;
    QPushButton* Command99 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label13 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    QTimer* Timer99 = nullptr;
    QAction* mnuload = nullptr;
    QAction* mnunabpum = nullptr;
    QAction* mnudisplay = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // Refuses (message) and answers false when the open dispatch screen shows
    // another date in its three boxes.
    bool DispatchDateCheck();
    // The schedule file of a day; a day that is not a real date is refused
    // with a message and gives no file.
    std::optional<ScheduleFile> openSchedule(const QString& day);
    bool dayIsValid(const QString& day);
    // The day the line operations work on: the confirmed one, or the work
    // date while none is confirmed.
    QString lineDay() const;
    void ReseatBrowseBar(int v);
    void showLine();
    void clearPicks();
    // Selects the first item whose leading codeWidth characters are the code
    // and runs the pick as a click does; false when there is none.
    bool pickItem(QComboBox* combo, const QString& code, int codeWidth, void (Form7::*clicked)());
    bool pickKind(const QString& kind);
    bool pickMix(const QString& mixNo);
    void setSiteBoxLocked(bool locked);
    void setLineEditing(bool editing);
    void confirmError(const AppError& e, bool folderMessage);
    void refuse(const QString& text, const QString& title);

    AppContext& ctx_;
    ScheduleRecord line_;
    // The day last confirmed here: its lines are browsed, entered, blanked
    // and saved in its file even when another screen's date boxes move the
    // shared work date meanwhile, so a line open here never lands in another
    // day's file. The review list and the printout follow the work date.
    // Empty until a day is confirmed.
    QString day_;
    // ScheduleRecordCount as last taken from the day's file.
    int count_ = 0;
    // The operator typed into the shipped-volume / load-count box in this entry.
    bool shippedTyped_ = false;
    bool loadsTyped_ = false;
    // The site-name box was opened with the administrator code (or started empty).
    bool siteUnlocked_ = false;
};
