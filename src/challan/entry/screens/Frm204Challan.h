#pragma once
// The challan screen: the header of a challan (type, series, number, date,
// tempo, transporter, party, delivery party, broker), the free-box queries
// of a lot with the box grid and its marks, the challan lines, the invoice
// computed live, new and edit saves, the search and load of saved
// challans, the delete, and the print frame that hands a print request to
// the installed print run.

#include "challan/entry/Challans.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace mb {
class Arrivals;
class Atext;
class LeaveActions;
class SpLebal;
}

namespace mb::challan {

class Frm204Challan : public QWidget {
    Q_OBJECT
public:
    explicit Frm204Challan(QWidget* parent = nullptr);

    // Box grid columns.
    enum BoxColumn : int { SrCol = 0, BoxNoCol, CopsCol, NetCol, MarkCol, TwistCol };
    // Line grid columns.
    enum LineColumn : int { LotCol = 0, DenierCol, GradeCol, BoxesCol, SpoolsCol, WeightCol, LineNoCol, SzCol };

    QLabel* lbpur;
    // The challan frame.
    QGroupBox* Frame3;
    QComboBox* CoChatp;
    Atext* atxtChalSr;
    QLineEdit* txtChlno;
    QDateEdit* DT1;
    QLineEdit* txtTempo;
    Atext* Atext1;
    Atext* AtBrk;
    QLabel* Label1;
    QLabel* lb33; // the broker's ledger code
    Atext* atxtParty;
    QLabel* LB1;
    Atext* txtDelCode;
    QLabel* albldeladd;
    Atext* atxtLot;
    QLineEdit* txtQual;
    QComboBox* comboGrade;
    QLineEdit* TxtSz;
    QLineEdit* txtCops;
    Atext* ATentype;
    QTableWidget* MSF;
    QLineEdit* txtin;
    QPushButton* CmdNxt;
    QPushButton* cmdSelOnly;
    QPushButton* cmdAll;
    QPushButton* cmdClear;
    QTableWidget* subMSF;
    QLineEdit* txtBx;
    QLineEdit* txtCps;
    QLineEdit* txtNt;
    QLineEdit* Ts;
    QLineEdit* TsB;
    QLineEdit* Tz;
    QLineEdit* TzB;
    QCheckBox* Check2;
    // The invoice frame.
    QGroupBox* Frame2;
    QLineEdit* Text1;
    QComboBox* comboComdity;
    QLabel* lb32; // the duty factor
    QLabel* lb39; // "Cont.No" or "RefInv"
    QLineEdit* TxtA1;
    QLineEdit* TxtA2;
    QLineEdit* TxtWithExeRate;
    QLineEdit* TxtRate;
    QLineEdit* txtAssVal;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QLineEdit* txtBasicP;
    QLineEdit* txtBasic;
    QLineEdit* txtSpeP;
    QLineEdit* txtSpe;
    QLineEdit* txtNccdP;
    QLineEdit* txtNccd;
    QLineEdit* txtAddP;
    QLineEdit* txtAdd;
    QLineEdit* txtOtherP;
    QLineEdit* txtOther;
    QLineEdit* txtSalTaxP;
    QLineEdit* txtSaleTax;
    QLineEdit* TxtOctroiP;
    QLineEdit* TxtoctAmt;
    QLineEdit* txtSGstPer;
    QLineEdit* txtSGstAmt;
    QLineEdit* txtCGstPer;
    QLineEdit* txtCGstAmt;
    QLineEdit* txtIGstPer;
    QLineEdit* txtIGstAmt;
    QLineEdit* txtBillAmt;
    Atext* AtPayperiod;
    QLabel* lb29; // bill amount per kilogram
    QLineEdit* TxtGrossRate;
    QCheckBox* Check1;
    QRadioButton* Opprint[4];
    // The print frame and the entry buttons.
    QLineEdit* Txt1;
    QLabel* lb35; // "To"
    QLineEdit* Txt2;
    QCheckBox* ChprintD;
    QRadioButton* Oprint[4];
    QPushButton* cmdprint;
    QCheckBox* ChHideHeder;
    QRadioButton* Option1[3];
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* CmdSearch;
    QPushButton* CmdDELETE;
    QPushButton* CmdExit;
    SpLebal* statusLbl;
    // The search box.
    QGroupBox* framSrcBx;
    QCheckBox* chNo;
    QLineEdit* txtSrcChalno;
    QCheckBox* chParty;
    Atext* atxtSrcParty;
    QCheckBox* chDt;
    QGroupBox* framDate;
    QDateEdit* Dt3;
    QDateEdit* Dt4;
    QPushButton* cmdSrchOk;
    QPushButton* cmdSrcClose;
    QTableWidget* gridSrc;

    // "AddNew", "Edit", or empty after Next refused to change a challan
    // whose invoice is made.
    QString EntryMode() const { return entryMode_; }
    bool ChallanEditRight() const { return editRight_; }
    // The lines of the challan on screen, as the save takes them.
    const QVector<ChallanLine>& lines() const { return lines_; }

    // The rights test of each activation.
    void activated();

public slots:
    void cmdNew_Click();
    void cmdSave_Click();
    void CmdSearch_Click();
    void CmdDELETE_Click();
    void CmdExit_Click();
    void CmdNxt_Click();
    void cmdClear_Click();
    void cmdAll_Click();
    void cmdSelOnly_Click();
    void cmdSrchOk_Click();
    void cmdprint_Click();
    // Loads the challan of a search result row.
    void gridSrc_Click(int row);
    // Re-opens a line of a loaded challan into the box grid.
    void subMSF_Click(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildChallanFrame();
    void buildInvoiceFrame();
    void buildButtons();
    void buildSearchBox();
    void connectControls();
    void loadSettings();

    // Header.
    void typeChosen();
    void seriesProposed();
    void enterPastPayPeriod();
    bool seriesValidate();
    void rememberTempo();
    void proposeNumber(const QString& series);
    // Each runs its field's Enter handling; true when Enter then moves on.
    bool challanNumberEnter();
    // The number's check: false (told) when the series holds it already.
    bool challanNumberFree();
    bool partyEnter();
    bool deliveryEnter();
    void applyGst(const QString& partyGstin);

    // Free-box queries and the box grid.
    enum class Query { Lot, Grade, Twist, Spools, EntryType };
    void runQuery(Query query);
    FreeBoxQuery boxQuery(Query query) const;
    void fillGrid(const QVector<FreeBox>& boxes, const QString& mark, bool append = false);
    void clearGrid();
    void setAllMarks(const QString& mark);
    void totalSelectedBoxes(bool allRows);
    void placeGridEditor();
    void gridCellEntered(int row, int column);
    void editorChanged();
    bool editorKey(int key);
    QVector<FreeBox> markedBoxes() const;
    void removeMarkedRows();
    void numberRows();
    void listLineBoxes(const QVector<FreeBox>& onLine, const QVector<FreeBox>& others);
    void relistBoxes();

    // Lines.
    void showLines();
    void endOfNext();

    // Invoice.
    void computeInvoice();
    InvoiceRates typedRates() const;
    void applyCommodity();
    // The commodity the invoice is of: the loaded challan's as stored while
    // the box still shows it as loaded (an older database's twin, which the
    // list offers as it prints, included), else the one chosen.
    QString commodityOnScreen() const;
    // The rate from the rate with excise; true when Enter then moves on.
    bool rateFromWithExcise();
    void showRates(const InvoiceRates& r);
    void storeDefaults();

    // Saves, load, delete.
    ChallanEntry entryOnScreen() const;
    // Where the invoice of the chosen commodity counts under another
    // (`counted`, from the save's check), asks whether to save it so,
    // naming that commodity and its sales account. False: the clerk goes
    // back.
    bool commodityCountingAccepted(const std::optional<CountedElsewhere>& counted);
    // After a refused save, or a save the check finds would be refused: the
    // challan loaded afresh where another user changed it, the boxes listed
    // afresh where one changed, else the cursor in the field refused.
    void saveRefused(const Outcome& refused);
    void afterSave(const QString& message, int number);
    void showLoaded(const LoadedChallan& loaded);
    void reloadChallan();
    void focusField(const QString& name);

    // Print frame.
    void printKindChosen(int kind);

    QString entryMode_;
    bool editRight_ = false;
    QVector<ChallanLine> lines_;
    QVector<FreeBox> gridBoxes_; // the box grid's rows
    std::optional<LoadedChallan> loaded_;
    int reopenedLine_ = -1;
    Invoice invoice_;
    bool loading_ = false;     // a challan is being loaded: no computation
    bool filling_ = false;     // the box grid is being filled or thinned
    bool recordSeries_ = false; // the series was accepted as new
    bool settingEditor_ = false;
    int defaultCommodity_ = 0;
    // The commodity box shows the loaded challan's commodity, neither picked
    // by the clerk nor changed by the screen since.
    bool commodityAsLoaded_ = false;
    QString transTag_, octroiTag_, tempoTag_;
    QString dprintTag_;
    QList<QLabel*> captionLabels_;
    bool placed_ = false;
    bool closing_ = false;
    std::vector<QWidget*> entryOrder_; // the order of entry, Tab's and Enter's
    int caseTags_[8] = {};
    // What the party's, the delivery place's, the number's, the commodity's
    // and the rate with excise's Enter fill or check, run on every leave
    // and before a save; the free-box queries' Enter, run on every leave.
    LeaveActions* leaves_ = nullptr;
    // The time stamp of a new challan, run as the clerk comes to the time.
    Arrivals* arrivals_ = nullptr;
    QString proposedSeries_; // the series the challan type proposed
};

} // namespace mb::challan
