#pragma once
// Common frame of the two sub-menus: the head title, a column of buttons that
// each open a screen modally, and the exit button Command99.
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"

#include <QString>

#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

class SubMenuScreen : public Screen {
    Q_OBJECT
public:
    void Form_Load() override;
    void Command99_Click() { Unload(); }

    QLabel* Label99;
    QPushButton* Command99;

protected:
    SubMenuScreen(AppContext& ctx, const QString& name, const QString& caption);
    // Adds a button that opens the target screen modally; it stays disabled
    // until that screen is registered.
    QPushButton* addEntry(const QString& name, const QString& caption, const QString& target);
    // Puts the exit button below the entries; called once they are added.
    void finishLayout();
    void enableEntries();
    void openModal(const QString& target);

    AppContext& ctx_;

private:
    QVBoxLayout* layout_;
    std::vector<std::pair<QPushButton*, QString>> entries_;
};
