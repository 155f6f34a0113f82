#pragma once
// The account list screen: chooses the layout (groups, sub-groups or the
// ledger list with its columns and arrangement) and shows the report in the
// viewer.

#include "masters/accounts/AccountList.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace mb {
class Atext;
class SpLebal;
}

namespace mb::accounts {

class FrmRpt07 : public QWidget {
    Q_OBJECT
public:
    explicit FrmRpt07(QWidget* parent = nullptr);

    SpLebal* SpLebal1;
    QRadioButton* Op1[3];
    QGroupBox* Frame2;
    QCheckBox* ChkGp;
    Atext* AtxtGr;
    QCheckBox* ChkSGp;
    Atext* AtxtSGr;
    QCheckBox* ChkAll;
    QGroupBox* Frame6;
    QCheckBox* ChkLedNm;
    QCheckBox* ChkGr;
    QCheckBox* ChkSGr;
    QCheckBox* ChkOpn;
    QCheckBox* ChkAdd;
    QCheckBox* ChkPhone;
    QCheckBox* ChkMob;
    QCheckBox* ChkGST;
    QCheckBox* ChkCST;
    QCheckBox* ChkSTN;
    QPushButton* JBshow;
    QPushButton* CmdExit;

    // The choices on the screen.
    AccountListSelection selection() const;
    void JBshow_Click();

private:
    void Op1_Click(int index);
    QList<QCheckBox*> columnBoxes() const;
};

} // namespace mb::accounts
