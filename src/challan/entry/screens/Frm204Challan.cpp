// The challan screen: its controls, start-up, the rights test of each
// activation, New, the header fields, the saves, the search with the load
// of a challan, the delete and the print frame. The box grid, the lines
// and the invoice are in Frm204ChallanGrid.cpp.

#include "challan/entry/screens/Frm204Challan.h"

#include "challan/entry/BoxCsv.h"
#include "challan/entry/ChallanLists.h"
#include "challan/entry/ChallanSearch.h"
#include "challan/entry/GradeChange.h"
#include "challan/entry/PrintRequest.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Checks.h"
#include "common/Runtime.h"
#include "common/Settings.h"
#include "common/WholeNumbers.h"
#include "common/screens/Action.h"
#include "common/screens/Activation.h"
#include "common/screens/Arrivals.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "masters/accounts/MasterRules.h"
#include "masters/production/Commodities.h"
#include "masters/production/Grades.h"
#include "masters/production/Lots.h"
#include "packing/screens/PackingControls.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/RawPrintJob.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace mb::challan {

using namespace packing::controls;

namespace {

// Messages of this screen carry the program's title.
const QString Title;
const QString GridHint = QStringLiteral(
    " PRESS : F9 -> Toggle Y/N : F10 -> Y TO ALL : F11 -> N TO ALL : F12 -> APPLY CURRENT VALUE FROM CURRENT ROW TO "
    "LAST");
const QString InvoiceSection = QStringLiteral("invoice");
const QString ChallanSection = QStringLiteral("Challan");

// A box the program fills: no typing, no tab stop.
QLineEdit* shownField(const char* name, QWidget* parent, bool right = true)
{
    QLineEdit* box = lineField(name, 0, parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (right) {
        box->setAlignment(Qt::AlignRight);
    }
    return box;
}

QString settingText(const QString& app, const QString& section, const QString& key, const QString& fallback)
{
    return GetSetting(app, section, key, fallback);
}

// The widest net weight the boxes and cells show: the largest a challan is
// saved with, to the gram. A box count is a whole number of the program's
// counting range.
const QString& widestWeight()
{
    static const QString widest = invoiceNumberText(LargestFigure + 0.999);
    return widest;
}
const QString& widestCount()
{
    static const QString widest = QString::number(std::numeric_limits<int>::max());
    return widest;
}
// The widest count of spools: the packing takes a box's spools up to
// LargestFigure, and a line's spools are counted whole.
const QString& widestSpools()
{
    static const QString widest = QString::number(static_cast<qint64>(LargestFigure));
    return widest;
}

// The digits of the largest challan number a series runs to (2147483647).
int challanNumberDigits()
{
    return static_cast<int>(widestCount().size());
}

// The challan number in its box, read whole for the save to judge: a
// pasted number past what any count holds is read as the largest count,
// past a series' range as it is, never as no number.
qint64 typedChallanNumber(const QString& digits)
{
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (!ok && !digits.isEmpty()) {
        return std::numeric_limits<qint64>::max();
    }
    return number;
}

// The duty registers a challan's duties are taken from.
const QStringList& dutyRegisters()
{
    static const QStringList registers{QStringLiteral("RG23A"), QStringLiteral("PLA"), QStringLiteral("RG23C")};
    return registers;
}

// Shows the register a loaded challan holds, whole: its item of the list,
// none for an empty one, and a value the list lacks (written by another
// program) as an item of its own while that challan is on screen. The
// choice of the challan shown before never stays, and an unchanged save
// writes back what was loaded.
void showStoredRegister(QComboBox* combo, const QString& stored)
{
    while (combo->count() > dutyRegisters().size()) {
        combo->removeItem(combo->count() - 1);
    }
    // None stored (an empty text, or Null in a challan another program
    // wrote) is kept as it was, should the save find none chosen.
    combo->setProperty("storedRegister", QVariant::fromValue(stored));
    int index = combo->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !stored.isEmpty()) {
        combo->addItem(stored);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// The register chosen, or, where none is, what the loaded challan held.
QString registerOf(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 ? combo->currentText() : combo->property("storedRegister").toString();
}

// What a text box holds for the save: the text as it stands, or none
// (Null) while the box is empty and the challan loaded held none there.
QString typedOrNone(const QString& typed, const std::optional<LoadedChallan>& loaded,
                    const QString ChallanEntry::*stored)
{
    return typed.isEmpty() && loaded && (loaded->entry.*stored).isNull() ? QString() : typed;
}

// A stored option index, kept within the options there are.
int storedIndex(const QString& text, int count)
{
    const int i = ValInt(text);
    return i >= 0 && i < count ? i : 0;
}

} // namespace

Frm204Challan::Frm204Challan(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm204Challan"));
    setWindowTitle(QStringLiteral("Challan -Invoice"));
    setProperty("FixedBorder", true);

    lbpur = new QLabel(QStringLiteral("Challan      &&      Invoice"), this);
    lbpur->setObjectName(QStringLiteral("lbpur"));
    lbpur->setTextFormat(Qt::PlainText);
    lbpur->setText(QStringLiteral("Challan      &      Invoice"));
    lbpur->setAlignment(Qt::AlignCenter);
    QFont heading(QStringLiteral("Times New Roman"));
    heading.setPointSize(18);
    lbpur->setFont(heading);

    buildChallanFrame();
    buildInvoiceFrame();
    buildButtons();
    buildSearchBox();

    statusLbl = new SpLebal(this);
    statusLbl->setObjectName(QStringLiteral("statusLbl"));
    statusLbl->setMinimumHeight(24);
    statusLbl->setCaption(QString());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(lbpur);
    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame3, 7);
    frames->addWidget(Frame2, 4);
    layout->addLayout(frames, 1);
    auto* save = new QGroupBox(this);
    save->setObjectName(QStringLiteral("SaveFrame"));
    auto* s = new QGridLayout(save);
    s->setContentsMargins(6, 2, 6, 2);
    s->setVerticalSpacing(2);
    auto* range = new QHBoxLayout;
    range->addWidget(Txt1);
    range->addWidget(lb35);
    range->addWidget(Txt2);
    range->addWidget(ChprintD);
    range->addWidget(ChHideHeder);
    range->addStretch(1);
    s->addLayout(range, 0, 0);
    auto* kinds = new QHBoxLayout;
    for (int k : {1, 2, 3, 0}) {
        kinds->addWidget(Oprint[k]);
    }
    auto* formats = new QGroupBox(save);
    formats->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QHBoxLayout(formats);
    f->setContentsMargins(4, 0, 4, 0);
    for (QRadioButton* o : Option1) {
        f->addWidget(o);
    }
    kinds->addWidget(formats);
    kinds->addWidget(cmdprint);
    kinds->addStretch(1);
    s->addLayout(kinds, 1, 0);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, CmdSearch, CmdDELETE, CmdExit}) {
        b->setMinimumWidth(84);
        buttons->addWidget(b);
    }
    s->addLayout(buttons, 0, 1, 2, 1);
    layout->addWidget(save);
    layout->addWidget(statusLbl);
    resize(1060, 760);

    // The order of entry: the header, the box queries and Next, then the
    // invoice. The broker and the invoice time are reached by the mouse
    // only (Tab passes them by); the time stands just before the commodity,
    // so that Enter in it, where Next leaves the caret, goes on to the
    // invoice.
    entryOrder_ = {CoChatp,          atxtChalSr->textBox(), txtChlno,  DT1,       txtTempo,
                   Atext1->textBox(), atxtParty->textBox(), txtDelCode->textBox(), atxtLot->textBox(),
                   comboGrade,        TxtSz,     txtCops,   ATentype->textBox(),   CmdNxt,
                   Text1,             comboComdity, TxtA1,  TxtA2,     TxtWithExeRate,        TxtRate,
                   txtBasicP,         txtSpeP,   txtNccdP,  txtAddP,               txtOtherP,
                   txtSalTaxP,        TxtOctroiP, txtSGstPer, txtCGstPer,          txtIGstPer,
                   AtPayperiod->textBox()};
    setTabOrderOf(QList<QWidget*>(entryOrder_.begin(), entryOrder_.end()));

    connectControls();

    // Start-up: the stored settings, the set-up of every screen, the
    // commodity list, today's date, the type "TAX" and a new challan.
    loadSettings();
    SetupForm(this);
    onActivation(this, [this] { activated(); });
    comboComdity->addItems(
        act(Title, [] { return production::commodityChoices(data::companyDb()); }).value_or(QStringList()));
    comboComdity->setCurrentIndex(-1);
    atxtLot->setListRows([] { return lotsWithFreeBoxes(data::companyDb()); });
    atxtParty->setListRows([] { return ledgerNames(data::companyDb()); });
    txtDelCode->setListRows([] { return ledgerNames(data::companyDb()); });
    AtBrk->setListRows([] { return brokerNames(data::companyDb()); });
    Atext1->setListRows([] { return transporterNames(data::companyDb()); });
    atxtChalSr->setListRows([] { return challanSeries(data::companyDb()); });
    atxtSrcParty->setListRows([] { return ledgerNames(data::companyDb()); });
    DT1->setDate(QDate::currentDate());
    CoChatp->setCurrentIndex(0);
    typeChosen();
    cmdNew_Click();
    if (globals().CompanyPlaNo.endsWith(QLatin1String("ZQP"), Qt::CaseSensitive)) {
        lb39->setText(QStringLiteral("RefInv"));
    }
    EnterToTab::install(this);
}

static QLabel* captionLabel(const char* text, QWidget* parent, QList<QLabel*>& labels)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    labels << l;
    return l;
}

void Frm204Challan::buildChallanFrame()
{
    Frame3 = new QGroupBox(QStringLiteral(" Challan "), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto lbl = [this](const char* text) { return captionLabel(text, Frame3, captionLabels_); };

    CoChatp = new QComboBox(Frame3);
    CoChatp->setObjectName(QStringLiteral("CoChatp"));
    CoChatp->addItems({QStringLiteral("TAX"), QStringLiteral("RETAIL")});
    atxtChalSr = textField("atxtChalSr", 3, Frame3);
    atxtChalSr->setText(QStringLiteral("O"));
    atxtChalSr->setLocked(true);
    atxtChalSr->setMaximumWidth(60);
    txtChlno = lineField("txtChlno", challanNumberDigits(), Frame3);
    installKeyFilter(txtChlno, KeyFilterKind::Digits);
    DT1 = new QDateEdit(Frame3);
    DT1->setObjectName(QStringLiteral("DT1"));
    // The text boxes limit typing only: what a loaded challan holds shows
    // whole, and the save refuses what is longer than a box takes.
    txtTempo = lineField("txtTempo", TempoWidth, Frame3);
    Atext1 = textField("Atext1", TransporterWidth, Frame3);
    // A broker is a ledger: its box takes a ledger's whole name.
    AtBrk = textField("AtBrk", accounts::LedgerNameWidth, Frame3);
    AtBrk->textBox()->setFocusPolicy(Qt::ClickFocus);
    Label1 = new QLabel(Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #800000;"));
    lb33 = new QLabel(Frame3);
    lb33->setObjectName(QStringLiteral("lb33"));
    atxtParty = textField("atxtParty", 0, Frame3);
    LB1 = new QLabel(Frame3);
    LB1->setObjectName(QStringLiteral("LB1"));
    LB1->setFrameShape(QFrame::Box);
    LB1->setMinimumHeight(44);
    LB1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtDelCode = textField("txtDelCode", 0, Frame3);
    albldeladd = new QLabel(Frame3);
    albldeladd->setObjectName(QStringLiteral("albldeladd"));
    albldeladd->setFrameShape(QFrame::Box);
    albldeladd->setMinimumHeight(44);
    albldeladd->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    atxtLot = textField("atxtLot", 10, Frame3);
    txtQual = shownField("txtQual", Frame3, false);
    comboGrade = new QComboBox(Frame3);
    comboGrade->setObjectName(QStringLiteral("comboGrade"));
    comboGrade->setEditable(true);
    comboGrade->setInsertPolicy(QComboBox::NoInsert);
    TxtSz = lineField("TxtSz", 1, Frame3);
    installKeyFilter(TxtSz, KeyFilterKind::UpperCase);
    // A box's spools as the packing takes them, to twelve digits.
    txtCops = lineField("txtCops", static_cast<int>(widestSpools().size()), Frame3);
    ATentype = textField("ATentype", 2, Frame3);

    MSF = new QTableWidget(0, 7, Frame3);
    MSF->setObjectName(QStringLiteral("MSF"));
    MSF->setHorizontalHeaderLabels({QStringLiteral("Sr."), QStringLiteral("Box No."), QStringLiteral("Cops"),
                                    QStringLiteral("Net Wt."), QStringLiteral("Y/N"), QStringLiteral("S/Z"),
                                    QString()});
    MSF->verticalHeader()->hide();
    MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSF->setSelectionMode(QAbstractItemView::SingleSelection);
    tabLeavesGrid(MSF);
    // Each column at least as wide as its widest figure: the row number of
    // a lot's boxes (eight digits, as their numbers), a box number (a
    // series letter and eight digits), the most spools, the heaviest
    // weight, a mark and a twist.
    const int boxWidths[] = {34, 100, 60, 72, 36, 36, 20};
    const QString boxWidest[] = {QStringLiteral("99999999"), QStringLiteral("W99999999"), widestSpools(),
                                 widestWeight(), QStringLiteral("Y"), QStringLiteral("Z"), QString()};
    for (int c = 0; c < 7; ++c) {
        MSF->setColumnWidth(c, std::max(boxWidths[c], columnWidthFor(MSF, MSF->font(), boxWidest[c])));
    }
    MSF->verticalHeader()->setDefaultSectionSize(20);
    txtin = new QLineEdit(MSF->viewport());
    txtin->setObjectName(QStringLiteral("txtin"));
    setTypingLimit(txtin, 1);
    setBold(txtin, true);
    txtin->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: #FFFFE0; }"));
    txtin->setAlignment(Qt::AlignCenter);
    txtin->hide();
    // The columns fitted to their widest figures make the grid wider than
    // its room: while a mark is current its column stays in view, with its
    // editor over it.
    connect(MSF->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (MSF->currentColumn() == MarkCol) {
            placeGridEditor();
        }
    });

    CmdNxt = button("CmdNxt", "N&ext", Frame3);
    CmdNxt->setToolTip(QStringLiteral("Finalized Boxes to Save"));
    CmdNxt->setStyleSheet(QStringLiteral("background-color: #FFC0CB;"));
    cmdSelOnly = button("cmdSelOnly", "SELECTED", Frame3);
    cmdSelOnly->setToolTip(QStringLiteral("Display Selected Boxes"));
    cmdAll = button("cmdAll", "All", Frame3);
    cmdAll->setToolTip(QStringLiteral("Display All Boxes"));
    cmdClear = button("cmdClear", "Clear", Frame3);
    cmdClear->setToolTip(QStringLiteral("Clear Finalized Box Detail grid's Content"));
    cmdClear->setStyleSheet(QStringLiteral("background-color: #FFC0CB;"));
    for (QPushButton* b : {cmdSelOnly, cmdAll, cmdClear}) {
        b->setFocusPolicy(Qt::ClickFocus);
    }

    subMSF = new QTableWidget(0, 8, Frame3);
    subMSF->setObjectName(QStringLiteral("subMSF"));
    subMSF->setHorizontalHeaderLabels({QStringLiteral("Merge"), QStringLiteral("Denier"), QStringLiteral("Grade"),
                                       QStringLiteral("TotBox"), QStringLiteral("Tot Cops"),
                                       QStringLiteral("TotNtWt"), QStringLiteral("CkBx"), QStringLiteral("SZ")});
    subMSF->verticalHeader()->hide();
    subMSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    subMSF->setSelectionBehavior(QAbstractItemView::SelectRows);
    subMSF->setSelectionMode(QAbstractItemView::SingleSelection);
    subMSF->setFocusPolicy(Qt::ClickFocus);
    tabLeavesGrid(subMSF);
    subMSF->verticalHeader()->setDefaultSectionSize(20);
    // A lot, a denier and a grade as long as their masters take them, in
    // the widest characters typed, the counts of boxes, spools and the
    // line's number, the heaviest weight.
    const int lineWidths[] = {70, 70, 50, 56, 62, 70, 40, 30};
    const QString lineWidest[] = {widestTyped(subMSF->font(), production::LotWidth),
                                  widestTyped(subMSF->font(), production::DenierWidth),
                                  widestTyped(subMSF->font(), production::GradeWidth),
                                  widestCount(),
                                  widestSpools(),
                                  widestWeight(),
                                  widestCount(),
                                  QStringLiteral("Z")};
    for (int c = 0; c < 8; ++c) {
        subMSF->setColumnWidth(c, std::max(lineWidths[c], columnWidthFor(subMSF, subMSF->font(), lineWidest[c])));
    }
    subMSF->setMaximumHeight(96);

    txtBx = shownField("txtBx", Frame3);
    txtCps = shownField("txtCps", Frame3);
    txtNt = shownField("txtNt", Frame3);
    Ts = shownField("Ts", Frame3);
    TsB = shownField("TsB", Frame3);
    Tz = shownField("Tz", Frame3);
    TzB = shownField("TzB", Frame3);
    Check2 = new QCheckBox(QStringLiteral("Delivery"), Frame3);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setFocusPolicy(Qt::ClickFocus);

    auto* g = new QGridLayout(Frame3);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(3);
    auto* top = new QHBoxLayout;
    top->addWidget(CoChatp);
    top->addWidget(atxtChalSr);
    top->addWidget(lbl("Challan No.: "));
    top->addWidget(txtChlno);
    top->addWidget(lbl("Challan Date: "));
    top->addWidget(DT1);
    g->addLayout(top, 0, 0, 1, 4);
    g->addWidget(lbl("Tempo No. : "), 1, 0);
    g->addWidget(txtTempo, 1, 1);
    g->addWidget(lbl("Transport :"), 1, 2);
    g->addWidget(Atext1, 1, 3);
    g->addWidget(lbl("Party :"), 2, 0);
    g->addWidget(atxtParty, 2, 1);
    g->addWidget(lbl("Brocker :"), 2, 2);
    g->addWidget(AtBrk, 2, 3);
    g->addWidget(LB1, 3, 0, 1, 2);
    auto* brokerNote = new QVBoxLayout;
    brokerNote->addWidget(Label1);
    brokerNote->addWidget(lb33);
    g->addLayout(brokerNote, 3, 2, 1, 2);
    g->addWidget(lbl("Delivery At. :"), 4, 0);
    g->addWidget(txtDelCode, 4, 1);
    g->addWidget(albldeladd, 4, 2, 1, 2);
    auto* query = new QHBoxLayout;
    query->addWidget(lbl("Lot No."));
    query->addWidget(atxtLot);
    query->addWidget(lbl("Denier"));
    query->addWidget(txtQual);
    query->addWidget(lbl("Grade"));
    query->addWidget(comboGrade);
    query->addWidget(lbl("S/Z"));
    TxtSz->setMaximumWidth(28);
    query->addWidget(TxtSz);
    query->addWidget(lbl("Cops"));
    txtCops->setMaximumWidth(44);
    query->addWidget(txtCops);
    query->addWidget(lbl("Type"));
    ATentype->setMaximumWidth(44);
    query->addWidget(ATentype);
    g->addLayout(query, 5, 0, 1, 4);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(MSF, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {CmdNxt, cmdSelOnly, cmdAll, cmdClear}) {
        side->addWidget(b);
    }
    auto* twist = new QGridLayout;
    twist->addWidget(lbl("S"), 0, 0);
    twist->addWidget(TsB, 0, 1);
    twist->addWidget(Ts, 0, 2);
    twist->addWidget(lbl("Z"), 1, 0);
    twist->addWidget(TzB, 1, 1);
    twist->addWidget(Tz, 1, 2);
    // The weights and counts show whole.
    for (QLineEdit* e : {Ts, Tz, txtNt, txtCps}) {
        holdWhole(e, widestWeight());
    }
    for (QLineEdit* e : {TsB, TzB, txtBx}) {
        holdWhole(e, widestCount());
    }
    side->addLayout(twist);
    side->addStretch(1);
    side->addWidget(Check2);
    gridRow->addLayout(side);
    g->addLayout(gridRow, 6, 0, 1, 4);
    g->setRowStretch(6, 1);
    g->addWidget(subMSF, 7, 0, 1, 4);
    auto* totals = new QHBoxLayout;
    totals->addWidget(lbl("Total Box :"));
    totals->addWidget(txtBx);
    totals->addWidget(lbl("Total Cops :"));
    totals->addWidget(txtCps);
    totals->addWidget(lbl("Total Net Wt. :"));
    totals->addWidget(txtNt);
    g->addLayout(totals, 8, 0, 1, 4);
}

void Frm204Challan::buildInvoiceFrame()
{
    Frame2 = new QGroupBox(QStringLiteral("Invoice"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto lbl = [this](const char* text) { return captionLabel(text, Frame2, captionLabels_); };

    Text1 = lineField("Text1", 5, Frame2);
    Text1->setFocusPolicy(Qt::ClickFocus);
    comboComdity = new QComboBox(Frame2);
    comboComdity->setObjectName(QStringLiteral("comboComdity"));
    QFont big = comboComdity->font();
    big.setPointSize(12);
    comboComdity->setFont(big);
    lb32 = new QLabel(Frame2);
    lb32->setObjectName(QStringLiteral("lb32"));
    lb39 = lbl("Cont.No");
    lb39->setObjectName(QStringLiteral("lb39"));
    TxtA1 = lineField("TxtA1", ReferenceWidth, Frame2);
    TxtA2 = lineField("TxtA2", ReferenceWidth, Frame2);
    installKeyFilter(TxtA1, KeyFilterKind::UpperCase);
    installKeyFilter(TxtA2, KeyFilterKind::UpperCase);
    TxtWithExeRate = lineField("TxtWithExeRate", 0, Frame2);
    TxtRate = lineField("TxtRate", 10, Frame2);
    txtAssVal = shownField("txtAssVal", Frame2);
    txtBillAmt = shownField("txtBillAmt", Frame2);
    for (QLineEdit* e : {txtAssVal, txtBillAmt}) {
        e->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
        setBold(e, true);
    }
    auto rateBox = [this](const char* name) {
        // Four typed characters.
        QLineEdit* e = lineField(name, 4, Frame2);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(56);
        installKeyFilter(e, KeyFilterKind::Decimal, 6);
        return e;
    };
    // What is saved is what was computed: the amounts are not typed.
    auto amountBox = [this](const char* name) { return shownField(name, Frame2); };
    txtBasicP = rateBox("txtBasicP");
    txtBasic = amountBox("txtBasic");
    txtSpeP = rateBox("txtSpeP");
    txtSpe = amountBox("txtSpe");
    txtNccdP = rateBox("txtNccdP");
    txtNccd = amountBox("txtNccd");
    txtAddP = rateBox("txtAddP");
    txtAdd = amountBox("txtAdd");
    txtOtherP = rateBox("txtOtherP");
    txtOther = amountBox("txtOther");
    txtSalTaxP = rateBox("txtSalTaxP");
    txtSaleTax = amountBox("txtSaleTax");
    TxtOctroiP = rateBox("TxtOctroiP");
    TxtoctAmt = amountBox("TxtoctAmt");
    txtSGstPer = rateBox("txtSGstPer");
    txtSGstAmt = amountBox("txtSGstAmt");
    txtCGstPer = rateBox("txtCGstPer");
    txtCGstAmt = amountBox("txtCGstAmt");
    txtIGstPer = rateBox("txtIGstPer");
    txtIGstAmt = amountBox("txtIGstAmt");
    installKeyFilter(TxtRate, KeyFilterKind::Decimal, 6);
    installKeyFilter(TxtWithExeRate, KeyFilterKind::Decimal, 6);
    TxtRate->setAlignment(Qt::AlignRight);
    TxtWithExeRate->setAlignment(Qt::AlignRight);
    // The widest rate the invoice takes, to the six places typed.
    for (QLineEdit* e : {TxtRate, TxtWithExeRate}) {
        holdWhole(e, QStringLiteral("99999.999999"));
    }
    auto registers = [this](const char* name) {
        auto* c = new QComboBox(Frame2);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(dutyRegisters());
        c->setFocusPolicy(Qt::ClickFocus);
        return c;
    };
    Combo1 = registers("Combo1");
    Combo2 = registers("Combo2");
    Combo3 = registers("Combo3");
    AtPayperiod = textField("AtPayperiod", PayDaysDigits, Frame2);
    lb29 = new QLabel(Frame2);
    lb29->setObjectName(QStringLiteral("lb29"));
    TxtGrossRate = shownField("TxtGrossRate", Frame2);
    Check1 = new QCheckBox(QStringLiteral("Save Defult >Trans, Ocroi, ExcCommodity"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFocusPolicy(Qt::ClickFocus);
    auto* consignee = new QGroupBox(Frame2);
    consignee->setObjectName(QStringLiteral("Frame4"));
    consignee->setFlat(true);
    auto* cl = new QHBoxLayout(consignee);
    cl->setContentsMargins(0, 0, 0, 0);
    const char* names[] = {"Both", "Patry", "Delivery", "Party-2"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Opprint[i] = new QRadioButton(QString::fromLatin1(names[i]), consignee);
        Opprint[i]->setObjectName(QStringLiteral("Opprint%1").arg(i));
        Opprint[i]->setFocusPolicy(Qt::ClickFocus);
        group->addButton(Opprint[i], i);
        cl->addWidget(Opprint[i]);
    }
    Opprint[0]->setChecked(true);

    auto* g = new QGridLayout(Frame2);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    int r = 0;
    g->addWidget(lbl("Time"), r, 0);
    g->addWidget(Text1, r++, 1);
    g->addWidget(comboComdity, r++, 0, 1, 4);
    g->addWidget(lb32, r++, 0, 1, 4);
    g->addWidget(lb39, r, 0);
    g->addWidget(TxtA1, r++, 1, 1, 3);
    g->addWidget(lbl("ARE1 No"), r, 0);
    g->addWidget(TxtA2, r++, 1, 1, 3);
    g->addWidget(lbl("With Excise Rate/Kg"), r, 0, 1, 2);
    g->addWidget(TxtWithExeRate, r++, 2, 1, 2);
    g->addWidget(lbl(" Rate/Kg"), r, 0, 1, 2);
    g->addWidget(TxtRate, r++, 2, 1, 2);
    g->addWidget(lbl("Ass.Value"), r, 0, 1, 2);
    g->addWidget(txtAssVal, r++, 2, 1, 2);
    auto row = [&](const char* caption, QComboBox* reg, QLineEdit* rate, QLineEdit* amount) {
        g->addWidget(lbl(caption), r, 0);
        if (reg) {
            g->addWidget(reg, r, 1);
        }
        g->addWidget(rate, r, 2);
        g->addWidget(amount, r, 3);
        ++r;
    };
    row("Basic", Combo1, txtBasicP, txtBasic);
    row("Spe.", Combo2, txtSpeP, txtSpe);
    row("Ed.Cess", nullptr, txtNccdP, txtNccd);
    row("H.Ed.Ces", Combo3, txtAddP, txtAdd);
    row("Trans./Kgs", nullptr, txtOtherP, txtOther);
    row("VAT", nullptr, txtSalTaxP, txtSaleTax);
    row("Octroi", nullptr, TxtOctroiP, TxtoctAmt);
    row("SGST", nullptr, txtSGstPer, txtSGstAmt);
    row("CGST", nullptr, txtCGstPer, txtCGstAmt);
    row("IGST", nullptr, txtIGstPer, txtIGstAmt);
    g->addWidget(lbl("Bill Amount"), r, 0, 1, 2);
    g->addWidget(txtBillAmt, r++, 2, 1, 2);
    g->addWidget(lbl("Payment Period                Days "), r, 0, 1, 2);
    g->addWidget(AtPayperiod, r++, 2, 1, 2);
    g->addWidget(lb29, r++, 0, 1, 4);
    auto* gross = new QHBoxLayout;
    gross->addWidget(lbl("Gross Rate Rs.: "));
    gross->addWidget(TxtGrossRate);
    gross->addWidget(lbl("/Kgs"));
    g->addLayout(gross, r++, 0, 1, 4);
    g->addWidget(consignee, r++, 0, 1, 4);
    g->addWidget(Check1, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
}

void Frm204Challan::buildButtons()
{
    Txt1 = lineField("Txt1", challanNumberDigits(), this);
    Txt2 = lineField("Txt2", challanNumberDigits(), this);
    for (QLineEdit* e : {Txt1, Txt2}) {
        installKeyFilter(e, KeyFilterKind::Digits);
        e->setMaximumWidth(70);
        e->setFocusPolicy(Qt::ClickFocus);
    }
    lb35 = captionLabel("To", this, captionLabels_);
    lb35->setObjectName(QStringLiteral("lb35"));
    ChprintD = new QCheckBox(QStringLiteral("Direct Print on Local Printer"), this);
    ChprintD->setObjectName(QStringLiteral("ChprintD"));
    ChHideHeder = new QCheckBox(this);
    ChHideHeder->setObjectName(QStringLiteral("ChHideHeder"));
    ChHideHeder->setToolTip(QStringLiteral("Hide Header"));
    ChHideHeder->hide();
    const char* kinds[] = {"Export", "Challan", "Comm. Invoice", "Invoice"};
    auto* kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Oprint[i] = new QRadioButton(QString::fromLatin1(kinds[i]), this);
        Oprint[i]->setObjectName(QStringLiteral("Oprint%1").arg(i));
        kindGroup->addButton(Oprint[i], i);
    }
    Oprint[1]->setChecked(true);
    setBold(Oprint[1], true);
    auto* formatGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::number(i + 1), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        formatGroup->addButton(Option1[i], i);
    }
    Option1[0]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ChprintD, ChHideHeder, Oprint[0], Oprint[1], Oprint[2], Oprint[3],
                                                       Option1[0], Option1[1], Option1[2]}) {
        w->setFocusPolicy(Qt::ClickFocus);
    }
    cmdprint = button("cmdprint", "&PRINT", this);
    cmdNew = button("cmdNew", "&N E W", this);
    cmdSave = button("cmdSave", "&S A V E", this);
    cmdSave->setEnabled(false);
    CmdSearch = button("CmdSearch", "SEA&RCH", this);
    CmdDELETE = button("CmdDELETE", "&DELETE", this);
    CmdDELETE->setEnabled(false);
    CmdExit = button("CmdExit", "E &X I T", this);
}

void Frm204Challan::buildSearchBox()
{
    framSrcBx = overlay("framSrcBx", "Search Box", this);
    chNo = new QCheckBox(QStringLiteral("Challan No.:"), framSrcBx);
    chNo->setObjectName(QStringLiteral("chNo"));
    txtSrcChalno = lineField("txtSrcChalno", challanNumberDigits(), framSrcBx);
    installKeyFilter(txtSrcChalno, KeyFilterKind::Digits);
    QFont f = txtSrcChalno->font();
    f.setPointSize(12);
    txtSrcChalno->setFont(f);
    chParty = new QCheckBox(QStringLiteral("Party : "), framSrcBx);
    chParty->setObjectName(QStringLiteral("chParty"));
    atxtSrcParty = textField("atxtSrcParty", 0, framSrcBx);
    chDt = new QCheckBox(QStringLiteral("Date Wise:"), framSrcBx);
    chDt->setObjectName(QStringLiteral("chDt"));
    framDate = new QGroupBox(framSrcBx);
    framDate->setObjectName(QStringLiteral("framDate"));
    Dt3 = new QDateEdit(framDate);
    Dt3->setObjectName(QStringLiteral("Dt3"));
    Dt4 = new QDateEdit(framDate);
    Dt4->setObjectName(QStringLiteral("Dt4"));
    auto* d = new QHBoxLayout(framDate);
    d->addWidget(new QLabel(QStringLiteral("From"), framDate));
    d->addWidget(Dt3);
    d->addWidget(new QLabel(QStringLiteral("To  :"), framDate));
    d->addWidget(Dt4);
    cmdSrchOk = button("cmdSrchOk", "OK", framSrcBx);
    cmdSrcClose = button("cmdSrcClose", "Close", framSrcBx);
    gridSrc = new QTableWidget(0, 6, framSrcBx);
    gridSrc->setObjectName(QStringLiteral("gridSrc"));
    gridSrc->setHorizontalHeaderLabels({QStringLiteral("ChallanNo"), QStringLiteral("ChallanDt"),
                                        QStringLiteral("Party"), QStringLiteral("TotBx"), QStringLiteral("Tot Cops"),
                                        QStringLiteral("TotNtWt")});
    gridSrc->verticalHeader()->hide();
    gridSrc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSrc->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSrc->setSelectionMode(QAbstractItemView::SingleSelection);
    tabLeavesGrid(gridSrc);
    const int widths[] = {80, 80, 200, 60, 70, 80};
    for (int c = 0; c < 6; ++c) {
        gridSrc->setColumnWidth(c, widths[c]);
    }
    auto* g = new QGridLayout(framSrcBx);
    g->addWidget(chNo, 0, 0);
    g->addWidget(txtSrcChalno, 0, 1);
    g->addWidget(chParty, 1, 0);
    g->addWidget(atxtSrcParty, 1, 1, 1, 2);
    g->addWidget(chDt, 2, 0);
    g->addWidget(framDate, 2, 1, 1, 2);
    auto* b = new QHBoxLayout;
    b->addWidget(cmdSrchOk);
    b->addWidget(cmdSrcClose);
    g->addLayout(b, 0, 2);
    g->addWidget(gridSrc, 3, 0, 1, 3);
    g->setRowStretch(3, 1);
    txtSrcChalno->setEnabled(false);
    atxtSrcParty->setEnabled(false);
    framDate->setEnabled(false);
    framSrcBx->hide();
}

void Frm204Challan::loadSettings()
{
    const QString exe = ExeSettingsAppName();
    defaultCommodity_ = ValInt(settingText(exe, InvoiceSection, QStringLiteral("comodity"), QStringLiteral("0")));
    transTag_ = settingText(exe, InvoiceSection, QStringLiteral("Trans"), QStringLiteral("0"));
    octroiTag_ = settingText(exe, InvoiceSection, QStringLiteral("Octroi"), QStringLiteral("0"));
    Combo1->setCurrentIndex(storedIndex(settingText(exe, InvoiceSection, QStringLiteral("combo1"), QStringLiteral("0")), 3));
    Combo2->setCurrentIndex(storedIndex(settingText(exe, InvoiceSection, QStringLiteral("combo2"), QStringLiteral("0")), 3));
    Combo3->setCurrentIndex(storedIndex(settingText(exe, InvoiceSection, QStringLiteral("combo3"), QStringLiteral("0")), 3));
    tempoTag_ = settingText(exe, InvoiceSection, QStringLiteral("TempoNo"), QStringLiteral(" "));
    dprintTag_ = settingText(exe, InvoiceSection, QStringLiteral("DPrint"), QStringLiteral("0"));
    ChprintD->setChecked(Val(dprintTag_) != 0);
    Opprint[storedIndex(settingText(exe, ChallanSection, QStringLiteral("type1"), QStringLiteral("0")), 4)]->setChecked(
        true);
    Option1[storedIndex(settingText(globals().SettingsAppName, ChallanSection, QStringLiteral("frt"),
                                    QStringLiteral("0")),
                        3)]
        ->setChecked(true);
}

void Frm204Challan::connectControls()
{
    connect(CoChatp, &QComboBox::currentIndexChanged, this, [this] { typeChosen(); });
    // An Enter whose check passed goes on to the box, which leaves it to the
    // screen's walk.
    connect(atxtChalSr, &Atext::KeyPress, this, [this](int& key) {
        ConvertKeyCase(atxtChalSr->Text(), key, UpperCase, caseTags_[0]);
        if (key == keys::Enter && !leaves_->enter(atxtChalSr)) {
            key = 0;
        }
    });
    txtChlno->installEventFilter(this);
    connect(txtChlno, &QLineEdit::textEdited, this, [this] { txtTempo->setText(tempoTag_); });
    int tag = 1;
    for (Atext* box : {Atext1, atxtParty, txtDelCode, atxtLot, atxtSrcParty, AtBrk}) {
        connect(box, &Atext::KeyPress, this, [this, box, tag](int& key) {
            ConvertKeyCase(box->Text(), key, UpperCase, caseTags_[tag]);
        });
        ++tag;
    }
    // What these fields' Enter fills or checks is done however they are
    // left, and before a save.
    leaves_ = new LeaveActions(this);
    // The series before the number it proposes; the tempo typed is the one
    // the next challan starts with.
    leaves_->add(atxtChalSr, [this] { return seriesValidate(); });
    leaves_->add(txtChlno, [this] { return challanNumberFree(); });
    leaves_->add(txtTempo, [this] {
        rememberTempo();
        return true;
    });
    leaves_->add(atxtParty, [this] { return partyEnter(); });
    leaves_->add(txtDelCode, [this] { return deliveryEnter(); });
    leaves_->add(comboComdity, [this] {
        applyCommodity();
        return true;
    });
    // A commodity the clerk picks, or the screen puts in, is no longer the
    // loaded one, though it prints as it.
    connect(comboComdity, &QComboBox::activated, this, [this] { commodityAsLoaded_ = false; });
    connect(comboComdity, &QComboBox::currentIndexChanged, this, [this] { commodityAsLoaded_ = false; });
    leaves_->add(TxtWithExeRate, [this] { return rateFromWithExcise(); });
    // The free-box queries fill the box grid to choose from: a leave runs
    // the query as Enter does. The save stores the lines Next made, not the
    // grid, so it runs none.
    const auto query = [this](Query q) {
        return [this, q] {
            runQuery(q);
            return true;
        };
    };
    leaves_->add(atxtLot, query(Query::Lot), LeaveActions::AtSave::Skipped);
    leaves_->add(comboGrade, query(Query::Grade), LeaveActions::AtSave::Skipped);
    leaves_->add(TxtSz, query(Query::Twist), LeaveActions::AtSave::Skipped);
    leaves_->add(txtCops, query(Query::Spools), LeaveActions::AtSave::Skipped);
    leaves_->add(ATentype, query(Query::EntryType), LeaveActions::AtSave::Skipped);
    // An Enter whose handling passed goes on to the box, which leaves it to
    // the screen's walk.
    connect(atxtParty, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter && !leaves_->enter(atxtParty)) {
            key = 0;
        }
    });
    connect(txtDelCode, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter && !leaves_->enter(txtDelCode)) {
            key = 0;
        }
    });
    Text1->installEventFilter(this);
    // A new challan's time is the time the clerk comes to it; a time typed
    // stays.
    arrivals_ = new Arrivals(this);
    arrivals_->add(Text1, [this] {
        if (entryMode_ == QLatin1String("AddNew") && !clerkTyped(Text1)) {
            Text1->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        }
    });
    connect(AtPayperiod, &Atext::KeyPress, this, [this](int& key) {
        key = DigitKeyFilter(key);
        if (key == keys::Enter) {
            key = 0;
            enterPastPayPeriod();
        }
    });

    // The free-box queries.
    connect(atxtLot, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter) {
            key = 0;
            leaves_->enter(atxtLot);
        }
    });
    comboGrade->lineEdit()->installEventFilter(this);
    TxtSz->installEventFilter(this);
    txtCops->installEventFilter(this);
    connect(ATentype, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter) {
            key = 0;
            leaves_->enter(ATentype);
        }
    });

    // The box grid and its editor.
    MSF->installEventFilter(this);
    txtin->installEventFilter(this);
    connect(MSF, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { gridCellEntered(row, column); });
    connect(MSF, &QTableWidget::cellClicked, this, [this](int row, int column) { gridCellEntered(row, column); });
    connect(txtin, &QLineEdit::textChanged, this, [this] { editorChanged(); });
    connect(MSF->verticalScrollBar(), &QScrollBar::valueChanged, txtin, &QWidget::hide);
    connect(CmdNxt, &QPushButton::clicked, this, &Frm204Challan::CmdNxt_Click);
    connect(cmdSelOnly, &QPushButton::clicked, this, &Frm204Challan::cmdSelOnly_Click);
    connect(cmdAll, &QPushButton::clicked, this, &Frm204Challan::cmdAll_Click);
    connect(cmdClear, &QPushButton::clicked, this, &Frm204Challan::cmdClear_Click);
    connect(subMSF, &QTableWidget::cellClicked, this, [this](int row, int) { subMSF_Click(row); });
    subMSF->installEventFilter(this);

    // The invoice: every rate and percentage recomputes it.
    for (QLineEdit* e : {TxtRate, txtBasicP, txtSpeP, txtAddP, txtNccdP, txtOtherP, txtSalTaxP, TxtOctroiP, txtSGstPer,
                         txtCGstPer, txtIGstPer}) {
        connect(e, &QLineEdit::textChanged, this, [this] { computeInvoice(); });
    }
    comboComdity->installEventFilter(this);
    TxtWithExeRate->installEventFilter(this);
    connect(Check1, &QCheckBox::clicked, this, [this] { storeDefaults(); });

    // Buttons and their hints.
    connect(cmdNew, &QPushButton::clicked, this, &Frm204Challan::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &Frm204Challan::cmdSave_Click);
    connect(CmdSearch, &QPushButton::clicked, this, &Frm204Challan::CmdSearch_Click);
    connect(CmdDELETE, &QPushButton::clicked, this, &Frm204Challan::CmdDELETE_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm204Challan::CmdExit_Click);
    keepEnterOff({cmdNew, CmdDELETE, CmdExit}, cmdSave);
    connect(cmdprint, &QPushButton::clicked, this, &Frm204Challan::cmdprint_Click);
    const std::pair<QWidget*, QString> hints[] = {
        {cmdNew, QStringLiteral("Press New For New Entry")},
        {cmdSave, QStringLiteral("Press this button to save records")},
        {CmdDELETE, QStringLiteral("Press this button to Delete")},
        {CmdNxt, QStringLiteral("Press Next to Finalized Boxes to Save")},
        {cmdClear, QStringLiteral("Clear Finanlized Boxes Grid's Content")},
        {cmdAll, QStringLiteral("Display All Boxes")},
        {cmdSelOnly, QStringLiteral("Display Only Selected Boxes")},
        {cmdprint, QStringLiteral("Press to Print the Entry")},
        {MSF, GridHint}};
    for (const auto& [w, text] : hints) {
        w->setMouseTracking(true);
        w->setProperty("hint", text);
        w->installEventFilter(this);
    }

    // The search box.
    connect(chNo, &QCheckBox::toggled, this, [this](bool on) {
        setBold(chNo, on);
        txtSrcChalno->setEnabled(on);
        if (on) {
            chParty->setChecked(false);
            chDt->setChecked(false);
        }
        chParty->setEnabled(!on);
        chDt->setEnabled(!on);
    });
    connect(chParty, &QCheckBox::toggled, this, [this](bool on) {
        setBold(chParty, on);
        if (on) {
            chNo->setChecked(false);
        }
        atxtSrcParty->setEnabled(on);
    });
    connect(chDt, &QCheckBox::toggled, this, [this](bool on) {
        setBold(chDt, on);
        framDate->setEnabled(on);
    });
    connect(cmdSrchOk, &QPushButton::clicked, this, &Frm204Challan::cmdSrchOk_Click);
    connect(cmdSrcClose, &QPushButton::clicked, framSrcBx, &QWidget::hide);
    connect(gridSrc, &QTableWidget::cellClicked, this, [this](int row, int) { gridSrc_Click(row); });
    gridSrc->installEventFilter(this);

    // The print frame.
    for (int i = 0; i < 4; ++i) {
        connect(Oprint[i], &QRadioButton::clicked, this, [this, i] { printKindChosen(i); });
        connect(Opprint[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on) {
                SaveSetting(ExeSettingsAppName(), ChallanSection, QStringLiteral("type1"), QString::number(i));
            }
        });
    }
    for (int i = 0; i < 3; ++i) {
        connect(Option1[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on) {
                SaveSetting(globals().SettingsAppName, ChallanSection, QStringLiteral("frt"), QString::number(i));
            }
        });
    }
    connect(ChprintD, &QCheckBox::clicked, this, [this](bool on) {
        const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
        if (value != dprintTag_) {
            SaveSetting(ExeSettingsAppName(), InvoiceSection, QStringLiteral("DPrint"), value);
            dprintTag_ = value;
        }
    });
    for (QLabel* l : captionLabels_) {
        l->installEventFilter(this);
    }
}

void Frm204Challan::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        QTimer::singleShot(0, this, [this] {
            CenterForm(this);
            CoChatp->setFocus(Qt::OtherFocusReason);
        });
    }
}

void Frm204Challan::activated()
{
    if (closing_) {
        return;
    }
    if (const auto right = signin::findModuleRight(globals().RightsArray, ChallanModule)) {
        editRight_ = *right;
        return;
    }
    closing_ = true;
    MsgBox(QStringLiteral(" You are not authorised to access this module  GOOD BAY"), QStringLiteral("ADMIN"),
           MsgIcon::Critical);
    QTimer::singleShot(0, this, [this] { signin::closeScreen(this); });
}

bool Frm204Challan::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || (type == QEvent::FocusIn && (watched == MSF || watched == txtin))) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->property("hint").isValid()) {
            statusLbl->setCaption(w->property("hint").toString());
        } else if (watched == txtin) {
            statusLbl->setCaption(GridHint);
        }
    }
    if (type == QEvent::MouseButtonDblClick) {
        if (auto* l = qobject_cast<QLabel*>(watched); l && captionLabels_.contains(l)) {
            ChHideHeder->setVisible(!ChHideHeder->isVisible());
            return true;
        }
    }
    if (watched == txtin && type == QEvent::KeyPress) {
        return editorKey(static_cast<QKeyEvent*>(event)->key());
    }
    if (watched == MSF && type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
        for (int r = 0; r < MSF->rowCount(); ++r) {
            const QString m = MSF->item(r, MarkCol) ? MSF->item(r, MarkCol)->text() : QString();
            MSF->setItem(r, MarkCol, new QTableWidgetItem(m.isEmpty() || m == QLatin1String("N") ? QStringLiteral("Y")
                                                                                              : QStringLiteral("N")));
        }
        totalSelectedBoxes(false);
        return true;
    }
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // A field whose Enter passes its check leaves the key unused, and
        // Enter moves on by the screen's walk (EnterToTab), which keeps it
        // off New, Delete and Exit.
        if (enter && watched == txtChlno) {
            return !challanNumberEnter();
        }
        if (enter && watched == comboGrade->lineEdit()) {
            leaves_->enter(comboGrade);
            return true;
        }
        if (enter && watched == TxtSz) {
            leaves_->enter(TxtSz);
            return true;
        }
        if (enter && watched == txtCops) {
            leaves_->enter(txtCops);
            return true;
        }
        if (enter && watched == comboComdity) {
            leaves_->enter(comboComdity);
            return true;
        }
        if (enter && watched == TxtWithExeRate) {
            return !leaves_->enter(TxtWithExeRate);
        }
        if (enter && watched == subMSF) {
            subMSF_Click(subMSF->currentRow());
            return true;
        }
        if (enter && watched == gridSrc) {
            gridSrc_Click(gridSrc->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Enter past the payment period comes round to the first field of the order
// of entry that takes the focus (the type, or in a loaded challan, whose
// type and series are shut, the number). Tab there goes on through the
// rest of the screen, the grid, the print choices and the buttons, and
// comes round to the type by Qt's chain, which the order set up.
void Frm204Challan::enterPastPayPeriod()
{
    for (QWidget* w : entryOrder_) {
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// ---------------------------------------------------------------- New

void Frm204Challan::cmdNew_Click()
{
    CmdNxt->setEnabled(true);
    atxtChalSr->setEnabled(true);
    txtChlno->setReadOnly(false);
    DT1->setEnabled(true);
    Atext1->setText(QString());
    entryMode_ = QStringLiteral("AddNew");
    // The time left from the challan before is stamped afresh as the clerk
    // comes to it, a time typed there too.
    Text1->setModified(false);
    loaded_.reset();
    commodityAsLoaded_ = false;
    reopenedLine_ = -1;
    proposeNumber(atxtChalSr->Text());
    clearGrid();
    for (QLineEdit* e : {txtTempo, txtQual, txtCops, txtBx, txtCps, txtNt, TxtWithExeRate, TxtRate, txtAssVal,
                         txtBasic, txtBasicP, txtSpe, txtSpeP, txtAdd, txtAddP, txtNccd, txtNccdP, txtSaleTax,
                         txtSalTaxP, txtOther, txtOtherP, TxtoctAmt, TxtOctroiP, txtBillAmt}) {
        e->clear();
    }
    txtin->clear();
    atxtParty->setText(QString());
    atxtLot->setText(QString());
    txtDelCode->setText(QString());
    LB1->clear();
    albldeladd->clear();
    CoChatp->setEnabled(true);
    comboGrade->clear();
    comboGrade->addItems(act(Title, [] { return production::gradeChoices(data::companyDb()); }).value_or(QStringList()));
    comboGrade->setCurrentText(QString());
    lines_.clear();
    showLines();
    cmdSelOnly->setEnabled(true);
    cmdAll->setEnabled(true);
    // A new challan is saved only once Next has made its line, and only a
    // loaded challan is deleted.
    cmdSave->setEnabled(false);
    CmdDELETE->setEnabled(false);
    computeInvoice();
    leaves_->filledByScreen();
    seriesProposed();
    CoChatp->setFocus(Qt::OtherFocusReason);
}

void Frm204Challan::CmdExit_Click()
{
    signin::closeScreen(this);
}

// ---------------------------------------------------------------- header

void Frm204Challan::typeChosen()
{
    atxtChalSr->setText(CoChatp->currentText() == QLatin1String("TAX") ? QStringLiteral("T") : QStringLiteral("R"));
    if (leaves_) {
        seriesProposed();
    }
}

void Frm204Challan::seriesProposed()
{
    // The series the screen proposes is checked as the clerk leaves it, as
    // one chosen is: a series without a challan yet asks whether it is new.
    proposedSeries_ = atxtChalSr->Text();
    leaves_->proposedByScreen(atxtChalSr);
}

bool Frm204Challan::seriesValidate()
{
    if (entryMode_ == QLatin1String("Edit") || txtChlno->isReadOnly()) {
        return true; // the number of a loaded or settled challan stays
    }
    const QString series = atxtChalSr->Text().trimmed();
    if (series.isEmpty()) {
        return false;
    }
    const auto known = act(Title, [&] { return seriesHasChallans(data::companyDb(), series); });
    if (!known) {
        return true;
    }
    if (*known) {
        recordSeries_ = false;
        proposeNumber(series);
        return true;
    }
    txtChlno->setText(QStringLiteral("1"));
    if (MsgBox(QStringLiteral("New ? "), Title, MsgIcon::None, MsgButtons::YesNo, Answer::No) != Answer::Yes) {
        return false;
    }
    recordSeries_ = true;
    return true;
}

void Frm204Challan::rememberTempo()
{
    if (txtTempo->text() != tempoTag_) {
        SaveSetting(ExeSettingsAppName(), InvoiceSection, QStringLiteral("TempoNo"), txtTempo->text());
        tempoTag_ = txtTempo->text();
    }
}

void Frm204Challan::proposeNumber(const QString& series)
{
    // A full series proposes nothing: its message is shown instead.
    const auto n = act(Title, [&] { return nextChallanNumber(data::companyDb(), series); });
    txtChlno->setText(n ? QString::number(*n) : QString());
}

bool Frm204Challan::challanNumberEnter()
{
    txtTempo->setText(tempoTag_);
    return leaves_->enter(txtChlno);
}

bool Frm204Challan::challanNumberFree()
{
    if (txtChlno->text().isEmpty()) {
        return false;
    }
    const auto taken = act(Title, [this] {
        return challanExists(data::companyDb(), atxtChalSr->Text(), txtChlno->text().toInt());
    });
    if (taken.value_or(true)) {
        if (taken) {
            MsgBox(QStringLiteral("Duplicate Challan No"), Title);
        }
        return false;
    }
    return true;
}

void Frm204Challan::applyGst(const QString& partyGstin)
{
    const auto company = act(Title, [] { return companyGst(data::companyDb()); });
    if (!company) {
        return;
    }
    const GstSplit split = gstSplit(company->gstin, partyGstin, company->rate);
    auto text = [](const std::optional<double>& v) { return v ? invoiceNumberText(*v) : QString(); };
    txtSGstPer->setText(text(split.sgst));
    txtIGstPer->setText(text(split.igst));
    txtCGstPer->setText(text(split.cgst));
}

bool Frm204Challan::partyEnter()
{
    if (atxtParty->Text().isEmpty()) {
        return false;
    }
    LB1->setText(QStringLiteral("New Party.........."));
    const auto found = act(Title, [this] { return partyDetails(data::companyDb(), atxtParty->Text()); });
    if (!found) {
        return false;
    }
    if (!*found) {
        MsgBox(QStringLiteral("No Record"), Title);
        return false;
    }
    const PartyDetails& p = **found;
    lb33->setText(QString::number(p.brokerCode));
    if (!p.brokerName.isEmpty()) {
        AtBrk->setText(p.brokerName);
    }
    applyGst(p.gstin);
    AtPayperiod->setText(invoiceNumberText(p.payDays));
    LB1->setText(p.address.join(QLatin1Char('\n')));
    Label1->setText(p.note);
    return true;
}

bool Frm204Challan::deliveryEnter()
{
    if (txtDelCode->Text().isEmpty()) {
        txtDelCode->setText(atxtParty->Text());
    }
    albldeladd->setText(QStringLiteral("New Party.........."));
    const auto found = act(Title, [this] { return partyDetails(data::companyDb(), txtDelCode->Text()); });
    if (!found) {
        return false;
    }
    if (!*found) {
        MsgBox(QStringLiteral("No Record"), Title);
        return false;
    }
    albldeladd->setText((*found)->address.join(QLatin1Char('\n')));
    return true;
}

// ---------------------------------------------------------------- saves

ChallanEntry Frm204Challan::entryOnScreen() const
{
    ChallanEntry e;
    e.type = CoChatp->currentText();
    e.series = atxtChalSr->Text();
    e.number = typedChallanNumber(txtChlno->text());
    e.date = DT1->date();
    e.tempo = typedOrNone(txtTempo->text(), loaded_, &ChallanEntry::tempo);
    e.transporter = typedOrNone(Atext1->Text(), loaded_, &ChallanEntry::transporter);
    e.party = atxtParty->Text();
    e.delivery = txtDelCode->Text();
    e.broker = AtBrk->Text();
    e.containerNo = typedOrNone(TxtA1->text(), loaded_, &ChallanEntry::containerNo);
    e.are1No = typedOrNone(TxtA2->text(), loaded_, &ChallanEntry::are1No);
    e.lines = lines_;
    e.commodity = commodityOnScreen();
    e.invoice = invoice_;
    e.invoice.rates = typedRates();
    e.withExciseRate = Val(TxtWithExeRate->text());
    e.basicRegister = registerOf(Combo1);
    e.specialRegister = registerOf(Combo2);
    e.cessRegister = registerOf(Combo3);
    // As typed or pasted: the save reads it, and refuses what does not read.
    e.invoiceTime = typedOrNone(Text1->text(), loaded_, &ChallanEntry::invoiceTime);
    e.payDays = Val(AtPayperiod->Text());
    e.recordSeries = recordSeries_;
    return e;
}

void Frm204Challan::focusField(const QString& name)
{
    if (name.isEmpty()) {
        return;
    }
    if (auto* box = findChild<Atext*>(name)) {
        box->textBox()->setFocus();
        return;
    }
    // The inner box of every Atext is named "Text1" too, as the time box
    // is: the field is the screen's own control of that name.
    for (QWidget* w : findChildren<QWidget*>(name)) {
        if (!qobject_cast<TextBoxControl*>(w->parentWidget())) {
            w->setFocus();
            return;
        }
    }
}

void Frm204Challan::cmdSave_Click()
{
    const Outcome inPeriod =
        act(Title, [this] { return checkChallanDate(DT1->date(), globals().PeriodFrom, globals().PeriodTo); });
    if (!inPeriod) {
        return;
    }
    // The number, the party and the broker are checked before the question,
    // as typed.
    if (const Outcome o = act(Title, [this] {
            return checkBeforeSave(data::companyDb(), typedChallanNumber(txtChlno->text()), atxtParty->Text(), AtBrk->Text());
        });
        !o) {
        focusField(o.field);
        return;
    }
    // The invoice carries what the party's and the other fields' Enter fill
    // for the values they show, however the clerk left them; the bill is
    // read after (a rate with excise gives the rate).
    if (!leaves_->commitPending()) {
        return;
    }
    if (Val(txtBillAmt->text()) <= 0) {
        return; // nothing to invoice: the save ends without a word
    }
    const bool edit = entryMode_ == QLatin1String("Edit") && loaded_;
    if (entryMode_ != QLatin1String("AddNew") && !edit) {
        return;
    }
    if (edit) {
        if (const Outcome o = act(Title, [this] { return checkEditedDate(*loaded_, DT1->date()); }); !o) {
            focusField(o.field);
            return;
        }
        if (!editRight_) {
            MsgBox(QStringLiteral(" Access Denied "), QStringLiteral("You Have No Right"), MsgIcon::Critical);
            cmdNew_Click();
            return;
        }
    }
    ChallanEntry e = entryOnScreen();
    // The save's own checks first, so that the clerk is asked only what a
    // Yes then saves; the save makes them again, as another user may change
    // things before it.
    std::optional<CountedElsewhere> counted;
    const Outcome would = act(Title, [&] {
        const ChallanSave save = foreseeChallanSave(data::companyDb(), e, edit ? &*loaded_ : nullptr);
        counted = save.counted;
        return save.refusal;
    });
    if (!would) {
        saveRefused(would);
        return;
    }
    if (!commodityCountingAccepted(counted)) {
        return;
    }
    if (MsgBox(QStringLiteral(" Save Challan ? "), Title, MsgIcon::Question, MsgButtons::YesNo, Answer::Yes) !=
        Answer::Yes) {
        return;
    }
    e.told = counted;
    const int user = globals().LoginUserId;
    const Outcome saved = act(Title, [&] {
        return edit ? saveEditedChallan(data::companyDb(), *loaded_, e, user, QDateTime::currentDateTime())
                    : saveNewChallan(data::companyDb(), e, user, QDateTime::currentDateTime());
    });
    if (!saved) {
        saveRefused(saved);
        return;
    }
    act(Title, [&] {
        exportChallanCsv(data::companyDb(), globals().CompanyPlaNo, e.series, e.number, e.date, desktopFolder());
    });
    afterSave(edit ? QStringLiteral("Record Updated") : QStringLiteral("New Record Inserted"), e.number);
}

bool Frm204Challan::commodityCountingAccepted(const std::optional<CountedElsewhere>& counted)
{
    if (!counted) {
        return true;
    }
    return MsgBox(countedElsewhereQuestion(*counted), Title, MsgIcon::Question, MsgButtons::YesNo, Answer::No) ==
           Answer::Yes;
}

void Frm204Challan::saveRefused(const Outcome& refused)
{
    if (refused.kind == Outcome::Kind::ChangedByOther && loaded_) {
        reloadChallan();
    } else if (refused.field == QLatin1String("MSF")) {
        relistBoxes(); // a box changed since it was listed
    } else {
        focusField(refused.field);
    }
}

void Frm204Challan::afterSave(const QString& message, int number)
{
    MsgBox(message, Title, MsgIcon::Information);
    cmdSave->setEnabled(false);
    Txt1->setText(QString::number(number));
    recordSeries_ = false;
    cmdNew_Click();
}

void Frm204Challan::CmdDELETE_Click()
{
    if (entryMode_ != QLatin1String("Edit") || !loaded_) {
        return;
    }
    if (!editRight_) {
        MsgBox(QStringLiteral(" Access Denied "), Title, MsgIcon::Critical);
        return;
    }
    if (MsgBox(QStringLiteral("Delete ?"), Title, MsgIcon::None, MsgButtons::YesNo, Answer::Yes) != Answer::Yes) {
        return;
    }
    const Outcome deleted = act(Title, [&] { return deleteChallan(data::companyDb(), *loaded_); });
    if (deleted.kind == Outcome::Kind::ChangedByOther) {
        reloadChallan();
    }
    if (!deleted) {
        return;
    }
    MsgBox(QStringLiteral("Record Deleted "), Title);
    cmdNew_Click();
}

void Frm204Challan::reloadChallan()
{
    const auto again =
        act(Title, [this] { return loadChallan(data::companyDb(), loaded_->entry.series, loaded_->entry.number); });
    if (!again) {
        return;
    }
    if (*again) {
        showLoaded(**again);
    } else {
        cmdNew_Click(); // deleted by the other user
    }
}

// ---------------------------------------------------------------- search and load

void Frm204Challan::CmdSearch_Click()
{
    framSrcBx->setGeometry(Frame3->geometry().adjusted(0, 0, 0, 0));
    framSrcBx->raise();
    framSrcBx->show();
    chDt->setChecked(true);
    chNo->setFocus();
    statusLbl->setCaption(QStringLiteral("Press to Search, Edit and Delete Records"));
    Dt3->setDate(QDate::currentDate());
    Dt4->setDate(QDate::currentDate());
    // Emptied to one blank row, as after every search.
    gridSrc->setRowCount(0);
    gridSrc->setRowCount(1);
}

void Frm204Challan::cmdSrchOk_Click()
{
    ChallanSearch s;
    if (chNo->isChecked()) {
        s.number = txtSrcChalno->text().toInt();
    } else {
        if (chParty->isChecked()) {
            s.party = atxtSrcParty->Text();
        }
        if (chDt->isChecked()) {
            s.from = Dt3->date();
            s.to = Dt4->date();
        }
    }
    const auto found = act(Title, [&] { return searchChallans(data::companyDb(), s); });
    if (!found) {
        return;
    }
    if (found->isEmpty()) {
        // The results of the search before stay, and can still be loaded.
        MsgBox(QStringLiteral("Record not Found "), QStringLiteral(" "), MsgIcon::Critical);
        return;
    }
    // The number and all-challans searches write the net weight with three
    // to six decimals; the party and date searches as the value stands.
    const bool pictured = s.number.has_value() || (!s.party && !s.from);
    // Every result row, then one blank row below the last.
    gridSrc->setRowCount(0);
    gridSrc->setRowCount(static_cast<int>(found->size()) + 1);
    for (int r = 0; r < found->size(); ++r) {
        const FoundChallan& c = found->at(r);
        const QStringList cells{c.key,
                                c.date.toString(QStringLiteral("dd/MM/yyyy")),
                                c.party,
                                QString::number(c.boxes),
                                QString::number(c.spools),
                                pictured ? Format(c.net, QStringLiteral("0.000###")) : CStr(c.net)};
        for (int col = 0; col < cells.size(); ++col) {
            gridSrc->setItem(r, col, new QTableWidgetItem(cells[col]));
        }
    }
    // Every result shows whole (a number of ten digits, a long party): a
    // column widens to its longest value, never narrower than designed.
    for (int col = 0; col < gridSrc->columnCount(); ++col) {
        const int designed = gridSrc->columnWidth(col);
        gridSrc->resizeColumnToContents(col);
        gridSrc->setColumnWidth(col, std::max(designed, gridSrc->columnWidth(col)));
    }
    gridSrc->setCurrentCell(0, 0);
}

void Frm204Challan::gridSrc_Click(int row)
{
    const QTableWidgetItem* item = gridSrc->item(row, 0);
    if (!item || item->text().trimmed().isEmpty()) {
        return; // a row that names no challan
    }
    const ChallanKey key = parseChallanKey(item->text());
    const auto loaded = act(Title, [&] { return loadChallan(data::companyDb(), key.series, key.number); });
    if (!loaded) {
        cmdNew_Click();
        return;
    }
    if (!*loaded) {
        // Another user deleted it, or its invoice is missing: the screen
        // starts afresh rather than stand half-loaded.
        cmdNew_Click();
        MsgBox(QStringLiteral("record not found "), QStringLiteral(" "), MsgIcon::Critical);
        return;
    }
    showLoaded(**loaded);
    framSrcBx->hide();
    subMSF->setFocus();
}

void Frm204Challan::showLoaded(const LoadedChallan& loaded)
{
    loading_ = true;
    loaded_ = loaded;
    const ChallanEntry& e = loaded.entry;
    CoChatp->setCurrentText(e.type == QLatin1String("TAX") ? QStringLiteral("TAX") : QStringLiteral("RETAIL"));
    atxtChalSr->setText(e.series);
    CoChatp->setEnabled(false);
    txtChlno->setText(QString::number(e.number));
    txtChlno->setReadOnly(true);
    Txt1->setText(txtChlno->text());
    Txt2->setText(txtChlno->text());
    Atext1->setText(e.transporter);
    atxtParty->setText(e.party);
    txtDelCode->setText(e.delivery);
    if (const auto p = act(Title, [&] { return partyDetails(data::companyDb(), e.party); }); p && *p) {
        LB1->setText((*p)->address.join(QLatin1Char('\n')));
        Label1->setText((*p)->note);
        lb33->setText(QString::number((*p)->brokerCode));
    }
    if (const auto d = act(Title, [&] { return partyDetails(data::companyDb(), e.delivery); }); d && *d) {
        albldeladd->setText((*d)->address.join(QLatin1Char('\n')));
    }
    AtBrk->setText(e.broker);
    TxtA1->setText(e.containerNo);
    TxtA2->setText(e.are1No);
    DT1->setDate(e.date);
    txtTempo->setText(e.tempo);
    lines_ = e.lines;
    showLines();
    clearGrid();
    // A commodity no longer in the master shows none, not the one before;
    // one an older build stored with an outer blank shows as its list
    // offers it, as it prints (names compare without regard to case).
    comboComdity->setCurrentIndex(comboComdity->findText(keyText(e.commodity), Qt::MatchFixedString));
    commodityAsLoaded_ = true;
    invoice_ = Invoice();
    // The duties of the commodity the save keeps for the invoice.
    if (!e.commodity.isEmpty()) {
        if (const auto c = act(Title, [&] { return invoiceCommodity(data::companyDb(), e.commodity, &loaded); });
            c && *c) {
            invoice_.ApplyCommodity({(*c)->basic, (*c)->special, (*c)->additional, (*c)->nccd, (*c)->salesTax});
            lb32->setText(invoiceNumberText(invoice_.DutyFactor()));
        }
    }
    showRates(e.invoice.rates);
    showStoredRegister(Combo1, e.basicRegister);
    showStoredRegister(Combo2, e.specialRegister);
    showStoredRegister(Combo3, e.cessRegister);
    TxtWithExeRate->setText(invoiceNumberText(e.withExciseRate));
    Text1->setText(e.invoiceTime);
    AtPayperiod->setText(invoiceNumberText(e.payDays));
    int boxes = 0;
    for (const auto& l : lines_) {
        boxes += l.boxes.size();
    }
    txtBx->setText(QString::number(boxes));
    txtCps->setText(QString::number(e.totalSpools()));
    txtNt->setText(invoiceNumberText(e.totalNet()));
    loading_ = false;
    computeInvoice();
    entryMode_ = QStringLiteral("Edit");
    reopenedLine_ = -1;
    recordSeries_ = e.recordSeries;
    CmdNxt->setEnabled(false);
    cmdSave->setEnabled(true);
    CmdDELETE->setEnabled(true);
    leaves_->filledByScreen();
}

// ---------------------------------------------------------------- print frame

void Frm204Challan::printKindChosen(int kind)
{
    for (int i : {1, 0, 2, 3}) {
        setBold(Oprint[i], false);
    }
    setBold(Oprint[kind], true);
    globals().PaperHeightInches = kind == 2 ? 8 : 6;
}

void Frm204Challan::cmdprint_Click()
{
    // The challans printed are of the series as its leave takes it; the
    // series the screen proposed for a new challan is printed as it stands.
    if (atxtChalSr->Text() != proposedSeries_ && !leaves_->commitPending({atxtChalSr})) {
        return;
    }
    statusLbl->setCaption(QString());
    const PrintRun& run = printRun();
    if (!run) {
        MsgBox(viewer::nothingToPrintText(QStringLiteral("Challan printing is not part of this program")), Title,
               MsgIcon::Exclamation);
        return;
    }
    PrintRequest r;
    r.series = atxtChalSr->Text();
    r.fromText = Txt1->text();
    r.toText = Txt2->text();
    for (int i = 0; i < 4; ++i) {
        if (Oprint[i]->isChecked()) {
            r.kind = static_cast<PrintKind>(i);
        }
        if (Opprint[i]->isChecked()) {
            r.consignee = i;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (Option1[i]->isChecked()) {
            r.challanFormat = i;
        }
    }
    r.hideHeader = ChHideHeder->isChecked();
    r.deliveryBlock = Check2->isChecked();
    r.direct = ChprintD->isChecked();
    if (const auto status = act(Title, [&] { return run(r); })) {
        statusLbl->setCaption(*status);
    }
}

} // namespace mb::challan
