#pragma once
// Form27: the other-management sub-menu (head title, slip layout, approval
// titles, manual).
#include "foundation/sub_menu_ui.h"

class Form27 : public SubMenuScreen {
    Q_OBJECT
public:
    explicit Form27(AppContext& ctx);

    void Command1_Click() { openModal(QStringLiteral("Form271")); }
    void Command2_Click();
    void Command3_Click() { openModal(QStringLiteral("Form273")); }
    void Command9_Click() { openModal(QStringLiteral("Form279")); }

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command9;
};
