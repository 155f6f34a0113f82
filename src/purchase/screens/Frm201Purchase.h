#pragma once
// The purchase screen in its two configurations: `Frm201PurchaseITEM`, the
// bills of stores items, and `Frm201PurchaseExice`, the bills of raw
// material, made of item lines or, box by box, of the yarn bought. The
// header (purchase type, dates, challan and bill numbers, party, place,
// register column), the lines grid with its item editor and the hand-over
// of an unknown item to the item master, the box grid, the six charge rows
// and the totals, and save, reload, edit and delete through the purchase
// service.

#include "purchase/Purchases.h"
#include "purchase/screens/Frm201PurDel.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace mb {
class Atext;
class Arrivals;
class LeaveActions;
class SpLebal;
} // namespace mb

namespace mb::purchase {

class DateBox;

class Frm201Purchase : public QWidget {
    Q_OBJECT
public:
    explicit Frm201Purchase(Book book, QWidget* parent = nullptr);

    Book book() const { return book_; }

    // Opens a screen of the program by its menu name (the ledger master,
    // the item master) and hands it back; the program wires it to its main
    // window. Without one those buttons open nothing.
    using ScreenOpener = std::function<QWidget*(QWidget* from, const QString& name)>;
    void setScreenOpener(ScreenOpener opener) { opener_ = std::move(opener); }

    // The edit state: a reloaded bill is on the screen.
    bool editing() const { return loaded_.has_value(); }
    // The party's ledger code found by the party look-up (0: none).
    qint32 partyCode() const { return partyLedcd_; }
    // The bill as the screen holds it.
    BillEntry entry() const;

    // Header.
    SpLebal* lbpur;
    Atext* AtPtype;
    QCheckBox* Check1 = nullptr; // item screen: "Pur Type Set"
    QCheckBox* b2bchk = nullptr; // raw-material screen: "&Box To Box.."
    QLineEdit* TxtEntno;
    QComboBox* Combo1;
    DateBox* DtEntdt;
    DateBox* DtBilldt;
    QLineEdit* TxtChaNo;
    QLineEdit* TxtBilno;
    Atext* AtxtPname;
    QPushButton* Command2; // "New Party"
    Atext* AtCity = nullptr; // item screen
    Atext* AtPurtp;
    QLineEdit* txtRmark;
    QLabel* LB1;
    std::array<QLabel*, 3> LbDtt;
    QLabel* lblaction = nullptr; // raw-material screen

    // The lines grid and its editors.
    QTableWidget* MSF;
    Atext* AtDisc;
    QLineEdit* txtin;
    // The box grid, its editors and totals (raw-material screen).
    QTableWidget* MSF2 = nullptr;
    Atext* atdisc2 = nullptr;
    QLineEdit* txtin2 = nullptr;
    QLineEdit* qty1 = nullptr;
    QLineEdit* rate1 = nullptr;

    // Totals and the charge rows.
    QLineEdit* TxtToAmt;
    QLineEdit* TxtNtamt;
    QPushButton* AddExcise;
    QGroupBox* FramExcise;
    std::array<QLineEdit*, ChargeRowCount> dis1;
    std::array<QLineEdit*, ChargeRowCount> Per;
    std::array<QLineEdit*, ChargeRowCount> txtAMO;

    // The new purchase-type group.
    QGroupBox* FMGroup;
    std::array<QPushButton*, 3> CmdGROUP;

    QPushButton* CmdNewCredit;
    QPushButton* CmdSaveCredit;
    QPushButton* CmdSearch;
    QPushButton* CmdDELETE;
    QPushButton* CmdExit;
    SpLebal* LBerr;
    SpLebal* SpMaSS;
    QTimer* Timer1;

    // The search screen while it is open.
    Frm201PurDel* search() const { return search_; }

public slots:
    void CmdNewCredit_Click();
    void CmdSaveCredit_Click();
    void CmdSearch_Click();
    void CmdDELETE_Click();
    void CmdExit_Click();
    // "fill Data": reloads the bill SelectedNo.
    void Command1_Click();
    void Check1_Click();
    void b2bchk_Click();
    void AddExcise_Click();
    // A click on a cell of the lines or the box grid (row 0 the first
    // under the heading).
    void MSF_Click(int row, int column);
    void MSF2_Click(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Building the window.
    void buildHeader();
    void buildGrids();
    void buildCharges();
    void buildGroupFrame();
    void buildButtons();
    void layOut();
    void wire();

    // The status lines.
    void prompt(const QString& text);
    void refuseOnStatusLine(const QString& text);
    void acceptedOnStatusLine();
    void Timer1_Timer();

    // Header fields.
    void Combo1_Click();
    void dateEnter(DateBox* box, int label, QWidget* next);
    // A date box's leave: the date typed taken, or put back and marked
    // with the error label `label`; it never holds the caret.
    bool dateLeft(DateBox* box, int label);
    void selectDateWhenFocused(DateBox* box);
    void TxtBilno_Enter();
    void AtPtype_KeyPress(int& keyAscii);
    bool purchaseTypeKnown();
    void CmdGROUP_Click(int index);
    void closeGroupFrame();
    void AtxtPname_KeyPress(int& keyAscii);
    // The party look-up; false when a credit bill's party is unknown (the
    // user was told and the party box has the focus again).
    bool lookUpParty();
    void showParty(const std::optional<Party>& party);
    void AtCity_KeyPress(int& keyAscii);
    void AtPurtp_KeyPress(int& keyAscii);
    void txtRmark_Enter();
    void openNewParty();

    // The lines grid.
    void enterLinesGrid();
    void placeEditor(QWidget* editor, QTableWidget* grid);
    void showItemEditor();
    void showCellEditor();
    // The text the screen puts in the cell editor: nothing waits for it.
    void putCellText(const QString& text);
    // The quantity, rate or amount in the cell editor checked for its line
    // (the cell the editor was placed on), the rate filling the amount;
    // false when refused.
    bool takeLineCell();
    void AtDisc_KeyPress(int& keyAscii);
    // The item typed or chosen in the item editor fills its line; false
    // when refused.
    bool fillItem();
    void itemEnter();
    // The text the screen puts in the item editor: no look-up waits for it.
    void putItemText(const QString& text);
    void beginItemHandOver();
    void itemHandedBack();
    // Key handlers of the plain cell editors; true when the key is used up.
    bool txtin_KeyPress(QKeyEvent* event);
    void txtin_Change();
    void MSF_KeyDown(int keyCode);
    void recomputeLinesGross();
    void addLineRow();
    QString cell(QTableWidget* grid, int row, int column) const;
    void setCell(QTableWidget* grid, int row, int column, const QString& text);

    // The box grid.
    void enterBoxGrid();
    void showBoxTextEditor();
    void putBoxText(const QString& text);
    // The box number, denier, cops or weight in the box text editor checked
    // and written into its box's cell; false when refused.
    bool takeBoxTextCell();
    void showBoxListEditor(int column);
    void putBoxListText(const QString& text);
    bool takeBoxListCell();
    bool txtin2_KeyPress(QKeyEvent* event);
    void txtin2_Change();
    void atdisc2_KeyPress(int& keyAscii);
    void boxEnter(int column);
    void recomputeBoxTotals();
    void setBoxMode(bool boxes);
    bool boxMode() const;

    // Charges and totals.
    void grossChanged();
    void chargeAmountChanged(int row);
    void showNet();
    ChargeRows chargeRows() const;
    void showChargeRows(const ChargeRows& rows);
    void netLeft();
    void enableSave();

    // Save, reload, delete.
    void showRefusal(const BillRefusal& refusal);
    void showBill(const LoadedBill& loaded);
    void searchClosed(qint32 chosen);

    QWidget* openScreen(const QString& name);

    Book book_;
    ScreenOpener opener_;
    std::optional<LoadedBill> loaded_;
    qint32 partyLedcd_ = 0;
    // What the purchase type's, the party's and the grid editors' Enter
    // fill or check, run on every leave of them and before a save.
    LeaveActions* leaves_ = nullptr;
    // What the dates, the grid editors and the totals do as the clerk
    // comes to them.
    Arrivals* arrivals_ = nullptr;
    // The line whose item the item editor holds: a click moves the grid's
    // current cell before the name left behind is taken.
    int itemRow_ = 0;
    // The box cell (lot or grade) the list editor was placed on.
    int boxListRow_ = 0;
    int boxListColumn_ = 2;
    // The cells the plain editors were placed on: a click moves the grid's
    // current cell before the value left behind is taken.
    int lineCellRow_ = 0;
    int lineCellColumn_ = 3;
    int boxTextRow_ = 0;
    int boxTextColumn_ = 1;
    bool handOver_ = false;      // an item name is with the item master
    bool boxAmountFollows_ = true; // the box amount is the rate times the weight
    int settingText_ = 0;        // texts set by the screen, not typed
    int caseTag_ = 0;
    QPointer<Frm201PurDel> search_;
    QWidget* body_ = nullptr;
    bool placed_ = false;
};

} // namespace mb::purchase
