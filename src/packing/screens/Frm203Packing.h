#pragma once
// The packing slip screen: the header of a slip (entry type, date,
// production type, lot with its denier and quality, grade, machine, twist,
// tube, names), the grid of its boxes, each stored the moment its row is
// complete and its label printed when asked, and four frames over it: the
// lot frame for a lot the header does not find, the search with its
// single-field correction, the range delete and the label reprint.

#include "packing/BoxLabels.h"
#include "packing/BoxNumbers.h"
#include "packing/BoxSearch.h"
#include "packing/Boxes.h"
#include "masters/production/Lots.h"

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
class Atext;
class Arrivals;
class LeaveActions;
}

namespace mb::packing {

class Frm203Packing : public QWidget {
    Q_OBJECT
public:
    explicit Frm203Packing(QWidget* parent = nullptr);

    // Grid columns of the slip.
    enum Column : int { SrCol = 0, BoxNoCol, GrossCol, BoxWtCol, SpoolCol, TareCol, NetCol };

    QLabel* lbpur;
    // The header.
    QGroupBox* framMst;
    Atext* ATentype;
    QComboBox* comboEntTyp; // never shown: the entry type the boxes get
    QDateEdit* DT1;
    QComboBox* ComPro;
    Atext* AtxtLotno;
    QLineEdit* Text1; // denier
    QLineEdit* Text2; // quality
    QComboBox* ComPtype;
    QComboBox* Combo2;
    QLineEdit* TxtSz;
    QLineEdit* Text3; // tube weight
    QRadioButton* Optube[2];
    Atext* Atext1;
    Atext* Atext2;
    Atext* Atext3;
    Atext* Atext4;
    // The grid.
    QLineEdit* txtBxSr;
    QTableWidget* MSF;
    QLineEdit* txtin;
    QLineEdit* txtToCop;
    QLineEdit* TxtToAmt;
    QLineEdit* TxPtk;
    QLineEdit* TxPep;
    // Print options.
    QRadioButton* op1;
    QRadioButton* op2;
    QRadioButton* Op4[6];
    QCheckBox* ChPApi;
    // Buttons.
    QPushButton* CmdNewCredit;
    QPushButton* CmdSaveCredit;
    QPushButton* CmdSearch;
    QPushButton* CmdDELETE;
    QPushButton* JeweledButton1;
    QPushButton* CmdExit;
    // Lot frame.
    QGroupBox* framlotmst;
    Atext* Atextlot;
    Atext* Atextden;
    Atext* Atextqual;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    // Search frame.
    QGroupBox* FramSrchBox;
    QLineEdit* txtSrcSr;
    QCheckBox* chkSlip;
    Atext* atxtfSlipNo;
    QCheckBox* chkEtp;
    Atext* atxtfentp;
    QCheckBox* chkLot;
    Atext* atxtfLot;
    QCheckBox* chkDt;
    QGroupBox* framDate;
    QDateEdit* Dtet1;
    QDateEdit* Dtet2;
    QCheckBox* chkBoxwise;
    Atext* atxtfBoxno;
    QCheckBox* ChsTOCK;
    QCheckBox* Chedit;
    QPushButton* cmdFind;
    QPushButton* cmdSrchClose;
    QTableWidget* gridResult;
    QLineEdit* Text4;
    Atext* AtEdit;
    // Delete frame.
    QGroupBox* framBxDetail;
    QLineEdit* txtDelsr;
    QLineEdit* txt1;
    QLineEdit* txt2;
    QPushButton* cmdBxDel;
    QPushButton* cmdBxCancel;
    // Print frame.
    QGroupBox* framPrintBox;
    QLineEdit* txtPrnSr;
    QLineEdit* txtprint1;
    QLineEdit* txtprint2;
    QPushButton* cmdPrintBox;
    QPushButton* cmdClosePrint;

    // The screen's edit right, taken from the packing module's rights row
    // at each activation.
    bool screenEditRight() const { return editRight_; }
    // "Edit" after the lot frame found its lot, "Add" when it did not.
    QString LotMode() const { return lotMode_; }
    // The "Sr." the next stored row gets.
    qint64 nextSerial() const { return nextSerial_; }
    // The remembered tube weight, loaded at start.
    QString rememberedTubeWeight() const { return tubeTag_; }
    int tearInLines() const { return tearIn_; }
    int tearOutLines() const { return tearOut_; }

    // The rights test of each activation: without a rights row for the
    // packing module the user is told so and the screen closes.
    void activated();

public slots:
    void CmdNewCredit_Click();
    void CmdSearch_Click();
    void CmdDELETE_Click();
    void JeweledButton1_Click();
    void CmdExit_Click();
    void cmdFind_Click();
    void cmdSrchClose_Click();
    void cmdBxDel_Click();
    void cmdBxCancel_Click();
    void cmdPrintBox_Click();
    void cmdClosePrint_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void gridResult_Click(int row, int column);

    // Puts the window where it belongs; the main window calls it before the
    // window is first shown.
    Q_INVOKABLE void placeBeforeShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One row of the slip's grid besides its cells.
    struct SlipRow {
        bool plastic = false;            // packed on plastic tubes
        std::optional<PackedBox> stored; // the box, once stored
    };

    void buildHeader();
    void buildGrid();
    void buildFooter();
    void buildLotFrame();
    void buildSearchFrame();
    void buildDeleteFrame();
    void buildPrintFrame();
    void connectHeader();
    void connectGrid();
    void connectFrames();
    void loadSettings();

    // Header.
    SlipHeader header() const;
    void setTubeType(bool plastic);
    void tubeOptionChosen(int index);
    void ATentype_GotFocus();
    void ATentype_KeyPress(int& keyAscii);
    // The lot's Enter, and its leave: a lot found fills its denier and
    // quality, one not in the master opens the lot frame.
    bool lookUpHeaderLot();
    // The tube weight's Enter, and its leave: the weight shown as the field
    // keeps it, the tube type it makes, and the weight remembered for the
    // next opening.
    bool tubeWeightEnter();
    void gradeEnter();
    // The grades the master holds; `keepChoice` keeps the grade chosen when
    // it is still one of them, else the first grade is chosen.
    void fillGrades(bool keepChoice);
    void Text3_Change();
    void printOptionChosen();

    // Series field.
    bool seriesCheck();

    // The events of the series field, the grid and its editor, and of the
    // search grid's editor; true when the event was taken.
    bool gridEventFilter(QObject* watched, QEvent* event);

    // Grid.
    int entryRow() const;
    bool isStoredRow(int row) const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void clearGrid();
    // The columns as designed, the box number's wide enough for eight
    // digits in the editor's type.
    void designWidths();
    // Widens the column, never narrows it, so that `text` shows whole in
    // its cell and in the editor over it.
    void fitColumn(int column, const QString& text);
    void addGridRow();
    void placeCellEditor();
    // Lays the editor over its cell again (the grid was laid out anew).
    void fitCellEditor();
    void enterCell(int row, int column);
    void leaveCell(int row, int column);
    void editorChanged();
    bool editorKeyPress(QKeyEvent* event);
    void editorEnter();
    void moveTo(int row, int column);
    bool isDuplicateBox(int row);
    void completeRow(int row);
    void saveRow(int row);
    void reconfirmRow(int row);
    void showStoredRow(int row, const PackedBox& box);
    void recomputeEntryRow();
    void showTotals();
    void proposeInEntryRow(const Proposal& proposal);
    void printLabel(int row);
    LabelOptions labelOptions() const;

    // Lot frame.
    void showLotFrame(const QString& lot);
    void Atextlot_KeyPress(int& keyAscii);
    // The frame's lot looked up whole: its denier, quality and mode, or
    // empty boxes and "Add" for a lot not in the master; false when the
    // look-up failed (told).
    bool lookUpFrameLot();

    // Search frame.
    // The series' leave: refused blank, the field emptied.
    bool searchSeriesGiven();
    void criterionClicked(QCheckBox* box, QWidget* field);
    void showFoundBox(int row, const PackedBox& box);
    void AtEdit_KeyPress(int& keyAscii);
    void correctCell();
    void widen(bool searching);

    bool editRight_ = false;
    qint64 nextSerial_ = 1;
    bool keyboardAdvance_ = false;
    std::vector<SlipRow> rows_;
    QString tubeTag_ = QStringLiteral("0");
    QString productionTag_ = QStringLiteral("R");
    int tearIn_ = 0;
    int tearOut_ = 0;
    int editorRow_ = -1;
    int editorColumn_ = -1;
    bool settingEditor_ = false;
    QString lotMode_;
    std::optional<production::LoadedLot> frameLot_; // the lot the frame's last look-up found
    QList<PackedBox> found_;                         // the boxes of the search grid, by row
    bool placed_ = false;
    bool shownOnce_ = false;
    int normalWidth_ = 0;
    bool closing_ = false;
    int caseTags_[8] = {};
    LeaveActions* leaves_ = nullptr;
    // The entry type's and the grade's work as the clerk comes to them.
    Arrivals* arrivals_ = nullptr;
};

} // namespace mb::packing
