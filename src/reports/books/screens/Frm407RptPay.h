/*
 * Declares the account book screen as a QWidget whose controls are all public pointers, so other
 * code can read or set them directly. options() gathers their state into one BookOptions value for
 * the services. JOk_Click, cmdLedSelect_Click, fillList and closePickList are public entry points;
 * the click handlers for selection, report kind, class, group and ledger stay private.
 */
#pragma once
// The account book screen: period, accounts (a group, one ledger or a pick
// list), the kind of book and its options; SHOW builds the report and
// opens a viewer on it.

#include "reports/books/BookOptions.h"

#include <QWidget>

// Forward declarations are enough because the class holds only pointers, which keeps the Qt widget
// headers out of every file that includes this one.
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QLabel;

namespace mb {
class Atext;
class SpLebal;
}

namespace mb::books {

class ProgressStrip;

class Frm407RptPay : public QWidget {
    Q_OBJECT
public:
    explicit Frm407RptPay(QWidget* parent = nullptr);

    SpLebal* SpLebal1;
    QCheckBox* chkGroup;
    Atext* AtGroup;
    QCheckBox* ChLegName;
    Atext* AtParty;
    QGroupBox* FmAcc;
    QCheckBox* OPBPT[3];
    QGroupBox* FrameOrder;
    QRadioButton* OpCh[5];
    QRadioButton* OP1[2];
    QCheckBox* ChPurItm;
    QCheckBox* ChSalItm;
    QCheckBox* ChSale;
    QCheckBox* ChPur;
    QCheckBox* Chk[4];
    QCheckBox* deschk;
    QCheckBox* ChNotz;
    QCheckBox* ChTrnonly;
    QCheckBox* Chcont;
    QGroupBox* FrameTypeofReport;
    QRadioButton* OpDetail;
    QRadioButton* OpBankClear;
    QRadioButton* OpBooks;
    QRadioButton* OpSummary;
    QRadioButton* Opincomeexp;
    QRadioButton* OpRecon;
    QRadioButton* OpSummaryDet;
    QCheckBox* ChDetailSammry;
    QCheckBox* Addchk;
    QCheckBox* Chkmob;
    QCheckBox* Chincomeexep;
    QCheckBox* Chday;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QScrollBar* FlatScrollBar1;
    QCheckBox* Chk6Inch;
    QRadioButton* OpVarticale;
    QRadioButton* OPHoriz;
    QPushButton* JOk;
    QPushButton* CmdDELETE;
    QPushButton* cmdLedSelect;
    QGroupBox* FrameLedselect;
    QListWidget* ListLednm;
    QRadioButton* OpSELECT[3];
    QPushButton* Label2;
    QLabel* errLB;
    // The strip whose lines stay drawn between runs; each new build starts again from its left
    // edge.
    ProgressStrip* Picture1;

    // The screen's choices as the services take them.
    BookOptions options() const;
    void JOk_Click();
    void cmdLedSelect_Click();
    void fillList();
    void closePickList();

protected:
    // In Qt, returning true from this override keeps the event from reaching the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSteps();
    void selectionClicked(int k);
    void clearSelectionOptions();
    void reportKindClicked(QRadioButton* kind);
    void classClicked(int k);
    void chkGroupClicked();
    void ChLegNameClicked();
    QString reportTitle_;
    QString orderTag_;
};

} // namespace mb::books
