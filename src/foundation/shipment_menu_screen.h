/*
 * A sub-menu of five entry buttons on the SubMenuScreen frame: the constructor builds them, and
 * each click handler below opens one screen modally.
 */
#pragma once
// Form2: the shipment-management sub-menu (log maintenance, daily, monthly
// and archived-day reports, other management).
#include "foundation/sub_menu_ui.h"

class Form2 : public SubMenuScreen {
    Q_OBJECT
public:
    explicit Form2(AppContext& ctx);

    void Form_Activate() override;
    void Form_Click() override;
    // The target named here must match the one given to addEntry for the same button, because that
    // one decides when the button is enabled.
    void Command1_Click() { openModal(QStringLiteral("Form21")); }
    void Command2_Click() { openModal(QStringLiteral("Form22")); }
    void Command4_Click() { openModal(QStringLiteral("Form24")); }
    void Command6_Click() { openModal(QStringLiteral("Form26")); }
    void Command7_Click() { openModal(QStringLiteral("Form27")); }

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command6;
    QPushButton* Command7;
};
