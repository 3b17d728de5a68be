#pragma once
// Form4 "차량 관리 업무": the trucks of "cha.dat" and their drivers.
#include "masterdata/plain_record_screen.h"

class Form4 : public PlainRecordScreen {
    Q_OBJECT
public:
    explicit Form4(AppContext& ctx);

    void Command4_Click() override;

protected:
    QStringList readFields(int n) override;
    void writeFields(int n, const QStringList& fields) override;
    QStringList listLines() override;
    void beforeExit() override;
};
