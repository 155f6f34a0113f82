/*
 * Runs the purchase bill screen for one of two books: item bills, or raw material, which adds a
 * box grid, box totals and a "Box To Box.." switch. The constructor builds the widgets in parts on
 * body_, lays them out per book, and then wires buttons, key handlers, leave actions (work run
 * however a field is left, and again before a save) and arrivals (work run as a field is reached).
 * A bill goes from the fields through entry() to checkBill and saveBill. A reload goes from
 * SelectedNo through loadBill to showBill, which keeps the LoadedBill in loaded_ so that a save
 * edits it and a delete removes it. The search screen disables this screen until its closed signal
 * hands back an entry number.
 */
#include "purchase/screens/Frm201Purchase.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Arrivals.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "masters/accounts/MasterRules.h"
#include "masters/production/screens/MasterScreens.h"
#include "purchase/screens/DateBox.h"
#include "purchase/screens/Frm201PurDel.h"
#include "purchase/screens/PurchaseScreens.h"
#include "signin/screens/AdminScreens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::purchase {

namespace {

// Messages of these screens carry the program's title.
const QString Title;

// Every database call on these screens goes through this company connection.
QSqlDatabase db()
{
    return data::companyDb();
}

// The open company's financial period, which a bill's dates must fit.
BillPeriod companyPeriod()
{
    return {globals().PeriodFrom, globals().PeriodTo};
}

// Field captions share one look: Arial at 11.25 points.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSizeF(11.25);
    f.setFamily(QStringLiteral("Arial"));
    l->setFont(f);
    return l;
}

// A maxLength of 0 or less leaves the box without a length limit.
Atext* lookupBox(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new Atext(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    return box;
}

// As with lookupBox, 0 means no typing limit.
QLineEdit* textBox(const char* name, QWidget* parent, int maxLength = 0)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) {
        setTypingLimit(box, maxLength);
    }
    return box;
}

// Only key presses count, and both the main Return key and the keypad Enter key are taken as
// Enter.
bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Title strip and party panel: "Credit" bills on light orange, cash bills
// on light green.
constexpr ColorValue CreditColour = 0x00C0E0FF;
constexpr ColorValue CashColour = 0x00D9FDD2;

} // namespace

// The build steps depend on their order: every widget is a child of body_, so body_ exists first;
// layOut places widgets made by all the build steps; wire connects them afterwards. The
// raw-material book starts in box mode, and CmdNewCredit_Click leaves a blank bill with a proposed
// entry number.
Frm201Purchase::Frm201Purchase(Book book, QWidget* parent) : QWidget(parent), book_(book)
{
    const bool raw = book == Book::RawMaterial;
    setObjectName(raw ? QStringLiteral("Frm201PurchaseExice") : QStringLiteral("Frm201PurchaseITEM"));
    setWindowTitle(raw ? QStringLiteral("PURCHASE Excise") : QStringLiteral("PURCHASE.."));
    setProperty("FixedBorder", true);
    // purchaseTypeKnown and closeGroupFrame disable and enable body_ as a whole, freezing every
    // field at once.
    body_ = new QWidget(this);
    buildHeader();
    buildGrids();
    buildCharges();
    buildGroupFrame();
    buildButtons();
    layOut();
    wire();
    SetupForm(this);
    EnterToTab::install(this);
    // SelectedNo is shared with the search screen; it is cleared so that no number from another
    // screen is taken for this one.
    globals().SelectedNo = 0;
    globals().NewItemName.clear();
    if (raw) {
        b2bchk->setChecked(true);
        setBoxMode(true);
    }
    CmdNewCredit_Click();
}

void Frm201Purchase::buildHeader()
{
    // Raw material gets b2bchk, and items get Check1 and AtCity; later code tests these pointers
    // before use, because only one book has each.
    const bool raw = book_ == Book::RawMaterial;
    lbpur = new SpLebal(body_);
    lbpur->setObjectName(QStringLiteral("lbpur"));
    lbpur->setCaptionStyle(SpLebal::CenteredSingleLine);
    QFont title(QStringLiteral("Times New Roman"));
    title.setPointSizeF(20.25);
    lbpur->setFont(title);
    // Leaves 8 pixels beyond one line of the 20.25-point title font.
    lbpur->setMinimumHeight(QFontMetrics(title).height() + 8);

    AtPtype = lookupBox("AtPtype", accounts::PurchaseTypeWidth, body_);
    AtPtype->setListRows([] { return purchaseTypeNames(db()); });
    if (raw) {
        b2bchk = new QCheckBox(QStringLiteral("&Box To Box.."), body_);
        b2bchk->setObjectName(QStringLiteral("b2bchk"));
    } else {
        Check1 = new QCheckBox(QStringLiteral("Pur Type Set"), body_);
        Check1->setObjectName(QStringLiteral("Check1"));
    }
    // The entry number is proposed or loaded, never typed, so the box cannot take focus.
    TxtEntno = textBox("TxtEntno", body_);
    TxtEntno->setReadOnly(true);
    TxtEntno->setFrame(false);
    TxtEntno->setFocusPolicy(Qt::NoFocus);
    TxtEntno->setAlignment(Qt::AlignCenter);
    TxtEntno->setMaximumWidth(90);
    setBaseColor(TxtEntno, color::ButtonFace);

    Combo1 = new QComboBox(body_);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Credit"), QStringLiteral("Cash")});
    Combo1->setEnabled(false);

    DtEntdt = new DateBox(body_);
    DtEntdt->setObjectName(QStringLiteral("DtEntdt"));
    DtBilldt = new DateBox(body_);
    DtBilldt->setObjectName(QStringLiteral("DtBilldt"));
    // The width limit of both numbers depends on the book.
    TxtChaNo = textBox("TxtChaNo", body_, billNumberWidth(book_));
    TxtBilno = textBox("TxtBilno", body_, billNumberWidth(book_));

    AtxtPname = lookupBox("AtxtPname", 0, body_);
    AtxtPname->setListRows([] { return partyNames(db()); });
    Command2 = new QPushButton(QStringLiteral("New Party"), body_);
    Command2->setObjectName(QStringLiteral("Command2"));
    if (!raw) {
        AtCity = lookupBox("AtCity", PlaceWidth, body_);
        AtCity->setListRows([] { return purchasePlaces(db()); });
    }
    AtPurtp = lookupBox("AtPurtp", RegisterColumnWidth, body_);
    AtPurtp->setListRows([] { return registerColumns(db()); });
    txtRmark = textBox("txtRmark", body_, RemarksWidth);

    LB1 = new QLabel(body_);
    LB1->setObjectName(QStringLiteral("LB1"));
    LB1->setFrameShape(QFrame::Box);
    LB1->setAlignment(Qt::AlignCenter);
    LB1->setMinimumSize(254, 97); // 3810 x 1455 twips
    QFont panel = LB1->font();
    panel.setBold(true);
    LB1->setFont(panel);
    LB1->setAutoFillBackground(true);

    // Index 0 marks the entry date, index 1 the bill date and index 2 the bill number; dateEnter,
    // dateLeft and showRefusal pick a mark by this index.
    const char* errors[] = {"Date Error ", "Date Error ", "Bill No Error "};
    for (int i = 0; i < 3; ++i) {
        LbDtt[i] = new QLabel(QString::fromLatin1(errors[i]), body_);
        LbDtt[i]->setObjectName(QStringLiteral("LbDtt%1").arg(i));
        QFont f = LbDtt[i]->font();
        f.setPointSizeF(12);
        f.setBold(true);
        LbDtt[i]->setFont(f);
        QPalette p = LbDtt[i]->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        LbDtt[i]->setPalette(p);
        // Each mark stays hidden until its field is refused.
        LbDtt[i]->hide();
    }
}

void Frm201Purchase::buildButtons()
{
    // Only raw material gets tooltips and lblaction, the notice showBill displays when a loaded
    // bill is issued.
    const bool raw = book_ == Book::RawMaterial;
    CmdNewCredit = new QPushButton(QStringLiteral("&N E W"), body_);
    CmdSaveCredit = new QPushButton(QStringLiteral("&S A V E"), body_);
    CmdSearch = new QPushButton(raw ? QStringLiteral("&SEARCH ") : QStringLiteral("SEA&RCH"), body_);
    CmdDELETE = new QPushButton(QStringLiteral("&DELETE"), body_);
    CmdExit = new QPushButton(raw ? QStringLiteral("    E &X I T") : QStringLiteral("E &X I T"), body_);
    CmdNewCredit->setObjectName(QStringLiteral("CmdNewCredit"));
    CmdSaveCredit->setObjectName(QStringLiteral("CmdSaveCredit"));
    CmdSearch->setObjectName(QStringLiteral("CmdSearch"));
    CmdDELETE->setObjectName(QStringLiteral("CmdDELETE"));
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    if (raw) {
        CmdNewCredit->setToolTip(QStringLiteral("Add New Purchase..."));
        CmdSaveCredit->setToolTip(QStringLiteral("Save Entry..."));
        CmdDELETE->setToolTip(QStringLiteral("Delete This Entry....."));
        CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));
        lblaction = new QLabel(QStringLiteral("Can't Edit This Record"), body_);
        lblaction->setObjectName(QStringLiteral("lblaction"));
        lblaction->setFrameShape(QFrame::Box);
        lblaction->setAlignment(Qt::AlignCenter);
        QFont f = lblaction->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        lblaction->setFont(f);
        lblaction->setAutoFillBackground(true);
        QPalette p = lblaction->palette();
        p.setColor(QPalette::WindowText, toQColor(0x00000080));
        p.setColor(QPalette::Window, toQColor(0x00C0FFFF));
        lblaction->setPalette(p);
        lblaction->hide();
    }
    // LBerr is the flashing refusal line and SpMaSS the prompt line; Timer1 drives the flashing.
    LBerr = new SpLebal(body_);
    LBerr->setObjectName(QStringLiteral("LBerr"));
    LBerr->setCaption(QString());
    QFont bold = LBerr->font();
    bold.setBold(true);
    LBerr->setFont(bold);
    SpMaSS = new SpLebal(body_);
    SpMaSS->setObjectName(QStringLiteral("SpMaSS"));
    SpMaSS->setCaption(QString());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

void Frm201Purchase::layOut()
{
    const bool raw = book_ == Book::RawMaterial;
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    header->setVerticalSpacing(4);
    // row counts the header grid's rows as they are filled, so the raw-only and item-only widgets
    // fall on the right line.
    int row = 0;
    auto* typeCaption = caption(QStringLiteral("Purchase Type :"), body_);
    typeCaption->setObjectName(QStringLiteral("LabelPtype"));
    header->addWidget(typeCaption, row, 0);
    header->addWidget(AtPtype, row, 1, 1, 2);
    if (raw) {
        header->addWidget(b2bchk, row, 3);
    }
    ++row;
    header->addWidget(caption(QStringLiteral("Cash / Credit :"), body_), row, 0);
    header->addWidget(Combo1, row, 1);
    if (!raw) {
        header->addWidget(Check1, row, 2);
    }
    ++row;
    auto* entryCaption = caption(QStringLiteral("Entry Date :"), body_);
    entryCaption->setObjectName(QStringLiteral("LabelEntdt"));
    header->addWidget(entryCaption, row, 0);
    header->addWidget(DtEntdt, row, 1);
    header->addWidget(LbDtt[0], row, 2);
    ++row;
    header->addWidget(caption(QStringLiteral("Chalan No:"), body_), row, 0);
    header->addWidget(TxtChaNo, row, 1);
    ++row;
    header->addWidget(caption(QStringLiteral("Bill No. :"), body_), row, 0);
    header->addWidget(TxtBilno, row, 1);
    header->addWidget(LbDtt[2], row, 2);
    ++row;
    header->addWidget(caption(QStringLiteral("Bill Date :"), body_), row, 0);
    header->addWidget(DtBilldt, row, 1);
    header->addWidget(LbDtt[1], row, 2);
    if (!raw) {
        header->addWidget(caption(QStringLiteral("State \\ City :"), body_), row, 3);
        header->addWidget(AtCity, row, 4);
    }
    ++row;
    header->addWidget(caption(QStringLiteral("Party Name :"), body_), row, 0);
    header->addWidget(AtxtPname, row, 1, 1, 2);
    header->addWidget(Command2, row, 3);
    auto* columnCaption = caption(QStringLiteral("Register Colum :"), body_);
    columnCaption->setObjectName(QStringLiteral("LabelPurtp"));
    header->addWidget(columnCaption, row, 4);
    header->addWidget(AtPurtp, row, 5);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(2, 1);
    header->setColumnMinimumWidth(1, 150);

    auto* right = new QVBoxLayout;
    right->addWidget(TxtEntno, 0, Qt::AlignRight);
    right->addWidget(LB1);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(header, 1);
    top->addLayout(right);
    // LB1, the party panel, ends up in the header grid spanning rows 1 to 5: two columns from
    // column 4 for raw material, one column at 5 for items.
    if (raw) {
        header->addWidget(LB1, 1, 4, 5, 2);
        right->removeWidget(LB1);
    } else {
        header->addWidget(LB1, 1, 5, 5, 1);
        right->removeWidget(LB1);
    }

    auto* grids = new QVBoxLayout;
    // Both grids stretch by 1, so in box mode they share the height equally.
    grids->addWidget(MSF, 1);
    if (raw) {
        grids->addWidget(MSF2, 1);
        auto* totals = new QHBoxLayout;
        totals->addStretch(1);
        auto* qtyCaption = new QLabel(QStringLiteral("Total Qty."), body_);
        qtyCaption->setObjectName(QStringLiteral("Label7"));
        auto* rateCaption = new QLabel(QStringLiteral("Rate :"), body_);
        rateCaption->setObjectName(QStringLiteral("Label6"));
        totals->addWidget(qtyCaption);
        totals->addWidget(qty1);
        totals->addWidget(rateCaption);
        totals->addWidget(rate1);
        grids->addLayout(totals);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(QStringLiteral("Remarks :"), body_));
    bottom->addWidget(txtRmark, 2);
    bottom->addWidget(caption(QStringLiteral("Amount :"), body_));
    bottom->addWidget(TxtToAmt, 1);
    bottom->addWidget(AddExcise);
    auto* netCaption = caption(QStringLiteral("Total Amount :"), body_);
    netCaption->setObjectName(QStringLiteral("LabelNtamt"));
    // The "Total Amount" caption shows only for raw material, while TxtNtamt is placed on both
    // screens.
    netCaption->setVisible(raw);
    bottom->addWidget(netCaption);
    bottom->addWidget(TxtNtamt, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdNewCredit, CmdSaveCredit, CmdSearch, CmdDELETE, CmdExit}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    // The notice takes the row's spare width when it exists; otherwise a stretch keeps the buttons
    // to the left.
    if (lblaction) {
        buttons->addWidget(lblaction, 1);
    } else {
        buttons->addStretch(1);
    }
    QWidget* buttonBox = nullptr;
    if (!raw) {
        // The item screen keeps its buttons in a frame.
        auto* frame = new QGroupBox(body_);
        frame->setObjectName(QStringLiteral("FrameButtons"));
        frame->setLayout(buttons);
        buttonBox = frame;
    }

    auto* status = new QHBoxLayout;
    status->setSpacing(2);
    // A blank 60-pixel cell starts the status line, followed by the refusal and prompt cells in a
    // 3 to 2 ratio.
    auto* left = new SpLebal(body_);
    left->setCaption(QString());
    left->setFixedWidth(60);
    status->addWidget(left);
    status->addWidget(LBerr, 3);
    status->addWidget(SpMaSS, 2);

    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(6, 0, 6, 2);
    column->addWidget(lbpur);
    column->addLayout(top);
    column->addLayout(grids, 1);
    column->addLayout(bottom);
    if (buttonBox) {
        column->addWidget(buttonBox);
    } else {
        column->addLayout(buttons);
    }
    column->addLayout(status);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(body_);
    // 10815 x 7455 twips (item screen), 10815 x 7410 (raw material), a
    // little wider for the fonts here.
    resize(800, raw ? 590 : 570);

    // Check1_Click shows the type and register fields again, but nothing shown here shows the
    // entry date.
    if (!raw) {
        // Shown only with "Pur Type Set", the entry date never.
        typeCaption->hide();
        AtPtype->hide();
        columnCaption->hide();
        AtPurtp->hide();
        entryCaption->hide();
        DtEntdt->hide();
    }

    // The fields in the order a bill is typed; the raw list adds the box grid, its editors and the
    // totals.
    QList<QWidget*> order;
    if (raw) {
        order = {AtPtype, Combo1, TxtChaNo, TxtBilno, DtBilldt->box(), AtxtPname, AtPurtp, MSF, AtDisc, txtin,
                 MSF2, txtin2, atdisc2, qty1, rate1};
    } else {
        order = {AtPtype, Combo1, TxtChaNo, TxtBilno, DtBilldt->box(), AtxtPname, AtCity, AtPurtp, MSF, AtDisc,
                 txtin};
    }
    // The remarks, amounts, buttons and entry date follow in both books.
    for (QWidget* w : std::initializer_list<QWidget*>{txtRmark, TxtToAmt, AddExcise, TxtNtamt, CmdSaveCredit,
                                                     CmdNewCredit, CmdSearch, CmdDELETE, CmdExit, Command2,
                                                     DtEntdt->box()}) {
        order.push_back(w);
    }
    // The check boxes of the screen's mode close the round, which Tab goes
    // whole: "Box To Box.." after the entry date, "Pur Type Set" on the item
    // screen (whose entry date is never shown).
    order.push_back(raw ? static_cast<QWidget*>(b2bchk) : static_cast<QWidget*>(Check1));
    setTabOrderOf(order);
}

void Frm201Purchase::wire()
{
    connect(CmdNewCredit, &QPushButton::clicked, this, &Frm201Purchase::CmdNewCredit_Click);
    connect(CmdSaveCredit, &QPushButton::clicked, this, &Frm201Purchase::CmdSaveCredit_Click);
    connect(CmdSearch, &QPushButton::clicked, this, &Frm201Purchase::CmdSearch_Click);
    connect(CmdDELETE, &QPushButton::clicked, this, &Frm201Purchase::CmdDELETE_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm201Purchase::CmdExit_Click);
    keepEnterOff({CmdNewCredit, CmdDELETE, CmdExit}, CmdSaveCredit);
    connect(Command2, &QPushButton::clicked, this, &Frm201Purchase::openNewParty);
    connect(AddExcise, &QPushButton::clicked, this, &Frm201Purchase::AddExcise_Click);
    connect(Timer1, &QTimer::timeout, this, &Frm201Purchase::Timer1_Timer);
    // The title strip as drawn, in the credit colours, until the cash/credit
    // box changes.
    Combo1_Click();
    lbpur->setCaption(book_ == Book::RawMaterial ? QStringLiteral("Purchase Exice Entry")
                                                 : QStringLiteral("Purchase Credit Entry"));
    // Connected only after the first call, so the start-up title above stands until the clerk
    // changes the box.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Frm201Purchase::Combo1_Click);
    if (Check1) {
        connect(Check1, &QCheckBox::clicked, this, &Frm201Purchase::Check1_Click);
    }
    if (b2bchk) {
        connect(b2bchk, &QCheckBox::clicked, this, &Frm201Purchase::b2bchk_Click);
    }
    for (int i = 0; i < 3; ++i) {
        // Each group button passes its own index, which CmdGROUP_Click uses to read that button's
        // text and Tag.
        connect(CmdGROUP[i], &QPushButton::clicked, this, [this, i] { CmdGROUP_Click(i); });
    }
    leaves_ = new LeaveActions(this);
    // A type that is no group yet opens the frame of classes however it is
    // left (not for its own list), and before a save: the save waits for
    // the class chosen.
    leaves_->add(AtPtype, [this] { return purchaseTypeKnown(); });
    // The party's look-up is done however the field is left, and before a
    // save, so that the bill names the party it found.
    leaves_->add(AtxtPname, [this] { return lookUpParty(); });
    // A line's item fills its number, unit and rate however it is left.
    leaves_->add(AtDisc, [this] { return fillItem(); });
    // A line's rate fills its amount however it is left.
    leaves_->add(txtin, [this] { return takeLineCell(); });
    // A date typed is taken into its picker however the box is left, and
    // before a save; one that does not exist is put back and marked.
    leaves_->add(DtEntdt->box(), [this] { return dateLeft(DtEntdt, 0); });
    leaves_->add(DtBilldt->box(), [this] { return dateLeft(DtBilldt, 1); });
    if (atdisc2) {
        // A box's lot fills its denier, and its grade is checked, however
        // either is left.
        leaves_->add(atdisc2, [this] { return takeBoxListCell(); });
        // A box's number, denier, cops and weight go into the box, checked,
        // however they are left.
        leaves_->add(txtin2, [this] { return takeBoxTextCell(); });
    }
    // The KeyPress handlers take the key code by reference, and setting it to 0 consumes the key.
    connect(AtPtype, &Atext::KeyPress, this, &Frm201Purchase::AtPtype_KeyPress);
    connect(AtxtPname, &Atext::KeyPress, this, &Frm201Purchase::AtxtPname_KeyPress);
    connect(AtPurtp, &Atext::KeyPress, this, &Frm201Purchase::AtPurtp_KeyPress);
    if (AtCity) {
        connect(AtCity, &Atext::KeyPress, this, &Frm201Purchase::AtCity_KeyPress);
    }
    // A date picked from the calendar is valid, so its mark goes and the caret moves to the next
    // field.
    connect(DtEntdt, &DateBox::picked, this, [this] {
        LbDtt[0]->hide();
        TxtBilno->setFocus(Qt::OtherFocusReason);
    });
    connect(DtBilldt, &DateBox::picked, this, [this] {
        LbDtt[1]->hide();
        AtxtPname->textBox()->setFocus(Qt::OtherFocusReason);
    });
    // These widgets report to eventFilter, which gives prompts, focus-out work and each field's
    // Enter behaviour.
    for (QWidget* w : std::initializer_list<QWidget*>{
             AtPtype->textBox(), AtxtPname->textBox(), AtPurtp->textBox(), DtEntdt->box(), DtBilldt->box(), TxtBilno,
             txtRmark, TxtToAmt, TxtNtamt, MSF, txtin}) {
        w->installEventFilter(this);
    }
    if (AtCity) {
        AtCity->textBox()->installEventFilter(this);
    }
    if (qty1) {
        qty1->installEventFilter(this);
    }
    installKeyFilter(TxtNtamt, KeyFilterKind::Decimal, 2);
    // What a field does as the clerk comes to it, not as a message box, a
    // list, the menu or another screen gives the caret back: a date is
    // typed over whole, the two grid editors take turns, the totals enable
    // the save.
    arrivals_ = new Arrivals(this);
    arrivals_->add(DtEntdt, [this] { selectDateWhenFocused(DtEntdt); });
    arrivals_->add(DtBilldt, [this] { selectDateWhenFocused(DtBilldt); });
    arrivals_->add(AtDisc, [this] { txtin->hide(); });
    arrivals_->add(txtin, [this] { AtDisc->hide(); });
    arrivals_->add(TxtToAmt, [this] {
        // The save is enabled only for a positive gross, and not while the raw-material notice
        // says the record cannot be edited.
        if (Val(TxtToAmt->text()) > 0 && !(lblaction && lblaction->isVisible())) {
            CmdSaveCredit->setEnabled(true);
        }
    });
    arrivals_->add(TxtNtamt, [this] {
        enableSave();
        if (book_ == Book::Item) {
            // On the item screen, reaching the net also hides the charges frame.
            FramExcise->hide();
        }
    });
    // The grids' and the charges' own wiring.
    connect(AtDisc, &Atext::KeyPress, this, &Frm201Purchase::AtDisc_KeyPress);
    // While the item editor is shown, every change is copied live into column 1 of the row being
    // edited.
    connect(AtDisc, &Atext::Change, this, [this] {
        if (AtDisc->isVisible() && itemRow_ >= 0) {
            setCell(MSF, itemRow_, 1, AtDisc->Text());
        }
    });
    AtDisc->textBox()->installEventFilter(this);
    connect(txtin, &QLineEdit::textChanged, this, &Frm201Purchase::txtin_Change);
    connect(MSF, &QTableWidget::cellClicked, this, &Frm201Purchase::MSF_Click);
    if (MSF2) {
        connect(txtin2, &QLineEdit::textChanged, this, &Frm201Purchase::txtin2_Change);
        connect(atdisc2, &Atext::KeyPress, this, &Frm201Purchase::atdisc2_KeyPress);
        connect(MSF2, &QTableWidget::cellClicked, this, &Frm201Purchase::MSF2_Click);
        txtin2->installEventFilter(this);
        // textEdited fires only for typing, not setText, so only a rate typed by the clerk makes
        // the box amount follow the rate again.
        connect(rate1, &QLineEdit::textEdited, this, [this] {
            boxAmountFollows_ = true;
            recomputeBoxTotals();
        });
        installKeyFilter(rate1, KeyFilterKind::Decimal, 2);
    }
    connect(TxtToAmt, &QLineEdit::textChanged, this, &Frm201Purchase::grossChanged);
    // Each charge row has a sign box (dis1), a percent box (Per) and an amount box (txtAMO); a
    // change to the sign or the amount reworks that row.
    for (int i = 0; i < ChargeRowCount; ++i) {
        dis1[i]->installEventFilter(this);
        Per[i]->installEventFilter(this);
        txtAMO[i]->installEventFilter(this);
        installKeyFilter(Per[i], KeyFilterKind::Decimal, 0);
        installKeyFilter(txtAMO[i], KeyFilterKind::Decimal, 2);
        connect(txtAMO[i], &QLineEdit::textChanged, this, [this, i] { chargeAmountChanged(i); });
        connect(dis1[i], &QLineEdit::textChanged, this, [this, i] { chargeAmountChanged(i); });
    }
}

// Placement happens on the first show only, and is deferred one event-loop turn so that the MDI
// sub-window holding the screen has its size.
void Frm201Purchase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_) {
        return;
    }
    placed_ = true;
    // In the main window: 8000 by 12000 twips give the area the screen is
    // centred in, from its top left corner.
    QTimer::singleShot(0, this, [this] {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!sub) {
            return;
        }
        // With only the title hint, the sub-window gets no close or minimise buttons.
        if (book_ == Book::Item) {
            // The item screen closes only through its Exit button.
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->show();
        }
        // The window is centred in the area, or set at 0 when larger. For example, with the area
        // 800 pixels wide and a 600-pixel window, left is 100.
        const int left = std::max(0, (twipsToPixels(12000) - sub->width()) / 2);
        const int top = std::max(0, (twipsToPixels(8000) - sub->height()) / 2);
        sub->move(left, top);
        if (QWidget* first = QApplication::focusWidget(); !first || !isAncestorOf(first)) {
            // Check1 is null for raw material; the book test comes first and short-circuits before
            // Check1 is touched.
            const bool typeFirst = book_ == Book::RawMaterial || Check1->isChecked();
            (typeFirst ? static_cast<QWidget*>(AtPtype->textBox()) : TxtChaNo)->setFocus(Qt::OtherFocusReason);
        }
    });
}

// After the screen is enabled again with handOver_ set, the flag is cleared and itemHandedBack
// runs on the next event-loop turn.
void Frm201Purchase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The item master gives the screen back its use when it closes.
    if (event->type() == QEvent::EnabledChange && isEnabled() && handOver_) {
        handOver_ = false;
        QTimer::singleShot(0, this, &Frm201Purchase::itemHandedBack);
    }
}

QWidget* Frm201Purchase::openScreen(const QString& name)
{
    // With no opener set, no screen opens and the result is null.
    return opener_ ? opener_(this, name) : nullptr;
}

// ---------------------------------------------------------------- status

void Frm201Purchase::prompt(const QString& text)
{
    SpMaSS->setCaption(text);
}

// The refusal shows at once and Timer1 starts flashing it every 300 ms.
void Frm201Purchase::refuseOnStatusLine(const QString& text)
{
    LBerr->setCaption(text);
    Timer1->start(300);
}

// Restarting at 1000 ms marks the refusal as answered: Timer1_Timer clears it on the next tick.
// With nothing shown, nothing changes.
void Frm201Purchase::acceptedOnStatusLine()
{
    if (Timer1->isActive() || !LBerr->Caption().isEmpty()) {
        Timer1->start(1000);
    }
}

void Frm201Purchase::Timer1_Timer()
{
    constexpr ColorValue Cyan = 0x00FFFFC0; // RGB 192, 255, 255
    constexpr ColorValue Red = 0x000000FF;
    // The Tag property alternates between "1" and "0" so that each tick swaps the two colours.
    const bool on = LBerr->property("Tag").toString() != QLatin1String("1");
    LBerr->setForeColor(on ? Cyan : Red);
    LBerr->setBackColor(on ? Red : Cyan);
    LBerr->setProperty("Tag", on ? QStringLiteral("1") : QStringLiteral("0"));
    // The 1000 ms interval is set only by acceptedOnStatusLine, so a refusal flashes until a later
    // entry is accepted and is cleared about a second after that.
    if (Timer1->interval() == 1000) {
        LBerr->setBackColor(color::ButtonFace);
        LBerr->setCaption(QString());
        Timer1->stop();
    }
}

// ---------------------------------------------------------------- header

void Frm201Purchase::Combo1_Click()
{
    // Any text but "Credit" counts as cash for the title and colours.
    const bool credit = Combo1->currentText() == QLatin1String("Credit");
    if (book_ == Book::RawMaterial) {
        lbpur->setCaption(credit ? QStringLiteral("Purchase   Excise Entry")
                                 : QStringLiteral("Purchase   Cash   Entry"));
    } else {
        lbpur->setCaption(credit ? QStringLiteral("Purchase   Credit   Entry")
                                 : QStringLiteral("Purchase   Cash   Entry"));
    }
    const ColorValue colour = credit ? CreditColour : CashColour;
    lbpur->setBackColor(colour);
    QPalette p = LB1->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    LB1->setPalette(p);
}

void Frm201Purchase::Check1_Click()
{
    // Toggling discards the bill on screen, because CmdNewCredit_Click starts a new one, which
    // also fills the defaults GENERAL and RD when the box is unticked.
    const bool set = Check1->isChecked();
    for (const char* name : {"LabelPtype", "LabelPurtp"}) {
        // The captions are found by the object names layOut gave them.
        findChild<QLabel*>(QString::fromLatin1(name))->setVisible(set);
    }
    AtPtype->setVisible(set);
    AtPurtp->setVisible(set);
    CmdNewCredit_Click();
}

// An empty box is filled with today and the caret stays. A valid typed date clears the mark and
// moves on to next. Anything else shows the mark and restores the box's previous date.
void Frm201Purchase::dateEnter(DateBox* box, int label, QWidget* next)
{
    if (box->isEmpty()) {
        box->setDate(QDate::currentDate());
        return;
    }
    if (box->takeTyped()) {
        LbDtt[label]->hide();
        next->setFocus(Qt::TabFocusReason);
    } else {
        LbDtt[label]->show();
        box->putBack();
    }
}

// Deferred so that selecting the text comes after the box's own focus-in handling, and only if the
// box still has focus by then.
void Frm201Purchase::selectDateWhenFocused(DateBox* box)
{
    // After the box's own focus handling: typing replaces the whole date.
    QTimer::singleShot(0, box, [box] {
        if (box->box()->hasFocus()) {
            box->box()->selectAll();
        }
    });
}

// The result is always true, so leaving a date box is never blocked; missing dates are caught by
// the bill check.
bool Frm201Purchase::dateLeft(DateBox* box, int label)
{
    const bool taken = box->takeTyped();
    LbDtt[label]->setVisible(!taken);
    // A date refused goes, as in every date box; an emptied box stays empty
    // for the checks before a save to ask for the date. The caret goes on:
    // the mark says what was put back.
    if (!taken && !box->isEmpty()) {
        box->putBack();
    }
    return true;
}

void Frm201Purchase::TxtBilno_Enter()
{
    // An empty bill number keeps the caret in the box.
    if (TxtBilno->text().isEmpty()) {
        return;
    }
    LbDtt[2]->hide();
    DtBilldt->box()->setFocus(Qt::TabFocusReason);
}

void Frm201Purchase::AtPtype_KeyPress(int& keyAscii)
{
    // Letters are turned to upper case as they are typed.
    ConvertKeyCase(AtPtype->Text(), keyAscii, UpperCase, caseTag_);
    if (keyAscii != keys::Enter) {
        return;
    }
    keyAscii = 0;
    leaves_->enter(AtPtype);
    // When the type opened the frame of classes, the focus is left to that frame.
    if (!FMGroup->isVisible()) {
        (book_ == Book::RawMaterial ? static_cast<QWidget*>(DtEntdt->box()) : TxtChaNo)->setFocus(Qt::TabFocusReason);
    }
}

// Returns true when the type is empty, matches the list choice, or exists as a group. Returns
// false while the frame is open, when the lookup fails (known is empty, so has_value() gives
// false), or when it opens the frame.
bool Frm201Purchase::purchaseTypeKnown()
{
    const QString type = AtPtype->Text().trimmed();
    // An empty type is for the bill check to ask for.
    if (type.isEmpty() || AtPtype->ListText() == AtPtype->Text()) {
        return true;
    }
    if (FMGroup->isVisible()) {
        return false; // its class is being chosen
    }
    const auto known = act(Title, [&] { return groupExists(db(), type); });
    if (!known || *known) {
        return known.has_value();
    }
    // A type that is no group yet: the user chooses its class.
    FMGroup->move(0, 0);
    FMGroup->show();
    FMGroup->raise();
    body_->setEnabled(false);
    CmdGROUP[0]->setFocus(Qt::OtherFocusReason);
    return false;
}

void Frm201Purchase::CmdGROUP_Click(int index)
{
    // A "&&" in the button text stands for a literal ampersand, so it is shown as one "&" in the
    // question.
    const QString name = CmdGROUP[index]->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    const Answer answer = MsgBox(QStringLiteral("R U Sure Selected Group is ") + name,
                                 QStringLiteral("Confermation..."), MsgIcon::None, MsgButtons::YesNo);
    globals().MsgAnswer = static_cast<int>(answer);
    if (answer != Answer::Yes) {
        AtPtype->setText(QString());
        closeGroupFrame();
        AtPtype->textBox()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const Outcome o = act(Title, [&] {
        // The chosen button's Tag carries the class under which the new type is stored.
        return addPurchaseType(db(), AtPtype->Text().trimmed(), CmdGROUP[index]->property("Tag").toString());
    });
    closeGroupFrame();
    if (!o.ok()) {
        AtPtype->setText(QString());
        AtPtype->textBox()->setFocus(Qt::OtherFocusReason);
        return;
    }
    (book_ == Book::RawMaterial ? static_cast<QWidget*>(DtEntdt->box()) : TxtChaNo)->setFocus(Qt::TabFocusReason);
}

void Frm201Purchase::closeGroupFrame()
{
    // The fields first, so that the focus leaving the frame has a place.
    body_->setEnabled(true);
    FMGroup->hide();
    // Hands the active window back after the frame hides.
    window()->activateWindow();
}

void Frm201Purchase::AtxtPname_KeyPress(int& keyAscii)
{
    ConvertKeyCase(AtxtPname->Text(), keyAscii, UpperCase, caseTag_);
    if (keyAscii != keys::Enter) {
        return;
    }
    keyAscii = 0;
    // A false result means the party look-up refused the name, and the caret stays on it.
    if (!leaves_->enter(AtxtPname)) {
        return;
    }
    // Raw material goes on to the register column, items to the city.
    QWidget* next = book_ == Book::RawMaterial ? static_cast<QWidget*>(AtPurtp->textBox()) : AtCity->textBox();
    next->setFocus(Qt::TabFocusReason);
}

// The code is reset before the look-up, so a name that is not found leaves 0. A credit bill needs
// a known party; a cash bill or a failed look-up is let through with code 0.
bool Frm201Purchase::lookUpParty()
{
    if (FMGroup->isVisible()) {
        return true;
    }
    const QString name = AtxtPname->Text();
    partyLedcd_ = 0;
    // When a bill is being edited, the look-up also gets the loaded bill.
    const auto party = act(Title, [&] { return findBillParty(db(), name, loaded_ ? &*loaded_ : nullptr); });
    // When no party was found, or the look-up failed, the panel reads "New Party..........".
    showParty(party ? *party : std::nullopt);
    if (party && *party) {
        partyLedcd_ = (*party)->code;
        return true;
    }
    if (!party || Combo1->currentText() == QLatin1String("Cash")) {
        return true;
    }
    MsgBox(QStringLiteral("   Please Check The Party Name....!   "), StopTitle, MsgIcon::Critical);
    AtxtPname->textBox()->setFocus(Qt::OtherFocusReason);
    return false;
}

void Frm201Purchase::showParty(const std::optional<Party>& party)
{
    // Each address line shows on its own line of the panel.
    LB1->setText(party ? party->address.join(QLatin1Char('\n')) : QStringLiteral("New Party.........."));
}

void Frm201Purchase::AtCity_KeyPress(int& keyAscii)
{
    ConvertKeyCase(AtCity->Text(), keyAscii, UpperCase, caseTag_);
    if (keyAscii != keys::Enter) {
        return;
    }
    keyAscii = 0;
    // AtCity exists only on the item screen, where Check1 does too.
    if (Check1->isChecked()) {
        AtPurtp->textBox()->setFocus(Qt::TabFocusReason);
    } else {
        enterLinesGrid();
    }
}

void Frm201Purchase::AtPurtp_KeyPress(int& keyAscii)
{
    ConvertKeyCase(AtPurtp->Text(), keyAscii, UpperCase, caseTag_);
    if (keyAscii != keys::Enter) {
        return;
    }
    keyAscii = 0;
    if (boxMode()) {
        enterBoxGrid();
    } else {
        enterLinesGrid();
    }
}

void Frm201Purchase::txtRmark_Enter()
{
    // A positive gross sends the caret to the amount. Otherwise, in line mode the item editor
    // opens on the current row, or on the last row when none is current; in box mode Enter does
    // nothing.
    if (Val(TxtToAmt->text()) > 0) {
        TxtToAmt->setFocus(Qt::TabFocusReason);
        return;
    }
    if (!boxMode()) {
        MSF->setEnabled(true);
        if (MSF->currentRow() < 0) {
            MSF->setCurrentCell(MSF->rowCount() - 1, 1);
        }
        showItemEditor();
        putItemText(cell(MSF, MSF->currentRow(), MSF->currentColumn()));
        AtDisc->textBox()->setFocus(Qt::OtherFocusReason);
    }
}

void Frm201Purchase::openNewParty()
{
    openScreen(QStringLiteral("frm103LedMaster"));
}

// Focus-in sets the prompt and focus-out does each field's tidy-up, and both let the event
// through. Key presses carry each field's Enter chain, the space refusal in the entry date and the
// one-sign rule of the charge sign boxes.
bool Frm201Purchase::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Prompts.
    if (type == QEvent::FocusIn) {
        if (watched == AtPtype->textBox()) {
            prompt(QStringLiteral("Please Enter PurchaseType"));
        } else if (watched == DtEntdt->box()) {
            prompt(QStringLiteral("Plese Enter Entry Date"));
        } else if (watched == DtBilldt->box()) {
            prompt(QStringLiteral("Plese Enter Bill Date "));
        } else if (watched == TxtBilno) {
            prompt(QStringLiteral("Plese Enter Bill No"));
        } else if (watched == AtxtPname->textBox()) {
            prompt(QStringLiteral("Plese Enter Party Name"));
        } else if (watched == AtPurtp->textBox()) {
            prompt(QStringLiteral("Plese Enter Register Colum  "));
        } else if (watched == txtRmark) {
            prompt(QStringLiteral("Plese Enter Any Remark.."));
        } else if (watched == AtDisc->textBox()) {
            prompt(QStringLiteral("Plese Enter Item"));
        } else if (watched == txtin) {
            if (MSF->currentColumn() == 3) {
                prompt(QStringLiteral("Plese Enter Item Quntity"));
            } else if (MSF->currentColumn() == 4) {
                prompt(QStringLiteral("Plese Enter Item Rate"));
            }
        }
        return false;
    }
    if (type == QEvent::FocusOut && isFieldFocusChange(event)) {
        if (watched == TxtBilno) {
            LbDtt[2]->setVisible(TxtBilno->text().isEmpty());
        } else if (watched == AtDisc->textBox()) {
            // Deferred because the focus may move into AtDisc's own list; the editor hides only
            // once the focus has left AtDisc entirely.
            QTimer::singleShot(0, this, [this] {
                if (!AtDisc->isAncestorOf(QApplication::focusWidget())) {
                    AtDisc->hide();
                    acceptedOnStatusLine();
                }
            });
        } else if (watched == txtin) {
            txtin->hide();
        } else if (watched == txtin2) {
            txtin2->hide();
        } else if (watched == TxtNtamt) {
            netLeft();
        }
        for (int i = 0; i < ChargeRowCount; ++i) {
            // Leaving a percent box recomputes that row's amount from the current gross.
            if (watched == Per[i]) {
                ChargeRows rows = chargeRows();
                applyPercent(book_, i, Val(TxtToAmt->text()), rows);
                txtAMO[i]->setText(rows.at(i).amount);
            }
        }
        return false;
    }
    if (type != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtin) {
        // Replaced key events pass through untouched; the others go to the editor's own key
        // handler.
        return !isReplacedKeyEvent(event) && txtin_KeyPress(key);
    }
    if (watched == txtin2) {
        return !isReplacedKeyEvent(event) && txtin2_KeyPress(key);
    }
    if (watched == MSF) {
        // Keys typed in the grid itself, not those its editors pass on.
        if (MSF->hasFocus()) {
            MSF_KeyDown(keyCodeOf(key));
        }
        return false;
    }
    // Swallowed here, so a space never reaches the entry date.
    if (watched == DtEntdt->box() && key->key() == Qt::Key_Space) {
        return true; // the entry date takes no blank
    }
    if (isEnterKey(event)) {
        if (watched == DtEntdt->box()) {
            dateEnter(DtEntdt, 0, TxtChaNo);
            return true;
        }
        if (watched == DtBilldt->box()) {
            dateEnter(DtBilldt, 1, AtxtPname->textBox());
            return true;
        }
        if (watched == TxtBilno) {
            TxtBilno_Enter();
            return true;
        }
        if (watched == txtRmark) {
            txtRmark_Enter();
            return true;
        }
        if (watched == TxtNtamt) {
            enableSave();
            CmdSaveCredit->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == qty1) {
            txtRmark->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Enter walks each charge row from sign to percent to amount, then to the next row's sign;
        // after the last row's amount the caret goes to the net.
        for (int i = 0; i < ChargeRowCount; ++i) {
            if (watched == dis1[i]) {
                Per[i]->setFocus(Qt::TabFocusReason);
                Per[i]->selectAll();
                return true;
            }
            if (watched == Per[i]) {
                txtAMO[i]->setFocus(Qt::TabFocusReason);
                txtAMO[i]->selectAll();
                return true;
            }
            if (watched == txtAMO[i]) {
                if (i + 1 < ChargeRowCount) {
                    dis1[i + 1]->setFocus(Qt::TabFocusReason);
                    dis1[i + 1]->selectAll();
                } else {
                    TxtNtamt->setFocus(Qt::TabFocusReason);
                    TxtNtamt->selectAll();
                }
                return true;
            }
        }
        return false;
    }
    for (int i = 0; i < ChargeRowCount; ++i) {
        if (watched == dis1[i]) {
            // The sign box holds one sign: "+" or "-" replaces it.
            if (key->text() == QLatin1String("+") || key->text() == QLatin1String("-")) {
                dis1[i]->setText(key->text());
                return true;
            }
            // Any other character is refused; Backspace, Tab and the
            // arrows do their work.
            return keyAsciiOf(key) >= keys::Blank;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- New, save, reload, delete

void Frm201Purchase::CmdNewCredit_Click()
{
    // The bill is new from here: no loaded bill and no selected number.
    globals().SelectedNo = 0;
    loaded_.reset();
    // Raised while the screen clears and fills fields itself, and dropped once the charge defaults
    // are in.
    ++settingText_;
    ClearTextControls(this);
    for (int i = 0; i < ChargeRowCount; ++i) {
        dis1[i]->setText(QStringLiteral("+"));
        Per[i]->setText(QStringLiteral("0"));
    }
    --settingText_;
    txtin->hide();
    AtDisc->hide();
    CmdDELETE->setEnabled(false);
    MSF->setRowCount(0);
    MSF->setRowCount(1);
    // The line grid stays disabled until the clerk reaches it.
    MSF->setEnabled(false);
    if (MSF2) {
        txtin2->hide();
        atdisc2->hide();
        MSF2->setRowCount(0);
        MSF2->setRowCount(1);
        b2bchk->setEnabled(true);
        boxAmountFollows_ = true;
    }
    FramExcise->hide();
    // The cash/credit box keeps the value of the last bill reloaded, so a
    // cash bill is started after reloading one.
    const auto next = act(Title, [&] { return proposedEntryNumber(db(), book_); });
    // When the proposal fails, the number shown is 1.
    TxtEntno->setText(next ? QString::number(*next) : QStringLiteral("1"));
    DtEntdt->setDate(QDate::currentDate());
    // The picker is set to today, but the box is cleared, so the bill date must be typed or
    // picked.
    DtBilldt->setPickerDate(QDate::currentDate());
    DtBilldt->clear();
    LB1->clear();
    prompt(QString());
    partyLedcd_ = 0;
    CmdSaveCredit->setEnabled(false);
    if (lblaction) {
        lblaction->hide();
    }
    // Without "Pur Type Set", the item screen fills the hidden type and register fields with
    // GENERAL and RD.
    if (book_ == Book::RawMaterial || Check1->isChecked()) {
        AtPtype->textBox()->setFocus(Qt::OtherFocusReason);
    } else {
        AtPtype->setText(QStringLiteral("GENERAL"));
        AtPurtp->setText(QStringLiteral("RD"));
        TxtChaNo->setFocus(Qt::OtherFocusReason);
    }
    // Called after every reset, so that leaves_ takes the fresh texts as set by the screen.
    leaves_->filledByScreen();
}

// A snapshot of the fields for checking and saving. On raw material, an entry date or bill date
// that cannot be taken stays unset, for the check to ask for.
BillEntry Frm201Purchase::entry() const
{
    BillEntry e;
    e.book = book_;
    e.boxes = boxMode();
    // Always false for raw material, which has no Check1.
    e.typeSet = Check1 && Check1->isChecked();
    e.purchaseType = AtPtype->Text();
    e.registerColumn = AtPurtp->Text();
    e.cash = Combo1->currentText() == QLatin1String("Cash");
    e.challanNo = TxtChaNo->text();
    e.billNo = TxtBilno->text();
    // The item screen does not show its entry date: today for a new bill,
    // the stored one for a reloaded bill.
    if (book_ == Book::Item) {
        e.entryDate = loaded_ ? loaded_->entryDate : QDate::currentDate();
    } else if (DtEntdt->takeTyped()) {
        e.entryDate = DtEntdt->pickerDate();
    }
    if (DtBilldt->takeTyped()) {
        e.billDate = DtBilldt->pickerDate();
    }
    e.partyName = AtxtPname->Text();
    e.partyCode = partyLedcd_;
    e.place = AtCity ? AtCity->Text() : QString();
    e.remarks = txtRmark->text();
    e.gross = TxtToAmt->text();
    e.charges = chargeRows();
    // Every line row is taken, including the last one.
    for (int r = 0; r < MSF->rowCount(); ++r) {
        e.lines.append({cell(MSF, r, 1), cell(MSF, r, 2), cell(MSF, r, 3), cell(MSF, r, 4), cell(MSF, r, 5),
                        cell(MSF, r, 6)});
    }
    if (MSF2) {
        // The last row is the entry row.
        for (int r = 0; r + 1 < MSF2->rowCount(); ++r) {
            e.boxList.append({cell(MSF2, r, 1), cell(MSF2, r, 2), cell(MSF2, r, 3), cell(MSF2, r, 4),
                              cell(MSF2, r, 5), cell(MSF2, r, 6)});
        }
    }
    return e;
}

void Frm201Purchase::showRefusal(const BillRefusal& refusal)
{
    // The message goes either to the flashing status line or to a dialog; the switch then puts the
    // caret on the field at fault.
    const Outcome& o = refusal.outcome;
    if (o.look == Outcome::Look::StatusLine) {
        refuseOnStatusLine(o.message);
    } else {
        showOutcome(Title, o);
    }
    constexpr ColorValue Yellow = 0x0000FFFF;
    switch (refusal.field) {
    case BillField::Text:
        // For a plain text field, the refusal names the widget by its object name.
        if (QWidget* box = body_->findChild<QWidget*>(o.field)) {
            box->setFocus(Qt::OtherFocusReason);
        }
        break;
    case BillField::PurchaseType:
        AtPtype->setBackColor(Yellow);
        AtPtype->textBox()->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::RegisterColumn:
        // Only the register column stays marked yellow; the type's yellow from an earlier refusal
        // is cleared.
        AtPtype->setBackColor(color::WindowBackground);
        AtPurtp->setBackColor(Yellow);
        AtPurtp->textBox()->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::EntryDate:
        // An empty date is missing rather than wrong, so no error mark is shown for it.
        if (!DtEntdt->isEmpty()) {
            LbDtt[0]->show();
        }
        DtEntdt->box()->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::BillDate:
        if (!DtBilldt->isEmpty()) {
            LbDtt[1]->show();
        }
        DtBilldt->box()->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::BillNo:
        TxtBilno->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::Party:
        AtxtPname->textBox()->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::Gross:
        CmdSaveCredit->setEnabled(false);
        break;
    case BillField::LineItem:
    case BillField::Lines:
        MSF->setEnabled(true);
        // A row below 0 becomes row 0.
        MSF->setCurrentCell(std::max(refusal.row, 0), 1);
        showItemEditor();
        // For an item refused as INVALID the editor opens empty; otherwise it holds the row's
        // text.
        if (refusal.field == BillField::LineItem && refusal.outcome.message.contains(QLatin1String("INVALID"))) {
            putItemText(QString());
        } else {
            putItemText(cell(MSF, MSF->currentRow(), 1));
        }
        AtDisc->textBox()->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::LineCell:
        MSF->setEnabled(true);
        MSF->setCurrentCell(refusal.row, refusal.column);
        showCellEditor();
        putCellText(cell(MSF, refusal.row, refusal.column));
        break;
    case BillField::BoxCell:
        MSF2->setCurrentCell(std::max(refusal.row, 0), refusal.column);
        if (refusal.column == 2 || refusal.column == 4) {
            // The lot and the grade are chosen from their lists.
            showBoxListEditor(refusal.column);
            putBoxListText(cell(MSF2, MSF2->currentRow(), refusal.column));
            atdisc2->textBox()->setFocus(Qt::OtherFocusReason);
            break;
        }
        showBoxTextEditor();
        putBoxText(cell(MSF2, MSF2->currentRow(), refusal.column));
        break;
    case BillField::Charges:
        FramExcise->show();
        FramExcise->raise();
        Per[refusal.row]->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::Net:
        TxtNtamt->setFocus(Qt::OtherFocusReason);
        break;
    case BillField::None:
        break;
    }
}

// Each step waits on the one before: text lengths, pending leave actions, the net and the gross
// recomputed, the bill rebuilt, then checkBill with the bill's own entry number (0 for a new one).
// Only a bill that passes reaches the confirmation and saveBill.
void Frm201Purchase::CmdSaveCredit_Click()
{
    // A text too long for its column is refused first: what the fields'
    // leaving does next takes the texts as they are (a purchase type is
    // offered as a new group).
    if (const BillCheck tooLong = checkBillTexts(entry())) {
        showRefusal(*tooLong);
        return;
    }
    // The bill names the party its look-up found, and a type that is no
    // group yet has its class, however the clerk left those fields.
    if (!leaves_->commitPending()) {
        return;
    }
    // The net is taken before the bill is built.
    netLeft();
    if (!boxMode()) {
        recomputeLinesGross();
    } else {
        recomputeBoxTotals();
    }
    // Built again after the recomputation, so the gross sent matches the grid.
    const BillEntry e = entry();
    const qint32 own = loaded_ ? loaded_->entry : 0;
    const auto check =
        act(Title, [&] { return checkBill(db(), e, own, companyPeriod(), loaded_ ? &*loaded_ : nullptr); });
    if (!check) {
        return;
    }
    if (*check) {
        showRefusal(**check);
        return;
    }
    // Passing the check clears any yellow left from an earlier refusal.
    AtPtype->setBackColor(color::WindowBackground);
    AtPurtp->setBackColor(color::WindowBackground);
    CmdSaveCredit->setEnabled(true);
    const bool edit = loaded_.has_value();
    const Answer answer = edit ? MsgBox(QStringLiteral("   Edit This Entry....???  "),
                                        QStringLiteral(" M o d i f y    E n t r y . . .  . "), MsgIcon::None,
                                        MsgButtons::YesNo)
                               : MsgBox(QStringLiteral("   Save This Entry....???  "),
                                        QStringLiteral(" S a v e. . .  . "), MsgIcon::None, MsgButtons::YesNo);
    if (answer != Answer::Yes) {
        MsgBox(QStringLiteral("No Save.."), Title);
        return;
    }
    const Outcome o = act(Title, [&] { return saveBill(db(), e, loaded_ ? &*loaded_ : nullptr, companyPeriod()); });
    // When the stored bill changed meanwhile, the bill's own entry is reloaded from the database
    // in place of the save; for a new bill, own is 0.
    if (o.kind == Outcome::Kind::ChangedByOther) {
        globals().SelectedNo = own;
        Command1_Click();
        return;
    }
    if (!o.ok()) {
        return;
    }
    MsgBox(QStringLiteral("Seved.."), Title);
    // After a save the screen starts the next bill.
    CmdNewCredit_Click();
    CmdSaveCredit->setEnabled(false);
}

void Frm201Purchase::Command1_Click()
{
    txtin->hide();
    // Loads whatever number SelectedNo holds; a missing bill gives a message and a blank screen.
    const qint32 number = globals().SelectedNo;
    const auto found = act(Title, [&] { return loadBill(db(), book_, number); });
    if (!found) {
        return;
    }
    if (!*found) {
        MsgBox(QStringLiteral("Record Not Found..."), {}, MsgIcon::Critical);
        CmdNewCredit_Click();
        return;
    }
    showBill(**found);
}

void Frm201Purchase::showBill(const LoadedBill& l)
{
    const BillEntry& e = l.bill;
    // Clearing the screen resets SelectedNo and loaded_, so both are set again after it.
    CmdNewCredit_Click();
    globals().SelectedNo = l.entry;
    loaded_ = l;
    ++settingText_;
    TxtEntno->setText(QString::number(l.entry));
    AtPtype->setText(e.purchaseType);
    // Index 1 is Cash and 0 is Credit, the order in which buildHeader added them.
    Combo1->setCurrentIndex(e.cash ? 1 : 0);
    DtEntdt->setDate(l.entryDate);
    showWhole(TxtBilno, e.billNo);
    if (e.billDate) {
        DtBilldt->setDate(*e.billDate);
    }
    AtxtPname->setText(e.partyName);
    // The bill keeps its party by code, even if the account was renamed.
    partyLedcd_ = e.partyCode;
    const auto party = act(Title, [&] { return partyByCode(db(), e.partyCode); });
    showParty(party ? *party : std::nullopt);
    AtPurtp->setText(e.registerColumn);
    showWhole(txtRmark, e.remarks);
    if (AtCity) {
        AtCity->setText(e.place);
    }
    showWhole(TxtChaNo, e.challanNo);
    if (b2bchk) {
        b2bchk->setChecked(e.boxes);
        setBoxMode(e.boxes);
        // A bill is edited as it was stored.
        b2bchk->setEnabled(false);
    }
    MSF->setEnabled(true);
    if (e.boxes) {
        MSF2->setRowCount(0);
        for (int i = 0; i < l.boxes.size(); ++i) {
            const BoxRow& b = e.boxList.at(i);
            MSF2->insertRow(i);
            setCell(MSF2, i, 0, QString::number(i + 1));
            setCell(MSF2, i, 1, b.boxNo);
            setCell(MSF2, i, 2, b.lot);
            setCell(MSF2, i, 3, b.denier);
            setCell(MSF2, i, 4, b.grade);
            setCell(MSF2, i, 5, b.cops);
            setCell(MSF2, i, 6, b.netWeight);
            // Column 7 holds the box's stored rate, "0" when it has none.
            setCell(MSF2, i, 7, l.boxes.at(i).rate.isNull() ? QStringLiteral("0") : l.boxes.at(i).rate.toString());
        }
        // An empty row is added at the end for new boxes, and entry() leaves it out.
        MSF2->insertRow(MSF2->rowCount());
        // The stored amount stays until the rate or a weight changes.
        boxAmountFollows_ = false;
        TxtToAmt->setText(e.gross);
        const double total = totalWeight(e.boxList);
        showWhole(qty1, CStr(total));
        // The rate is the gross over the total weight: 1000 over 400 gives "2.50"; with no weight
        // it is 0.
        rate1->setText(Format(total > 0 ? Val(e.gross) / total : 0, QStringLiteral("#0.00")));
    } else {
        MSF->setRowCount(0);
        for (int i = 0; i < l.lines.size(); ++i) {
            const StoredLine& s = l.lines.at(i);
            const LineRow& r = e.lines.at(i);
            MSF->insertRow(i);
            setCell(MSF, i, 0, QString::number(i + 1));
            setCell(MSF, i, 1, r.item);
            setCell(MSF, i, 2, r.unit);
            setCell(MSF, i, 3, r.quantity);
            setCell(MSF, i, 4, r.rate);
            setCell(MSF, i, 5, r.amount);
            setCell(MSF, i, 6, r.itemNumber);
            // Columns 7 and 8 hold the line's stock and "F" for a locked line, "T" otherwise.
            setCell(MSF, i, 7, CStr(s.stock));
            setCell(MSF, i, 8, s.locked() ? QStringLiteral("F") : QStringLiteral("T"));
        }
        addLineRow();
        // The gross is summed from the lines, not taken from the stored value.
        TxtToAmt->setText(CStr(linesGross(e.lines)));
    }
    showChargeRows(e.charges);
    --settingText_;
    // The net is shown after settingText_ drops back.
    showNet();
    // An issued bill cannot be saved; on raw material the notice says why.
    CmdDELETE->setEnabled(l.deletable());
    CmdSaveCredit->setEnabled(!l.issued());
    if (lblaction) {
        lblaction->setVisible(l.issued());
    }
    leaves_->filledByScreen();
    txtRmark->setFocus(Qt::OtherFocusReason);
}

void Frm201Purchase::CmdDELETE_Click()
{
    // Only a loaded bill can be deleted.
    if (!loaded_) {
        return;
    }
    const Answer answer = MsgBox(QStringLiteral("Are You Sure You Want To Delete This Purchase Entry....???"),
                                 QStringLiteral("Purchase Enrty Remove ??"), MsgIcon::None, MsgButtons::YesNo);
    globals().MsgAnswer = static_cast<int>(answer);
    if (answer != Answer::Yes) {
        return;
    }
    const Outcome o = act(Title, [&] { return deleteBill(db(), *loaded_); });
    // When the stored bill changed meanwhile, the bill in SelectedNo, set by showBill, is
    // reloaded.
    if (o.kind == Outcome::Kind::ChangedByOther) {
        Command1_Click();
        return;
    }
    if (!o.ok()) {
        return;
    }
    CmdDELETE->setEnabled(false);
    MsgBox(QStringLiteral(" Purchase Entry Deleted. . . . . ."), QStringLiteral(" Purchase Entry "),
           MsgIcon::Information);
    CmdNewCredit_Click();
}

void Frm201Purchase::CmdSearch_Click()
{
    // Only one search is open at a time; pressing again brings it forward.
    if (search_) {
        showScreenBeside(this, search_);
        return;
    }
    auto* search = new Frm201PurDel(book_);
    search_ = search;
    connect(search, &Frm201PurDel::closed, this, &Frm201Purchase::searchClosed);
    // The screen stays disabled until searchClosed.
    setEnabled(false);
    showScreenBeside(this, search);
}

void Frm201Purchase::searchClosed(qint32 chosen)
{
    setEnabled(true);
    activateScreen(this);
    // A bill chosen is loaded; closed without a choice, the screen stays as
    // it is (a bill being edited keeps its unsaved changes).
    if (chosen > 0) {
        globals().SelectedNo = chosen;
        Command1_Click();
    }
}

void Frm201Purchase::CmdExit_Click()
{
    // The search, if open, closes first, so its closed signal comes back before this screen goes.
    if (search_) {
        search_->close();
    }
    signin::closeScreen(this);
}

} // namespace mb::purchase
