#pragma once
// The raw-material purchase report screen: a bill-date period, one report
// option (with its filter and its per-box choice) and SHOW.

#include "reports/registers/PurchaseReports.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace mb {
class Atext;
class SpLebal;
}

namespace mb::reports::registers {

class frm408RptPurROW : public QWidget {
    Q_OBJECT
public:
    explicit frm408RptPurROW(QWidget* parent = nullptr);

    QLabel* Label1;
    QCheckBox* ChPartywise;
    Atext* Atext1;
    QCheckBox* Chden;
    QCheckBox* denbox;
    Atext* AtParty;
    QCheckBox* Chlot;
    QCheckBox* lotbox;
    Atext* atlot;
    Atext* AtxtGrade;
    QCheckBox* ChGrade;
    QCheckBox* GrdBox;
    Atext* Atgrade;
    QCheckBox* Chbox;
    QCheckBox* ChDtSum;
    QCheckBox* ChDatewise;
    QCheckBox* ChMoSum;
    QCheckBox* Chdensumdet;
    QCheckBox* Check2;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QPushButton* JBshow;
    QPushButton* CmdExit;
    QProgressBar* PB1;
    // The two status strips below the frame, blank.
    SpLebal* SpLebal2;
    SpLebal* SpLebal3;

    // The report SHOW runs with the screen as it stands.
    PurchaseSelection selection() const;
    void JBshow_Click();
    // The rights check each time the screen becomes the active window.

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mainOptionToggled(QCheckBox* box, bool on);
    void boxOptionToggled(int index, bool on);

    bool placed_ = false;
};

} // namespace mb::reports::registers
