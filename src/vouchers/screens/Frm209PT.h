#pragma once
// The plastic tube account: movements of tubes to and from the parties
// typed row by row into the entry grid (party, tubes, slip), each saved
// when its slip is passed; the search box lists the entries, corrects them
// in place and deletes them.

#include "vouchers/TubeAccount.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace mb {
class Atext;
class LeaveActions;
}

namespace mb::vouchers {

class Frm209PT : public QWidget {
    Q_OBJECT
public:
    explicit Frm209PT(QWidget* parent = nullptr);

    QComboBox* Combo1;
    QDateEdit* DT1;
    QTableWidget* MSF;
    Atext* AtDisc;
    QLineEdit* txtin;
    QLineEdit* TxCrDr;
    QPlainTextEdit* Text1;
    QLineEdit* aTsUM;
    QPushButton* CmdNewCredit;
    QPushButton* CmdSaveCredit;
    QPushButton* CmdSearch;
    QPushButton* CmdExit;

    QGroupBox* framSrcBx;
    QComboBox* Combo2;
    QCheckBox* chParty;
    Atext* atxtSrcParty;
    QCheckBox* chDt;
    QGroupBox* framDate;
    QDateEdit* Dt3;
    QDateEdit* Dt4;
    QCheckBox* Check1;
    QPushButton* cmdSrchOk;
    QPushButton* cmdSrcClose;
    QTableWidget* MSFSer;
    Atext* AtLednm;
    QLineEdit* TxtinS;

    // Whether the search box is shown (over the entry area).
    bool searching() const;
    // The entries the search lists, in grid order.
    const QList<TubeListRow>& listed() const { return rows_; }

public slots:
    void CmdNewCredit_Click();
    void CmdSaveCredit_Click();
    void cmdSrchOk_Click();
    // A click on a cell of the entry grid, of the search grid.
    void entryCellClicked(int row, int column);
    void searchCellClicked(int row, int column);
    // Del on the search grid's current row.
    void deleteListed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeEntryEditor(int column);
    void showPartyEditor(int row);
    bool fillParty();
    void partyEnter();
    void cellEnter();
    void newEntryRow();
    void showTubeTotal();
    void correctParty();
    void correctCell();
    void showListedRow(int row);

    QStackedWidget* areas_;
    // The party editor's look-up, run on every leave of it.
    LeaveActions* leaves_ = nullptr;
    // The row whose party the party editor holds: a click moves the grid's
    // current cell before the name left behind is taken.
    int partyRow_ = 0;
    QList<TubeListRow> rows_;
};

} // namespace mb::vouchers
