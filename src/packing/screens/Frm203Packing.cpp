// The packing screen: its controls, its start-up, the rights test of each
// activation, a new slip, the header fields and the lot frame. The grid is
// in Frm203PackingGrid.cpp, the search, delete and print frames in
// Frm203PackingFrames.cpp.

#include "packing/screens/Frm203Packing.h"
#include "packing/screens/PackingControls.h"

#include "common/Checks.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Activation.h"
#include "common/screens/Action.h"
#include "common/screens/Arrivals.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/FillCombo.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "masters/production/Grades.h"
#include "packing/BoxNumbers.h"
#include "packing/BoxRanges.h"
#include "packing/PackingSettings.h"
#include "packing/Weights.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"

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
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::packing {

using namespace controls;

namespace {

// Messages of this screen carry the program's title.
const QString Title;

} // namespace

Frm203Packing::Frm203Packing(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm203Packing"));
    setWindowTitle(QStringLiteral("Packing..."));
    setProperty("FixedBorder", true);

    lbpur = new QLabel(QStringLiteral("Packing Slip Entry"), this);
    lbpur->setObjectName(QStringLiteral("lbpur"));
    lbpur->setAlignment(Qt::AlignCenter);
    QFont heading = lbpur->font();
    heading.setPointSize(heading.pointSize() + 4);
    heading.setBold(true);
    lbpur->setFont(heading);

    buildHeader();
    buildGrid();
    buildFooter();
    buildLotFrame();
    buildSearchFrame();
    buildDeleteFrame();
    buildPrintFrame();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(lbpur);
    layout->addWidget(framMst);
    auto* series = new QHBoxLayout;
    series->addWidget(label("Series :", this));
    series->addWidget(txtBxSr);
    series->addStretch(1);
    layout->addLayout(series);
    layout->addWidget(MSF, 1);
    auto* totals = new QHBoxLayout;
    totals->addWidget(label("Total Cops", this));
    totals->addWidget(txtToCop);
    totals->addWidget(label("Total Net Wt.", this));
    totals->addWidget(TxtToAmt);
    totals->addWidget(label("Plastic :", this));
    totals->addWidget(TxPtk);
    totals->addWidget(label("Paper", this));
    totals->addWidget(TxPep);
    layout->addLayout(totals);
    auto* print = new QHBoxLayout;
    print->addWidget(op2);
    print->addWidget(op1);
    print->addSpacing(12);
    for (QRadioButton* o : Op4) {
        print->addWidget(o);
    }
    print->addSpacing(12);
    print->addWidget(ChPApi);
    print->addStretch(1);
    layout->addLayout(print);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdNewCredit, CmdSaveCredit, CmdSearch, CmdDELETE, JeweledButton1, CmdExit}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(600, 640);

    // Tab order of the header, then the series and the grid. The lot frame
    // opens beside the lot for a lot not in the master: while it is shown,
    // Tab goes from the lot into it.
    setTabOrderOf({ATentype, DT1, ComPro, AtxtLotno, Atextlot, Atextden, Atextqual, cmdSave, cmdClose, ComPtype, Combo2,
                   TxtSz, Text3, Optube[0], Optube[1], Atext1, Atext2, Atext3, Atext4, txtBxSr, MSF});

    connectHeader();
    connectGrid();
    connectFrames();

    // Start-up: the production type's code, the set-up of every screen,
    // today's date, the lots of the lot master, a new slip, the remembered
    // settings and the label headings of slip.txt.
    productionTag_ = QStringLiteral("R");
    SetupForm(this);
    // The dates a box can be packed on, as its save takes them.
    DT1->setDateRange(earliestPackingDate(), latestPackingDate());
    onActivation(this, [this] { activated(); });
    DT1->setDate(QDate::currentDate());
    AtxtLotno->setListRows([] { return production::lotChoices(data::companyDb()); });
    CmdNewCredit_Click();
    loadSettings();
    EnterToTab::install(this);
}

void Frm203Packing::buildHeader()
{
    framMst = new QGroupBox(this);
    framMst->setObjectName(QStringLiteral("framMst"));

    ATentype = textField("ATentype", 2, framMst);
    comboEntTyp = new QComboBox(framMst);
    comboEntTyp->setObjectName(QStringLiteral("comboEntTyp"));
    comboEntTyp->setEditable(true);
    comboEntTyp->addItems({QStringLiteral("Manual"), QStringLiteral("OnLine")});
    comboEntTyp->setCurrentText(QStringLiteral("Manual"));
    comboEntTyp->hide();
    DT1 = new QDateEdit(framMst);
    DT1->setObjectName(QStringLiteral("DT1"));
    ComPro = new QComboBox(framMst);
    ComPro->setObjectName(QStringLiteral("ComPro"));
    ComPro->addItems(productionTypes());
    AtxtLotno = textField("AtxtLotno", production::LotWidth, framMst);
    Text1 = lineField("Text1", 12, framMst);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text2 = lineField("Text2", 25, framMst);
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);
    // A lot master's quality shows whole.
    holdWhole(Text2, QString(production::QualityWidth, QLatin1Char('X')));
    ComPtype = new QComboBox(framMst);
    ComPtype->setObjectName(QStringLiteral("ComPtype"));
    ComPtype->setMinimumWidth(90);
    Combo2 = new QComboBox(framMst);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->addItems(machines());
    Combo2->setCurrentText(QStringLiteral("M/C-1"));
    TxtSz = lineField("TxtSz", TwistWidth, framMst);
    TxtSz->setMaximumWidth(40);
    installKeyFilter(TxtSz, KeyFilterKind::UpperCase);
    Text3 = lineField("Text3", 0, framMst);
    Text3->setAlignment(Qt::AlignRight);
    Text3->setMaximumWidth(90);
    installKeyFilter(Text3, KeyFilterKind::Decimal, 3);
    // The heaviest tube a box is saved with, as the box shows it once left.
    holdWhole(Text3, tubeWeightText(QString::number(LargestFigure, 'f', 0)));
    auto* tube = new QGroupBox(QStringLiteral("Type of Tube"), framMst);
    tube->setObjectName(QStringLiteral("Frame4"));
    Optube[0] = new QRadioButton(QStringLiteral("Plastic"), tube);
    Optube[1] = new QRadioButton(QStringLiteral("Paper"), tube);
    for (int i = 0; i < 2; ++i) {
        Optube[i]->setObjectName(QStringLiteral("Optube%1").arg(i));
    }
    auto* tubeLayout = new QHBoxLayout(tube);
    tubeLayout->setContentsMargins(6, 2, 6, 2);
    tubeLayout->addWidget(Optube[0]);
    tubeLayout->addWidget(Optube[1]);
    Atext1 = textField("Atext1", SlipNameWidth, framMst);
    Atext2 = textField("Atext2", SlipNameWidth, framMst);
    Atext3 = textField("Atext3", SlipNameWidth, framMst);
    Atext4 = textField("Atext4", SlipNameWidth, framMst);
    Atext1->setListRows([] { return storedNames(data::companyDb(), NameField::PreparedBy); });
    Atext2->setListRows([] { return storedNames(data::companyDb(), NameField::WeighedBy); });
    Atext3->setListRows([] { return storedNames(data::companyDb(), NameField::CheckedBy); });
    Atext4->setListRows([] { return storedNames(data::companyDb(), NameField::TubeColour); });

    auto* g = new QGridLayout(framMst);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(3);
    g->addWidget(label("Entry Type :", framMst), 0, 0);
    g->addWidget(ATentype, 0, 1);
    g->addWidget(label("Entry Date :", framMst), 0, 2);
    g->addWidget(DT1, 0, 3);
    g->addWidget(label("Prod. Type :", framMst), 0, 4);
    g->addWidget(ComPro, 0, 5);
    g->addWidget(label("Lot No. :", framMst), 1, 0);
    g->addWidget(AtxtLotno, 1, 1);
    g->addWidget(label("Denier :", framMst), 1, 2);
    g->addWidget(Text1, 1, 3);
    g->addWidget(label("Quality :", framMst), 1, 4);
    g->addWidget(Text2, 1, 5);
    g->addWidget(label("Grade :", framMst), 2, 0);
    g->addWidget(ComPtype, 2, 1);
    g->addWidget(label("Machine No.:", framMst), 2, 2);
    g->addWidget(Combo2, 2, 3);
    g->addWidget(label("S/Z Type :", framMst), 2, 4);
    g->addWidget(TxtSz, 2, 5);
    g->addWidget(label("Tube Wt.:", framMst), 3, 0);
    g->addWidget(Text3, 3, 1);
    g->addWidget(tube, 3, 2, 1, 4);
    auto* names = new QGridLayout;
    names->addWidget(label("Prepared By", framMst), 0, 0);
    names->addWidget(label("Weight By", framMst), 0, 1);
    names->addWidget(label("Checked By", framMst), 0, 2);
    names->addWidget(label("P.Color", framMst), 0, 3);
    names->addWidget(Atext1, 1, 0);
    names->addWidget(Atext2, 1, 1);
    names->addWidget(Atext3, 1, 2);
    names->addWidget(Atext4, 1, 3);
    g->addLayout(names, 4, 0, 1, 6);
}

void Frm203Packing::buildFooter()
{
    for (QLineEdit** total : {&txtToCop, &TxtToAmt, &TxPtk, &TxPep}) {
        *total = new QLineEdit(this);
        (*total)->setReadOnly(true);
        (*total)->setAlignment(Qt::AlignRight);
        (*total)->setFocusPolicy(Qt::NoFocus);
        (*total)->setMaximumWidth(90);
    }
    txtToCop->setObjectName(QStringLiteral("txtToCop"));
    TxtToAmt->setObjectName(QStringLiteral("TxtToAmt"));
    TxPtk->setObjectName(QStringLiteral("TxPtk"));
    TxPep->setObjectName(QStringLiteral("TxPep"));

    op2 = new QRadioButton(QStringLiteral("Only Save"), this);
    op2->setObjectName(QStringLiteral("op2"));
    op1 = new QRadioButton(QStringLiteral("Save and Print"), this);
    op1->setObjectName(QStringLiteral("op1"));
    auto* saveGroup = new QButtonGroup(this);
    saveGroup->addButton(op2);
    saveGroup->addButton(op1);
    op2->setChecked(true);
    setBold(op2, true);
    auto* layoutGroup = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        Op4[i] = new QRadioButton(QString::number(i + 1), this);
        Op4[i]->setObjectName(QStringLiteral("Op4_%1").arg(i));
        if (i >= 2) {
            Op4[i]->setToolTip(QStringLiteral("Barcode"));
        }
        layoutGroup->addButton(Op4[i], i);
    }
    ChPApi = new QCheckBox(QStringLiteral("Print API"), this);
    ChPApi->setObjectName(QStringLiteral("ChPApi"));

    CmdNewCredit = button("CmdNewCredit", "&N E W", this);
    CmdSaveCredit = button("CmdSaveCredit", "&S A V E", this);
    CmdSaveCredit->setEnabled(false); // boxes are saved from the grid
    CmdSearch = button("CmdSearch", "SEA&RCH", this);
    CmdDELETE = button("CmdDELETE", "&DELETE", this);
    JeweledButton1 = button("JeweledButton1", "&PRINT", this);
    CmdExit = button("CmdExit", "E &X I T", this);
}

void Frm203Packing::buildLotFrame()
{
    framlotmst = overlay("framlotmst", "Lot Master", this);
    // The frame saves through the lot master's service: its boxes take what
    // the lot master's take, so a lot it loads shows whole.
    Atextlot = textField("Atextlot", production::LotWidth, framlotmst);
    Atextden = textField("Atextden", production::DenierWidth, framlotmst);
    Atextqual = textField("Atextqual", production::QualityWidth, framlotmst);
    cmdSave = button("cmdSave", "Sa&ve", framlotmst);
    cmdClose = button("cmdClose", "&Close", framlotmst);
    auto* g = new QGridLayout(framlotmst);
    g->addWidget(label("Lot No. ", framlotmst), 0, 0);
    g->addWidget(Atextlot, 0, 1);
    g->addWidget(label("Denier :", framlotmst), 1, 0);
    g->addWidget(Atextden, 1, 1);
    g->addWidget(label("Quality :", framlotmst), 2, 0);
    g->addWidget(Atextqual, 2, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(cmdSave);
    b->addWidget(cmdClose);
    g->addLayout(b, 3, 0, 1, 2);
    framlotmst->setGeometry(twipsToPixels(2400), twipsToPixels(750), 280, 170);
}

void Frm203Packing::connectHeader()
{
    ATentype->textBox()->installEventFilter(this);
    connect(ATentype, &Atext::KeyPress, this, &Frm203Packing::ATentype_KeyPress);
    connect(ATentype, &Atext::Change, this, [this] {
        comboEntTyp->setCurrentText(ATentype->Text());
    });
    // The production type is chosen from the list, never typed; Enter moves on.
    chooseFromListOnly(ComPro);
    ComPro->installEventFilter(this);
    // What the lot and the tube weight fill is filled however they are
    // left; the series proposes its next box number likewise.
    leaves_ = new LeaveActions(this);
    leaves_->add(AtxtLotno, [this] { return lookUpHeaderLot(); });
    leaves_->add(Text3, [this] { return tubeWeightEnter(); });
    connect(AtxtLotno, &Atext::KeyPress, this, [this](int& key) {
        ConvertKeyCase(AtxtLotno->Text(), key, UpperCase, caseTags_[0]);
        if (key == keys::Enter) {
            // The lot is needed: the focus stays on an empty one. The
            // look-up takes the caret on itself.
            key = 0;
            if (!AtxtLotno->Text().trimmed().isEmpty()) {
                leaves_->enter(AtxtLotno);
            }
        }
    });
    ComPtype->installEventFilter(this);
    // What the entry type and the grade do as the clerk comes to them; the
    // caret given back by a message box, the menu or another screen does
    // neither.
    arrivals_ = new Arrivals(this);
    arrivals_->add(ATentype, [this] {
        // The entry type brings the remembered tube weight (on the screen's
        // first arrival too). Run once the focus change is over: the "PAPER
        // TUBE" message asked in its middle took the focus away before the
        // box had it whole, and the box went on looking focused after the
        // clerk had moved on.
        QTimer::singleShot(0, this, [this] {
            if (!closing_) {
                ATentype_GotFocus();
            }
        });
    });
    // A grade added in the grade master meanwhile is offered.
    arrivals_->add(ComPtype, [this] { fillGrades(true); });
    Combo2->installEventFilter(this);
    TxtSz->installEventFilter(this);
    Text3->installEventFilter(this);
    connect(Text3, &QLineEdit::textChanged, this, &Frm203Packing::Text3_Change);
    for (int i = 0; i < 2; ++i) {
        connect(Optube[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                tubeOptionChosen(i);
            }
        });
    }
    int tag = 1;
    for (Atext* name : {Atext1, Atext2, Atext3, Atext4}) {
        connect(name, &Atext::KeyPress, this, [this, name, tag](int& key) {
            ConvertKeyCase(name->Text(), key, UpperCase, caseTags_[tag]);
        });
        ++tag;
    }
    connect(op1, &QRadioButton::toggled, this, &Frm203Packing::printOptionChosen);
    for (int i = 0; i < 6; ++i) {
        connect(Op4[i], &QRadioButton::clicked, this, [i] { rememberLabelLayout(i); });
    }

    // The frame's lot is looked up whole however it is left, and before
    // its save; each change of its text (a key, a paste, a lot taken from
    // its list) looks it up at once, so that its boxes show the lot typed.
    leaves_->add(Atextlot, [this] { return lookUpFrameLot(); });
    connect(Atextlot, &Atext::KeyPress, this, &Frm203Packing::Atextlot_KeyPress);
    connect(Atextlot, &Atext::Change, this, [this] {
        if (!Atextlot->Text().trimmed().isEmpty()) {
            leaves_->enter(Atextlot);
        }
    });
    connect(Atextqual, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter) {
            key = 0;
            cmdSave_Click();
        }
    });
    connect(cmdSave, &QPushButton::clicked, this, &Frm203Packing::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &Frm203Packing::cmdClose_Click);

    connect(CmdNewCredit, &QPushButton::clicked, this, &Frm203Packing::CmdNewCredit_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm203Packing::CmdExit_Click);
    keepEnterOff({CmdNewCredit, CmdDELETE, CmdExit}, CmdSaveCredit);
}

void Frm203Packing::loadSettings()
{
    const PackingSettings s = readPackingSettings();
    tubeTag_ = s.tubeWeight;
    Op4[s.labelLayout]->setChecked(true);
    tearIn_ = s.tearIn;
    tearOut_ = s.tearOut;
    if (const auto headings = readSlipHeadings(globals().DataFolder)) {
        globals().SlipHeader1 = headings->line1;
        globals().SlipHeader2 = headings->line2;
    }
}

void Frm203Packing::placeBeforeShow()
{
    // Placed before it is first drawn, and so before the tube type's
    // message of its opening: it opens where it belongs, not at the top
    // left of the area and then moved.
    placed_ = true;
    CenterForm(this);
}

void Frm203Packing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        if (!placed_) {
            placeBeforeShow();
        }
        QTimer::singleShot(0, this, [this] { ATentype->setFocus(Qt::OtherFocusReason); });
    }
}

void Frm203Packing::activated()
{
    if (closing_) {
        return;
    }
    const auto right = signin::findModuleRight(globals().RightsArray, PackingModule);
    if (right) {
        editRight_ = *right;
        return;
    }
    closing_ = true;
    MsgBox(QStringLiteral(" You Are Not Authorised To Access This Modul "), QStringLiteral("Access Denied"),
           MsgIcon::Critical);
    QTimer::singleShot(0, this, [this] { signin::closeScreen(this); });
}

void Frm203Packing::CmdNewCredit_Click()
{
    keyboardAdvance_ = false;
    nextSerial_ = 1;
    framlotmst->hide();
    framMst->setEnabled(true);
    AtxtLotno->setText({});
    Text1->clear();
    Text2->clear();
    Text3->setText(QStringLiteral("0"));
    for (QLineEdit* total : {txtToCop, TxtToAmt, TxPtk, TxPep}) {
        total->setText(QStringLiteral("0"));
    }
    clearGrid();
    fillGrades(false);
    if (const auto p = act(Title, [this] { return counterProposal(data::companyDb(), txtBxSr->text()); })) {
        proposeInEntryRow(*p);
    }
    moveTo(0, BoxNoCol);
    CmdSaveCredit->setEnabled(false);
    leaves_->filledByScreen();
    if (isVisible()) {
        ATentype->setFocus(Qt::OtherFocusReason);
    }
}

void Frm203Packing::CmdExit_Click()
{
    closing_ = true;
    signin::closeScreen(this);
}

SlipHeader Frm203Packing::header() const
{
    SlipHeader h;
    h.series = txtBxSr->text();
    h.entryType = comboEntTyp->currentText();
    h.date = DT1->date();
    h.productionType = productionTag_;
    h.lot = AtxtLotno->Text();
    h.denier = Text1->text();
    h.quality = Text2->text();
    h.grade = ComPtype->currentText();
    h.machine = Combo2->currentText();
    h.twist = TxtSz->text();
    h.tubeWeight = Text3->text();
    h.plasticTube = Optube[0]->isChecked();
    h.preparedBy = Atext1->Text();
    h.weighedBy = Atext2->Text();
    h.checkedBy = Atext3->Text();
    h.tubeColour = Atext4->Text();
    return h;
}

bool Frm203Packing::eventFilter(QObject* watched, QEvent* event)
{
    if (closing_) {
        return QWidget::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (watched == ATentype->textBox()) {
        if (leavesField(event, ATentype) && ATentype->Text().isEmpty()) {
            // An entry type left empty is stored as one blank.
            ATentype->setText(QStringLiteral(" "));
        }
    } else if (watched == ComPro) {
        if (type == QEvent::FocusOut) {
            if (const auto code = productionTypeCode(ComPro->currentText())) {
                productionTag_ = *code;
            }
        }
    } else if (watched == ComPtype) {
        if (isEnter(event)) {
            // The box leaves the key unused: Enter then moves on by the
            // screen's walk (EnterToTab), which keeps it off New and Exit.
            gradeEnter();
        }
    } else if (watched == Combo2) {
        // The machine box's completion keeps Enter: it is handed to the
        // screen's walk.
        if (isEnter(event)) {
            passEnterOn(this);
            return true;
        }
    } else if (watched == TxtSz) {
        if (isEnter(event)) {
            Text3->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (watched == Text3) {
        if (isEnter(event)) {
            // The key then moves on by the screen's walk.
            leaves_->enter(Text3);
        }
    }
    return gridEventFilter(watched, event) || QWidget::eventFilter(watched, event);
}

void Frm203Packing::ATentype_GotFocus()
{
    Text3->setText(tubeTag_);
    setTubeType(isPlasticTube(tubeTag_));
    leaves_->filledByScreen(Text3);
}

void Frm203Packing::ATentype_KeyPress(int& keyAscii)
{
    ConvertKeyCase(ATentype->Text(), keyAscii, UpperCase, caseTags_[5]);
    if (keyAscii == keys::Enter) {
        keyAscii = 0;
        Text3->setText(tubeTag_);
        DT1->setFocus(Qt::TabFocusReason);
    }
}

void Frm203Packing::setTubeType(bool plastic)
{
    Optube[plastic ? 0 : 1]->setChecked(true);
}

void Frm203Packing::tubeOptionChosen(int index)
{
    // The chosen tube type in bold on red, so that paper tubes are seen.
    for (int i = 0; i < 2; ++i) {
        setBold(Optube[i], i == index);
        const QColor back = toQColor(i == index ? ColorValue(0x000000FF) : color::ButtonFace);
        Optube[i]->setStyleSheet(QStringLiteral("QRadioButton { background-color: %1; }").arg(back.name()));
    }
    if (index == 1) {
        MsgBox(QStringLiteral("                 PAPER TUBE                      "), Title, MsgIcon::Critical);
    }
}

bool Frm203Packing::tubeWeightEnter()
{
    const QString shown = tubeWeightText(Text3->text());
    Text3->setText(shown);
    setTubeType(isPlasticTube(shown));
    // The weight typed becomes the starting weight of the next opening;
    // this opening keeps starting from the weight it loaded.
    rememberTubeWeight(shown, tubeTag_);
    return true;
}

void Frm203Packing::Text3_Change()
{
    recomputeEntryRow();
}

void Frm203Packing::printOptionChosen()
{
    setBold(op1, op1->isChecked());
    setBold(op2, op2->isChecked());
}

bool Frm203Packing::lookUpHeaderLot()
{
    const QString lot = AtxtLotno->Text();
    const auto found = act(Title, [&] { return production::findLot(data::companyDb(), lot); });
    if (!found) {
        return false; // a failure (told) ends the look-up; what is shown stays
    }
    if (*found) {
        Text1->setText((*found)->denno);
        Text2->setText((*found)->qual);
        // Shift+Tab goes back past the lot: only a step forward skips the
        // denier and quality it fills, on to the grade.
        if (!leaves_->leftBackwards()) {
            ComPtype->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    showLotFrame(lot);
    return true;
}

void Frm203Packing::fillGrades(bool keepChoice)
{
    const auto grades = act(Title, [] { return production::gradeChoices(data::companyDb()); });
    if (!grades) {
        return;
    }
    const QString chosen = ComPtype->currentText();
    FillCombo(ComPtype, *grades);
    const int kept = keepChoice ? ComPtype->findText(chosen) : -1;
    ComPtype->setCurrentIndex(kept >= 0 ? kept : grades->isEmpty() ? -1 : 0);
}

void Frm203Packing::gradeEnter()
{
    const QString grade = ComPtype->currentText();
    const auto found = act(Title, [&] { return production::loadGrade(data::companyDb(), grade); });
    if (!found || *found) {
        return;
    }
    if (MsgBox(QStringLiteral("Are You Sure You Want to Add New Grade"), Title, MsgIcon::Critical, MsgButtons::YesNo,
               Answer::No) != Answer::Yes) {
        ComPtype->setCurrentIndex(-1);
        return;
    }
    act(Title, [&] {
        return production::addGrade(data::companyDb(), {grade, QStringLiteral("Grade")}, globals().RightsArray,
                                    PackingModule);
    });
}

void Frm203Packing::showLotFrame(const QString& lot)
{
    Atextlot->setListRows([] { return production::lotChoices(data::companyDb()); });
    Atextden->setListRows([] { return production::lotDeniers(data::companyDb()); });
    Atextqual->setListRows([] { return production::lotQualities(data::companyDb()); });
    framlotmst->show();
    framlotmst->raise();
    // The frame opens for a lot the header did not find: its mode is found
    // by looking the lot up, not left from an earlier lot. A new text is
    // looked up as it changes; the text the frame held, afresh.
    const bool held = Atextlot->Text() == lot;
    Atextlot->setText(lot);
    if (held) {
        leaves_->enter(Atextlot);
    }
    Atextlot->setFocus(Qt::OtherFocusReason);
}

void Frm203Packing::Atextlot_KeyPress(int& keyAscii)
{
    ConvertKeyCase(Atextlot->Text(), keyAscii, UpperCase, caseTags_[6]);
    if (Atextlot->Text().trimmed().isEmpty()) {
        Atextlot->setFocus();
        if (keyAscii == keys::Enter) {
            keyAscii = 0;
        }
        return;
    }
    // A typed key is looked up with the text it makes, as that changes;
    // Enter looks the lot up again, as it now stands.
    if (keyAscii == keys::Enter && !leaves_->enter(Atextlot)) {
        keyAscii = 0;
    }
}

bool Frm203Packing::lookUpFrameLot()
{
    const QString lot = Atextlot->Text();
    if (lot.trimmed().isEmpty()) {
        return false;
    }
    const auto found = act(Title, [&] { return production::loadLot(data::companyDb(), lot); });
    if (!found) {
        return false; // told; the boxes are not this lot's, and a save waits for its look-up
    }
    frameLot_ = *found;
    if (frameLot_) {
        Atextden->setText(frameLot_->lot.denno);
        Atextqual->setText(frameLot_->lot.qual);
        lotMode_ = QStringLiteral("Edit");
    } else {
        Atextden->setText({});
        Atextqual->setText({});
        lotMode_ = QStringLiteral("Add");
    }
    return true;
}

void Frm203Packing::cmdSave_Click()
{
    const QString lot = Atextlot->Text();
    if (lot.trimmed().isEmpty()) {
        Atextlot->setFocus();
        return;
    }
    // The boxes show the lot typed before the question, so the lot is saved
    // with what the clerk saw for it: a lot whose look-up has not passed is
    // looked up first (a look-up that fails saves nothing).
    if (!leaves_->commitPending({Atextlot})) {
        return;
    }
    if (MsgBox(QStringLiteral("Save ? "), Title, MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes) {
        return;
    }
    const production::Lot typed{lot, Atextden->Text(), Atextqual->Text()};
    std::optional<data::RowSnapshot> loaded;
    if (frameLot_) {
        loaded = frameLot_->snapshot;
    }
    const Outcome o = act(Title, [&] { return production::saveLot(data::companyDb(), typed, loaded); });
    if (o.kind == Outcome::Kind::ChangedByOther) {
        leaves_->enter(Atextlot);
        return;
    }
    if (!o.ok()) {
        return;
    }
    // The header shows the lot as the save stored it, its denier and
    // quality without the blanks typed around them.
    const auto saved = act(Title, [&] { return production::findLot(data::companyDb(), lot); });
    const production::Lot shown = saved && *saved ? **saved : typed;
    frameLot_.reset();
    AtxtLotno->setText(shown.lot);
    Text1->setText(shown.denno);
    Text2->setText(shown.qual);
    leaves_->filledByScreen(AtxtLotno);
    framlotmst->hide();
    ComPtype->setFocus(Qt::OtherFocusReason);
}

void Frm203Packing::cmdClose_Click()
{
    framlotmst->hide();
    AtxtLotno->setFocus(Qt::OtherFocusReason);
}

} // namespace mb::packing
