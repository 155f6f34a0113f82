/*
 * Collects the options of the receipt/payment books report and hands them to showBooks, then opens
 * the saved file in the report viewer. The constructor builds the controls and their first state,
 * and loadSteps resets the names, the period, the page layout and the order. The click handlers
 * keep dependent controls in step: the group and ledger boxes exclude each other, at most one
 * account class stays ticked, and each kind of report enables only its own extra boxes. An
 * optional pick list of ledgers sends only its ticked rows, and only while it is shown. options()
 * reads every control into one BookOptions, which JOk_Click uses while the screen is busy.
 */
#include "reports/books/screens/Frm407RptPay.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/ScreenBusy.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "reports/books/BookLists.h"
#include "reports/books/BookReport.h"
#include "reports/books/screens/ProgressStrip.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/screens/ShowReport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>

namespace mb::books {

namespace {

const QString Title = QStringLiteral("Receipt / Payment Report");

// Every data call on this screen goes through this company connection, including the clearBooks
// run on exit.
QSqlDatabase company()
{
    return data::companyDb();
}

// Bold is how the screen marks a chosen option, and clearSelectionOptions reads it back as state,
// so handlers set it by hand as well as through boldWhenChecked.
void setBold(QAbstractButton* b, bool bold)
{
    QFont f = b->font();
    f.setBold(bold);
    b->setFont(f);
}

// The screen (and its window in the main window) as wide as its controls:
// with the pick list open it takes the list in beside them.
void fitToContents(QWidget* screen)
{
    // The screen is resized first so that the main-window frame around it then takes the screen's
    // new size.
    screen->adjustSize();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        sub->adjustSize();
    }
}

// Only the order, direction and layout buttons follow their tick this way; the kind, class and
// pick buttons are made bold by their own handlers.
void boldWhenChecked(QAbstractButton* b)
{
    QObject::connect(b, &QAbstractButton::toggled, b, [b](bool on) { setBold(b, on); });
}

} // namespace

Frm407RptPay::Frm407RptPay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm407RptPay"));
    setWindowTitle(Title);
    setProperty("FixedBorder", true);
    setStyleSheet(QStringLiteral("QWidget#Frm407RptPay { background: #E0E0E0; }"));

    SpLebal1 = new SpLebal(this);
    SpLebal1->setCaption(Title);
    SpLebal1->setCaptionStyle(SpLebal::CenteredSingleLine);
    SpLebal1->setMinimumHeight(30);
    QFont headingFont = SpLebal1->font();
    headingFont.setPointSize(12);
    headingFont.setBold(true);
    SpLebal1->setFont(headingFont);

    // Accounts.
    chkGroup = new QCheckBox(QStringLiteral("Group Name >>"), this);
    AtGroup = new Atext(this);
    AtGroup->setObjectName(QStringLiteral("AtGroup"));
    ChLegName = new QCheckBox(QStringLiteral("Ledger Name >>"), this);
    AtParty = new Atext(this);
    AtParty->setObjectName(QStringLiteral("AtParty"));
    for (Atext* box : {AtGroup, AtParty}) {
        box->setMaxLength(50);
        // Typed keys go through ConvertKeyCase with UpperCase; Enter (13) moves focus to Show and
        // is zeroed so the box does nothing more with it.
        connect(box, &Atext::KeyPress, this, [this](int& key) {
            int tag = 0;
            ConvertKeyCase({}, key, UpperCase, tag);
            if (key == 13) {
                JOk->setFocus();
                key = 0;
            }
        });
    }
    AtGroup->setListRows([this] {
        // k is the first ticked class: 0 BL, 1 PL, 2 TR, or -1 when none is ticked. With -1 the
        // call gets false and std::max turns the class into 0 (BL). For example, only PL ticked
        // gives k = 1, true and PL.
        const int k = OPBPT[0]->isChecked() ? 0 : OPBPT[1]->isChecked() ? 1 : OPBPT[2]->isChecked() ? 2 : -1;
        return bookGroupNames(company(), k >= 0, static_cast<BookClass>(std::max(k, 0)));
    });
    AtParty->setListRows([this] {
        const int k = OPBPT[0]->isChecked() ? 0 : OPBPT[1]->isChecked() ? 1 : OPBPT[2]->isChecked() ? 2 : -1;
        return bookLedgerNames(company(), k >= 0, static_cast<BookClass>(std::max(k, 0)));
    });
    connect(chkGroup, &QCheckBox::clicked, this, &Frm407RptPay::chkGroupClicked);
    connect(ChLegName, &QCheckBox::clicked, this, &Frm407RptPay::ChLegNameClicked);

    FmAcc = new QGroupBox(this);
    auto* classes = new QHBoxLayout(FmAcc);
    // The three class boxes are plain check boxes; classClicked is what keeps at most one of them
    // ticked.
    const char* const classCaptions[3] = {"BL", "PL", "TR"};
    for (int k = 0; k < 3; ++k) {
        OPBPT[k] = new QCheckBox(QString::fromLatin1(classCaptions[k]), FmAcc);
        classes->addWidget(OPBPT[k]);
        connect(OPBPT[k], &QCheckBox::clicked, this, [this, k] { classClicked(k); });
    }

    FrameOrder = new QGroupBox(QStringLiteral("Order By"), this);
    auto* orders = new QGridLayout(FrameOrder);
    const char* const orderCaptions[5] = {"Date", "Cheque No", "Voucher No.", "Party", "Amount"};
    // The button group makes the five orders exclusive. The grid puts button k in row k % 3 and
    // column k / 3, so Date, Cheque No and Voucher No fill column 0, Party and Amount fill column
    // 1, and the direction buttons go in column 2.
    auto* orderGroup = new QButtonGroup(this);
    for (int k = 0; k < 5; ++k) {
        OpCh[k] = new QRadioButton(QString::fromLatin1(orderCaptions[k]), FrameOrder);
        orderGroup->addButton(OpCh[k]);
        boldWhenChecked(OpCh[k]);
        orders->addWidget(OpCh[k], k % 3, k / 3);
    }
    // A-Z and Z-A get their own group so that choosing a direction does not clear the chosen
    // order.
    auto* directionGroup = new QButtonGroup(this);
    OP1[0] = new QRadioButton(QStringLiteral("A-Z"), FrameOrder);
    OP1[1] = new QRadioButton(QStringLiteral("Z-A"), FrameOrder);
    for (QRadioButton* b : OP1) {
        directionGroup->addButton(b);
        boldWhenChecked(b);
    }
    orders->addWidget(OP1[0], 0, 2);
    orders->addWidget(OP1[1], 1, 2);

    auto* movements = new QGroupBox(this);
    auto* movementGrid = new QGridLayout(movements);
    ChPurItm = new QCheckBox(QStringLiteral("Payment"), movements);
    ChSalItm = new QCheckBox(QStringLiteral("Receipt"), movements);
    ChSale = new QCheckBox(QStringLiteral("Sale A/c"), movements);
    ChPur = new QCheckBox(QStringLiteral("Purchase A/c"), movements);
    const char* const columnCaptions[4] = {"Type", "Closing Bal.", "Sr. No", "Vouchar No"};
    for (int k = 0; k < 4; ++k) {
        Chk[k] = new QCheckBox(QString::fromLatin1(columnCaptions[k]), movements);
    }
    deschk = new QCheckBox(QStringLiteral("Description"), movements);
    ChNotz = new QCheckBox(QStringLiteral("Not Zero"), movements);
    ChTrnonly = new QCheckBox(QStringLiteral("Trn Only"), movements);
    Chcont = new QCheckBox(QStringLiteral("Cont.."), movements);
    // Twelve boxes in four rows: box i goes in row i % 4 and column i / 4, so the movement kinds
    // fill column 0, the four column options column 1, and Description to Cont.. column 2.
    const QList<QCheckBox*> grid = {ChPurItm, ChSalItm, ChSale, ChPur, Chk[0], Chk[1], Chk[2], Chk[3],
                                    deschk,   ChNotz,   ChTrnonly, Chcont};
    for (int i = 0; i < grid.size(); ++i) {
        movementGrid->addWidget(grid.at(i), i % 4, i / 4);
    }

    FrameTypeofReport = new QGroupBox(this);
    auto* kinds = new QGridLayout(FrameTypeofReport);
    OpDetail = new QRadioButton(QStringLiteral("Detail"), FrameTypeofReport);
    OpBankClear = new QRadioButton(QStringLiteral("Bank Statment"), FrameTypeofReport);
    OpBooks = new QRadioButton(QStringLiteral("Books"), FrameTypeofReport);
    OpSummary = new QRadioButton(QStringLiteral("Summary"), FrameTypeofReport);
    Opincomeexp = new QRadioButton(QStringLiteral("Inc-Exp"), FrameTypeofReport);
    OpRecon = new QRadioButton(QStringLiteral("Bank Reconsilation"), FrameTypeofReport);
    OpSummaryDet = new QRadioButton(QStringLiteral("Detail Summary"), FrameTypeofReport);
    ChDetailSammry = new QCheckBox(QStringLiteral("Sum Party"), FrameTypeofReport);
    Addchk = new QCheckBox(QStringLiteral("Add"), FrameTypeofReport);
    Chkmob = new QCheckBox(QStringLiteral("Mob"), FrameTypeofReport);
    Chincomeexep = new QCheckBox(QStringLiteral("Detail"), FrameTypeofReport);
    Chday = new QCheckBox(QStringLiteral("DayBook"), FrameTypeofReport);
    // Kind i goes in row i % 4 and column (i / 4) * 2, which leaves columns 1 and 3 for the
    // dependent boxes. For example, Books (i = 2) sits at row 2, column 0, with DayBook beside it.
    // The lambda captures the button so reportKindClicked knows which kind was clicked.
    const QList<QRadioButton*> kindButtons = {OpDetail, OpBankClear, OpBooks, OpSummary, Opincomeexp, OpRecon, OpSummaryDet};
    for (int i = 0; i < kindButtons.size(); ++i) {
        kinds->addWidget(kindButtons.at(i), i % 4, (i / 4) * 2);
        connect(kindButtons.at(i), &QRadioButton::clicked, this, [this, b = kindButtons.at(i)] { reportKindClicked(b); });
    }
    kinds->addWidget(ChDetailSammry, 0, 1);
    kinds->addWidget(Chday, 2, 1);
    kinds->addWidget(Addchk, 3, 1);
    kinds->addWidget(Chkmob, 3, 3);
    kinds->addWidget(Chincomeexep, 1, 3);

    auto* period = new QHBoxLayout;
    DT1 = new QDateEdit(this);
    DT2 = new QDateEdit(this);
    for (QDateEdit* d : {DT1, DT2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    FlatScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    // The value is set before the signal is connected, so construction does not move the dates;
    // loadSteps sets them from the period instead.
    FlatScrollBar1->setRange(1, 12);
    FlatScrollBar1->setValue(4);
    connect(FlatScrollBar1, &QScrollBar::valueChanged, this, [this](int m) {
        // Month m is turned into a first and last date by stepperMonth, counted from the period's
        // start, and both date boxes take the pair.
        const auto p = stepperMonth(globals().PeriodFrom, m);
        DT1->setDate(p.first);
        DT2->setDate(p.second);
    });
    period->addWidget(new QLabel(QStringLiteral("From"), this));
    period->addWidget(DT1);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(DT2);
    period->addWidget(FlatScrollBar1, 1);

    Chk6Inch = new QCheckBox(QStringLiteral("6 Inch"), this);
    OpVarticale = new QRadioButton(QStringLiteral("Vertical"), this);
    OPHoriz = new QRadioButton(QStringLiteral("Horizontal"), this);
    // A group of their own: standing on the screen itself, the two would
    // otherwise be one set with every option button of its frames, so that
    // choosing one cleared the kind of report, and the caret on one took
    // Tab from the kinds.
    auto* layoutGroup = new QButtonGroup(this);
    for (QRadioButton* b : {OpVarticale, OPHoriz}) {
        layoutGroup->addButton(b);
        boldWhenChecked(b);
    }
    auto* layoutRow = new QHBoxLayout;
    layoutRow->addWidget(Chk6Inch);
    layoutRow->addWidget(OpVarticale);
    layoutRow->addWidget(OPHoriz);
    layoutRow->addStretch();

    // The & makes Alt+S (and Alt+E below) press the button.
    JOk = new QPushButton(QStringLiteral("&S H O W"), this);
    JOk->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    CmdDELETE = new QPushButton(QStringLiteral("&E X I T"), this);
    cmdLedSelect = new QPushButton(QStringLiteral("Select Ledger"), this);
    cmdLedSelect->setToolTip(JOk->toolTip());
    errLB = new QLabel(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdLedSelect);
    buttons->addStretch();
    buttons->addWidget(JOk);
    buttons->addWidget(CmdDELETE);

    FrameLedselect = new QGroupBox(this);
    auto* pick = new QVBoxLayout(FrameLedselect);
    ListLednm = new QListWidget(FrameLedselect);
    // A fixed-width font keeps the ledger names in the pick list lined up.
    ListLednm->setFont(QFont(QStringLiteral("Courier New"), 12));
    auto* pickButtons = new QHBoxLayout;
    const char* const pickCaptions[3] = {"UnSelect All", "Select All", "Invert Selection"};
    // Buttons are made in the order 1, 0, 2, so the row reads Select All, UnSelect All, Invert
    // Selection, while each keeps its caption index for selectionClicked.
    for (int k : {1, 0, 2}) {
        OpSELECT[k] = new QRadioButton(QString::fromLatin1(pickCaptions[k]), FrameLedselect);
        pickButtons->addWidget(OpSELECT[k]);
        connect(OpSELECT[k], &QRadioButton::clicked, this, [this, k] { selectionClicked(k); });
    }
    // Moving the mouse over the list clears the three choices.
    ListLednm->viewport()->setMouseTracking(true);
    // The screen filters the viewport's events, and eventFilter below reacts to the mouse moves.
    ListLednm->viewport()->installEventFilter(this);
    Label2 = new QPushButton(QStringLiteral("X"), FrameLedselect);
    Label2->setFlat(true);
    pickButtons->addWidget(Label2);
    pick->addLayout(pickButtons);
    pick->addWidget(ListLednm);
    connect(Label2, &QPushButton::clicked, this, &Frm407RptPay::closePickList);

    auto* names = new QGridLayout;
    names->addWidget(chkGroup, 0, 0);
    names->addWidget(AtGroup, 0, 1, Qt::AlignTop);
    names->addWidget(ChLegName, 1, 0);
    names->addWidget(AtParty, 1, 1, Qt::AlignTop);
    // The class frame spans both name rows in column 2.
    names->addWidget(FmAcc, 0, 2, 2, 1);
    names->setColumnStretch(1, 1);

    Picture1 = new ProgressStrip(this);

    auto* main = new QVBoxLayout;
    main->addWidget(SpLebal1);
    main->addLayout(names);
    auto* middle = new QHBoxLayout;
    middle->addWidget(FrameOrder);
    middle->addWidget(movements);
    main->addLayout(middle);
    main->addWidget(FrameTypeofReport);
    main->addLayout(period);
    main->addLayout(layoutRow);
    main->addWidget(Picture1);
    main->addLayout(buttons);
    main->addWidget(errLB);
    // The pick frame sits to the right of all the other controls, which is why showing or hiding
    // it calls fitToContents.
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(main);
    outer->addWidget(FrameLedselect);

    connect(JOk, &QPushButton::clicked, this, &Frm407RptPay::JOk_Click);
    connect(cmdLedSelect, &QPushButton::clicked, this, &Frm407RptPay::cmdLedSelect_Click);
    connect(CmdDELETE, &QPushButton::clicked, this, [this] {
        // The screen closes after clearBooks whatever act makes of the call.
        act(Title, [] { clearBooks(company()); });
        signin::closeScreen(this);
    });

    // Initial states.
    chkGroup->setChecked(true);
    setBold(chkGroup, true);
    // The screen starts in group mode, so the ledger box starts disabled, matching what
    // ChLegNameClicked would leave.
    AtParty->setEnabled(false);
    for (QCheckBox* b : {ChPurItm, ChSalItm, ChSale, ChPur, Chcont}) {
        b->setChecked(true);
    }
    OpDetail->setChecked(true);
    setBold(OpDetail, true);
    OP1[0]->setChecked(true);
    // These four boxes stay off until their kind of report is chosen; Sum Party stays enabled
    // because Detail is the starting kind.
    for (QCheckBox* b : {Addchk, Chkmob, Chincomeexep, Chday}) {
        b->setEnabled(false);
    }
    // loadSteps also hides the pick list and refits the screen, and it chooses Cheque No as the
    // starting order.
    loadSteps();
    SetupForm(this);
    CenterForm(this);
    AtGroup->setFocus();
}

// Resets the names, the period, Vertical layout and Cheque No order, and closes the pick list;
// classClicked calls it again when the ticked class is unticked.
void Frm407RptPay::loadSteps()
{
    AtGroup->setText({});
    AtParty->setText({});
    DT1->setDate(globals().PeriodFrom);
    DT2->setDate(globals().PeriodTo);
    OpVarticale->setChecked(true);
    closePickList();
    OpCh[1]->setChecked(true);
}

// Every kind except Books unticks Sum Party and enables it only for Detail, enables Add and Mob
// only for Summary (unticking Add elsewhere), and unticks Income Detail, enabling it only for
// Inc-Exp. DayBook is disabled unless the kind is Detail Summary or Inc-Exp, which leave it as it
// was; Books enables it and changes nothing else. The title takes the kind's caption, but Inc-Exp
// keeps the previous one. For example, Summary gives the title "Summary", enables Add and Mob,
// disables DayBook and orders by Party.
void Frm407RptPay::reportKindClicked(QRadioButton* kind)
{
    const bool books = kind == OpBooks;
    if (!books) {
        ChDetailSammry->setChecked(false);
        ChDetailSammry->setEnabled(kind == OpDetail);
        Addchk->setEnabled(kind == OpSummary);
        if (kind != OpSummary) {
            Addchk->setChecked(false);
        }
        Chkmob->setEnabled(kind == OpSummary);
        Chincomeexep->setChecked(false);
        Chincomeexep->setEnabled(kind == Opincomeexp);
        if (kind != OpSummaryDet && kind != Opincomeexp) {
            Chday->setEnabled(false);
        }
        if (kind != Opincomeexp) {
            reportTitle_ = kind->text();
        }
    } else {
        Chday->setEnabled(true);
    }
    for (QRadioButton* b : {OpDetail, OpBankClear, OpBooks, OpSummary, Opincomeexp, OpRecon, OpSummaryDet}) {
        setBold(b, b == kind);
    }
    if (kind == OpSummary) {
        OpCh[3]->setChecked(true);
    }
}

void Frm407RptPay::classClicked(int k)
{
    // Ticking a class unticks the other two and bolds only it, so at most one class is ever on.
    // Unticking it leaves none ticked and resets the screen through loadSteps.
    if (OPBPT[k]->isChecked()) {
        for (int j = 0; j < 3; ++j) {
            if (j != k) {
                OPBPT[j]->setChecked(false);
            }
            setBold(OPBPT[j], j == k);
        }
    } else {
        setBold(OPBPT[k], false);
        loadSteps();
    }
}

// Turning the group box on turns the ledger box off and runs its handler, which then does nothing
// further because its own box is off, so the two never call each other in a loop. Turning it off
// leaves both name boxes disabled.
void Frm407RptPay::chkGroupClicked()
{
    const bool on = chkGroup->isChecked();
    AtGroup->setEnabled(on);
    AtGroup->setText({});
    setBold(chkGroup, on);
    if (on) {
        ChLegName->setChecked(false);
        ChLegNameClicked();
        AtGroup->setFocus();
        // Select Ledger is offered only in group mode; the ledger handler hides it.
        cmdLedSelect->show();
    }
}

void Frm407RptPay::ChLegNameClicked()
{
    const bool on = ChLegName->isChecked();
    AtParty->setEnabled(on);
    AtParty->setText({});
    setBold(ChLegName, on);
    if (on) {
        chkGroup->setChecked(false);
        chkGroupClicked();
        AtParty->setFocus();
        cmdLedSelect->hide();
    }
}

void Frm407RptPay::cmdLedSelect_Click()
{
    // The pick list works only with the Detail kind: Detail is forced and the kinds are locked
    // until closePickList.
    FrameTypeofReport->setEnabled(false);
    OpDetail->setChecked(true);
    reportKindClicked(OpDetail);
    FrameLedselect->show();
    ChDetailSammry->setChecked(false);
    cmdLedSelect->hide();
    fitToContents(this);
    // fillList runs after the refit, and it reads the group name and the class that are set at
    // this moment.
    fillList();
}

// k = 1 ticks every row, k = 0 unticks every row, and k = 2 flips each row. For example, ticked,
// unticked, ticked becomes unticked, ticked, unticked.
void Frm407RptPay::selectionClicked(int k)
{
    // The list is redrawn once, after every tick has changed.
    ListLednm->setUpdatesEnabled(false);
    for (QRadioButton* b : OpSELECT) {
        setBold(b, b == OpSELECT[k]);
    }
    for (int i = 0; i < ListLednm->count(); ++i) {
        QListWidgetItem* item = ListLednm->item(i);
        const bool on = k == 1 ? true : k == 0 ? false : item->checkState() != Qt::Checked;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    if (ListLednm->count() > 0) {
        ListLednm->setCurrentRow(0);
    }
    ListLednm->setUpdatesEnabled(true);
}

void Frm407RptPay::clearSelectionOptions()
{
    for (QRadioButton* b : OpSELECT) {
        // Only buttons that are chosen or still bold are touched, so a mouse move over the list
        // does little work once all three are clear.
        if (b->isChecked() || b->font().bold()) {
            // Radio buttons of one frame keep one of them chosen unless
            // told otherwise for the moment.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
            setBold(b, false);
        }
    }
}

bool Frm407RptPay::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always passed on, so the list still gets every mouse move.
    if (watched == ListLednm->viewport() && event->type() == QEvent::MouseMove) {
        clearSelectionOptions();
    }
    return QWidget::eventFilter(watched, event);
}

void Frm407RptPay::closePickList()
{
    // Undoes what cmdLedSelect_Click locked. Because loadSteps calls this, it also runs during
    // construction.
    FrameTypeofReport->setEnabled(true);
    ChDetailSammry->setChecked(false);
    FrameLedselect->hide();
    cmdLedSelect->show();
    fitToContents(this);
}

void Frm407RptPay::fillList()
{
    ListLednm->clear();
    const int k = OPBPT[0]->isChecked() ? 0 : OPBPT[1]->isChecked() ? 1 : OPBPT[2]->isChecked() ? 2 : -1;
    // An empty result from act leaves the list empty and chooses none of the three buttons.
    const auto rows = act(Title, [&] {
        return pickListLedgers(company(), k >= 0, static_cast<BookClass>(std::max(k, 0)), AtGroup->Text());
    });
    if (!rows) {
        return;
    }
    for (const auto& p : *rows) {
        auto* item = new QListWidgetItem(p.lednm, ListLednm);
        // The ledger code and opening balance ride on each row under UserRole and UserRole + 1,
        // and options() reads them back for the ticked rows.
        item->setData(Qt::UserRole, p.ledcd);
        item->setData(Qt::UserRole + 1, p.balop);
        item->setCheckState(Qt::Checked);
    }
    // New rows start ticked, so Select All is shown as chosen and the first row is made current.
    OpSELECT[1]->setChecked(true);
    selectionClicked(1);
}

BookOptions Frm407RptPay::options() const
{
    BookOptions o;
    o.from = DT1->date();
    o.to = DT2->date();
    // When no other kind is chosen, the report kind falls back to Detail.
    o.kind = OpBankClear->isChecked()    ? BookKind::BankStatement
             : OpBooks->isChecked()      ? BookKind::Books
             : OpSummary->isChecked()    ? BookKind::Summary
             : Opincomeexp->isChecked()  ? BookKind::IncomeExpense
             : OpRecon->isChecked()      ? BookKind::BankReconciliation
             : OpSummaryDet->isChecked() ? BookKind::DetailSummary
                                         : BookKind::Detail;
    o.reportTitle = reportTitle_;
    // Ticked rows count only while the pick frame is shown; a hidden list is ignored even if it
    // still holds rows.
    o.pickList = !FrameLedselect->isHidden();
    if (o.pickList) {
        for (int i = 0; i < ListLednm->count(); ++i) {
            const QListWidgetItem* item = ListLednm->item(i);
            if (item->checkState() == Qt::Checked) {
                o.picked.append({item->data(Qt::UserRole).toLongLong(), item->text(), item->data(Qt::UserRole + 1).toDouble()});
            }
        }
    }
    o.byGroup = chkGroup->isChecked();
    o.group = AtGroup->Text();
    o.byLedger = ChLegName->isChecked();
    o.ledger = AtParty->Text();
    // With no class ticked the report gets BL, whereas the name lists are given the no-class flag.
    o.accountClass = OPBPT[1]->isChecked() ? BookClass::PL : OPBPT[2]->isChecked() ? BookClass::TR : BookClass::BL;
    o.purchases = ChPur->isChecked();
    o.sales = ChSale->isChecked();
    o.payments = ChPurItm->isChecked();
    o.receipts = ChSalItm->isChecked();
    o.typeColumn = Chk[0]->isChecked();
    o.closingColumn = Chk[1]->isChecked();
    o.serialColumn = Chk[2]->isChecked();
    o.voucherColumn = Chk[3]->isChecked();
    o.description = deschk->isChecked();
    o.notZero = ChNotz->isChecked();
    o.trnOnly = ChTrnonly->isChecked();
    o.continuous = Chcont->isChecked();
    o.sumParty = ChDetailSammry->isChecked();
    // A tick left on a box whose kind is not chosen is dropped, for example Mob stays ticked after
    // leaving Summary but is sent only with Summary.
    o.mobile = Chkmob->isChecked() && o.kind == BookKind::Summary;
    o.add = Addchk->isChecked() && o.kind == BookKind::Summary;
    o.dayBook = Chday->isChecked() && o.kind == BookKind::Books;
    o.incomeDetail = Chincomeexep->isChecked() && o.kind == BookKind::IncomeExpense;
    o.horizontal = OPHoriz->isChecked();
    o.sixInch = Chk6Inch->isChecked();
    const BookOrder orders[5] = {BookOrder::Date, BookOrder::ChequeNo, BookOrder::VoucherNo, BookOrder::Party, BookOrder::Amount};
    // The order group is exclusive, so at most one order matches; if none does, o.order keeps the
    // value BookOptions starts with.
    for (int k = 0; k < 5; ++k) {
        if (OpCh[k]->isChecked()) {
            o.order = orders[k];
        }
    }
    o.descending = OP1[1]->isChecked();
    return o;
}

void Frm407RptPay::JOk_Click()
{
    // Options and company lines are read before the screen goes busy, so the build works from one
    // fixed set of inputs.
    const BookOptions o = options();
    const BookCompany c{globals().CompanyName, globals().CompanyAddress1, globals().CompanyAddress2};
    // Nothing on the screen takes input while the report is built; between
    // its steps the build lets the strip move. The file is written only
    // when the whole report is there.
    ScreenBusy busy(this);
    BookReport r;
    // "Inc-Exp" is built on its own, without the strip.
    const bool strip = o.kind != BookKind::IncomeExpense;
    const Outcome outcome = act(Title, [&] {
        if (strip) {
            Picture1->start();
        }
        // Stopped before a refusal or a failure is shown.
        const auto stopStrip = qScopeGuard([this] { Picture1->stop(); });
        // The yield lets paint and timer events through but holds back user input, so the strip
        // moves while clicks wait.
        r = showBooks(company(), o, c, [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        return r.outcome;
    });
    // The screen is freed before the viewer opens.
    busy.end();
    // A refusal, a failure or an unsaved report opens no viewer and leaves ReportFile as it was.
    if (!outcome.ok() || r.path.isEmpty()) {
        return;
    }
    globals().ReportFile = r.path;
    viewer::ShowReport(0);
}

} // namespace mb::books
