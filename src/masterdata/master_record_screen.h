#pragma once
// Common frame of the four master-table screens: the record browser 1..999,
// the head title, the exit button, the list view, the file menu (clear-all,
// floppy copies) and the entry-box rules.
#include "foundation/app_context.h"
#include "foundation/foundation_widgets_ui.h"
#include "masterdata/master_files.h"
#include "platform/screen_base_ui.h"

#include <QString>
#include <QStringList>

#include <vector>

class QAction;
class QGroupBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QVBoxLayout;

class MasterRecordScreen : public Screen {
    Q_OBJECT
public:
    struct Captions {
        QString screen;           // window caption
        QString number;           // caption of the record number
        QString entryFrame;       // caption of Frame1
        QString listFrame;        // caption of Frame2
        QString listHeading;      // the heading label of the list view
        QString listHeadingName;  // its control name
        QString clearMenu;        // caption of mnuclear
    };

    MasterRecordScreen(AppContext& ctx, masterfiles::Master master, const Captions& captions);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Click() override;
    void Form_Unload() override;

    // Shows the record of the scroll position.
    void HScroll1_Change();
    // Closes the list view.
    virtual void Command2_Click();
    // Closes the screen.
    void Command99_Click();
    void mnuclear_Click();
    void mnusave_Click();
    void mnuload_Click();
    void mnudisplay_Click();

    QScrollBar* HScroll1 = nullptr;
    QLabel* Label1_0 = nullptr;
    QLabel* Label1_1 = nullptr;
    QLabel* Label99 = nullptr;
    QPushButton* Command99 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* ListHeading = nullptr;
    QPushButton* Command2 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* mnufile = nullptr;
    QMenu* mnudis = nullptr;
    QAction* mnuclear = nullptr;
    QAction* mnusave = nullptr;
    QAction* mnuload = nullptr;
    QAction* mnudisplay = nullptr;

protected:
    // The screen's own parts.
    virtual void showRecord(int n) = 0;
    virtual QStringList listLines() = 0;
    // Hides the entry controls and shows the list view, and the reverse.
    virtual void openListView();
    virtual void closeListView();
    // Runs before the exit button unloads the screen.
    virtual void beforeExit() { }
    // Puts the controls back as a new load finds them.
    virtual void resetControls();

    // Shows record 1: the change handler runs only when the value changes,
    // so it is run here when the bar already stands on 1.
    void showFirstRecord();
    int recordNo() const;
    // The pass code, then the disk, before a floppy copy; true when both are given.
    bool askForFloppyCopy();
    // The delete question; true on Yes.
    bool confirmDelete();
    // Enter pads a non-empty text with blanks up to the box's width in display columns.
    static void padOnEnter(TextBox* box, int keyCode);
    static QString blanksOf(const TextBox* box);
    TextBox* makeBox(const QString& name, int width, QWidget* parent,
                     fieldinput::Content content = fieldinput::Content::Text);
    // Before a save: when a box holds a text its field cannot hold (a letter
    // in a number, a name wider than its field, a character CP949 lacks),
    // shows the data-error message and returns false; nothing is written then.
    bool boxesFit(const std::vector<const TextBox*>& boxes);
    // The save, delete and exit row under the entry boxes and the print button
    // of the list view, each button connected to its handler.
    struct RecordButtons {
        QPushButton* save;
        QPushButton* remove;
        QPushButton* print;
    };
    RecordButtons addRecordButtons(std::function<void()> save, std::function<void()> remove,
                                   std::function<void()> print);
    // Connects a box's click and key release to handlers run through run().
    void onBox(TextBox* box, std::function<void()> click, std::function<void(int)> keyUp);

    // Layout slots for the screen's own controls.
    QVBoxLayout* body() { return body_; }
    QVBoxLayout* entryLayout() { return entry_; }
    QVBoxLayout* listButtons() { return listButtons_; }

    AppContext& ctx_;
    masterfiles::Master master_;

private:
    QVBoxLayout* body_ = nullptr;
    QVBoxLayout* entry_ = nullptr;
    QVBoxLayout* listButtons_ = nullptr;
};
