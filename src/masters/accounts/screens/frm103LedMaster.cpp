/*
 * Runs the ledger master screen. Typing a name narrows a list of ledgers taken from the company
 * database, or from the pool of all companies when "All Company" is ticked. Choosing a company row
 * loads that account into edit mode, where the name moves to TxtEdit; choosing a pool row copies
 * its details into a new entry. entry() gathers the boxes into a LedgerEntry: Save checks and adds
 * it, or saves it over loaded_, the account being edited, and Delete acts on loaded_ only. A
 * refusal moves the focus to the field it names and brings up that field's tab, and a refusal
 * shown on the status line blinks through Timer1. The opening balance box stays disabled until
 * Credit or Debit is chosen, and reaching it checks the group and sub-group.
 */
#include "masters/accounts/screens/frm103LedMaster.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Arrivals.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/STxt.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/SubGroups.h"
#include "masters/accounts/screens/MasterScreens.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::accounts {

namespace {

// Entries: the name, 48 blanks and the code.
constexpr int ListBlanks = 48;
// The list's background shows where its rows come from: the company or the pool. ChAllcomp_Click
// switches the colour and CmdNew_Click sets it back.
const QColor CompanyListColour(255, 255, 192); // light yellow
const QColor PoolListColour(255, 224, 192);    // light orange
// The error line's colours (&H00BBGGRR): light cyan and red.
constexpr ColorValue LightCyan = 0xFFFFC0;
constexpr ColorValue Red = 0x0000FF;
// BlinkMs is the interval while a refusal blinks and ClearAfterMs the interval of the single tick
// that clears the line; Timer1_Timer tells the two apart by the interval.
constexpr int BlinkMs = 200;
constexpr int ClearAfterMs = 1000;

QSqlDatabase company()
{
    return data::companyDb();
}

// Pool lookups and the pool copy of a saved account go to the application database.
QSqlDatabase pool()
{
    return data::appDb();
}

QLabel* label(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

Atext* atext(QWidget* parent, int maxLength = 0)
{
    // A maxLength of 0 keeps the Atext's own limit.
    auto* a = new Atext(parent);
    if (maxLength > 0) {
        a->setMaxLength(maxLength);
    }
    return a;
}

// A box of the address or tax tab, named as the save's refusals name it,
// typing at most what the account's texts take.
STxt* stxt(QWidget* parent, const QString& name, int maxLength)
{
    auto* s = new STxt(parent);
    s->setObjectName(name);
    s->setMaxLength(maxLength);
    return s;
}

// Typed letters become capitals.
void upperCase(Atext* box)
{
    QObject::connect(box, &Atext::KeyPress, box, [](int& key) {
        int tag = 0;
        ConvertKeyCase({}, key, UpperCase, tag);
    });
}

void digitsOnly(Atext* box)
{
    // The box receives only the key DigitKeyFilter returns in place of the one typed.
    QObject::connect(box, &Atext::KeyPress, box, [](int& key) { key = DigitKeyFilter(key); });
}

// Unticks every button of an exclusive group.
void clearChoice(QButtonGroup* group)
{
    // An exclusive group does not let its checked button be unticked, so exclusivity is lifted for
    // the loop and then restored.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        b->setChecked(false);
    }
    group->setExclusive(true);
}

} // namespace

frm103LedMaster::frm103LedMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm103LedMaster"));
    setWindowTitle(QStringLiteral("Ledger Master"));
    setProperty("FixedBorder", true);

    auto* banner = bannerLabel(QStringLiteral("LEDGER MASTER "), this);
    Label5 = modeLabel(this);

    TxtLedcd = codeBox(this);
    const QFont courier = fixedFont(QStringLiteral("Courier"), 12);
    txtLednm = new QLineEdit(this);
    TxtEdit = new QLineEdit(this);
    TxtEdit->hide();
    for (QLineEdit* e : {txtLednm, TxtEdit}) {
        // Names of up to 40 characters, also when an account is renamed: a
        // shorter edit box would cut a long name on the next save.
        setTypingLimit(e, LedgerNameWidth);
        e->setFont(courier);
        installKeyFilter(e, KeyFilterKind::UpperCase);
        // The screen filters these boxes' keys so that Enter moves the focus; see eventFilter.
        e->installEventFilter(this);
    }
    AtGroup = atext(this);
    AtGroup->setObjectName(QStringLiteral("AtGroup"));
    AtGroup->setListRows([] { return groupNames(company()); });
    AtxtSubGNmae = atext(this);
    AtxtSubGNmae->setObjectName(QStringLiteral("AtxtSubGNmae"));
    // The sub-group rows depend on the group box's text at the time they are asked for, so
    // choosing the group first narrows them.
    AtxtSubGNmae->setListRows([this] { return subGroupNamesOf(company(), AtGroup->Text()); });
    Atext1 = atext(this);
    Atext1->setObjectName(QStringLiteral("Atext1"));
    Atext1->setListRows([] { return brokerNames(company()); });
    for (Atext* a : {AtGroup, AtxtSubGNmae, Atext1}) {
        upperCase(a);
    }
    Option1[0] = new QRadioButton(QStringLiteral("Credit"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Debit"), this);
    balanceSign_ = new QButtonGroup(this);
    txtbalop = new QLineEdit(QStringLiteral("0"), this);
    txtbalop->setAlignment(Qt::AlignRight);
    setTypingLimit(txtbalop, 10);
    installKeyFilter(txtbalop, KeyFilterKind::Decimal, 2);
    txtbalop->installEventFilter(this);
    // Reaching the opening balance tests the group and sub-group: the clerk
    // coming to it, not a message box or the menu giving the caret back. The
    // messages wait until the caret has landed.
    arrivals_ = new Arrivals(this);
    arrivals_->add(txtbalop, [this] {
        // A zero-delay timer defers the check until the focus has settled, and the check runs only
        // if the caret is still in the balance box; focus that passes straight on to another field
        // skips it.
        QTimer::singleShot(0, this, [this] {
            if (txtbalop->hasFocus()) {
                entryCheck();
            }
        });
    });

    auto* listLabel = label("Click For Edit Or Change Ledger  Name", this);
    List1 = new QListWidget(this);
    List1->setFont(fixedFont(QStringLiteral("Lucida Console"), 9));
    List1->setToolTip(QStringLiteral("Click For Edit Or Chane Ledger  Name"));
    List1->setMinimumSize(250, 180);
    setListBackground(List1, CompanyListColour);
    ChAllcomp = new QCheckBox(QStringLiteral("All  Company"), this);

    SSTab1 = new QTabWidget(this);
    auto* address = new QWidget(SSTab1);
    auto* addressGrid = new QGridLayout(address);
    addressGrid->addWidget(label("Address", address), 0, 1, Qt::AlignHCenter);
    addressGrid->addWidget(label(" Address II", address), 0, 2, Qt::AlignHCenter);
    const char* const rows[ProfileLines] = {" Auth - Person ", "Address ", "", "City ", "Phone ", "Mob. No ",
                                            "Other Details"};
    for (int i = 0; i < ProfileLines; ++i) {
        // Each address line has two boxes, one per column, with lengths from profileWidth(column,
        // line). Their object names are the names a save refusal gives, which lets focusOn find
        // them.
        TxtProfile[i] = stxt(address, QStringLiteral("TxtProfile(%1)").arg(i), profileWidth(0, i));
        TxtProfile1[i] = stxt(address, QStringLiteral("TxtProfile1(%1)").arg(i), profileWidth(1, i));
        addressGrid->addWidget(label(rows[i], address), i + 1, 0);
        addressGrid->addWidget(TxtProfile[i], i + 1, 1);
        addressGrid->addWidget(TxtProfile1[i], i + 1, 2);
    }
    auto* taxes = new QWidget(SSTab1);
    auto* taxGrid = new QGridLayout(taxes);
    const char* const details[9] = {"GST No.:", "CST No.:", "PAN No.:", "Range :", "Division :", "",
                                    "E-Mail :", "Commissionerate:", "GST Tin :"};
    for (int i = 0; i < TaxDetails; ++i) {
        TxtDetial[i] = stxt(taxes, QStringLiteral("TxtDetial(%1)").arg(i), detailWidth(i));
        // Detail i goes to row i % 5 of column pair i / 5; for example index 7 lands at row 2,
        // columns 2 and 3. Indexes 5 to 8 fill rows 0 to 3 of the second pair, which leaves row 4
        // for Payment Period.
        taxGrid->addWidget(label(details[i], taxes), i % 5, (i / 5) * 2);
        taxGrid->addWidget(TxtDetial[i], i % 5, (i / 5) * 2 + 1);
    }
    TxtDetial[5]->setMaximumWidth(40);
    AtPayperiod = atext(taxes);
    AtPayperiod->setObjectName(QStringLiteral("AtPayperiod"));
    digitsOnly(AtPayperiod);
    taxGrid->addWidget(label("Payment Period:", taxes), 4, 2);
    taxGrid->addWidget(AtPayperiod, 4, 3);
    auto* other = new QWidget(SSTab1);
    auto* otherGrid = new QGridLayout(other);
    Txtbank = atext(other);
    Txtbank->setObjectName(QStringLiteral("Txtbank"));
    Txtbank->setListRows([] { return areaNames(company()); });
    TxtAccNo = new STxt(other);
    TxtAccNo->setMasked(STxt::Proper);
    AtOpenPlTube = atext(other);
    AtOpenPlTube->setObjectName(QStringLiteral("AtOpenPlTube"));
    digitsOnly(AtOpenPlTube);
    OpCr[0] = new QRadioButton(QStringLiteral("Cr."), other);
    OpCr[1] = new QRadioButton(QStringLiteral("Dr."), other);
    tubeSign_ = new QButtonGroup(this);
    tubeSign_->addButton(OpCr[0]);
    tubeSign_->addButton(OpCr[1]);
    // Dr. is the default, and showEntry ticks Cr. only for a positive tube count.
    OpCr[1]->setChecked(true);
    Frame1 = new QGroupBox(other);
    OptLoc = new QRadioButton(QStringLiteral("Local Sale"), Frame1);
    OptInt = new QRadioButton(QStringLiteral("Inter State"), Frame1);
    OptExp = new QRadioButton(QStringLiteral("Export"), Frame1);
    sale_ = new QButtonGroup(this);
    auto* saleRow = new QHBoxLayout(Frame1);
    for (QRadioButton* r : {OptLoc, OptInt, OptExp}) {
        sale_->addButton(r);
        saleRow->addWidget(r);
    }
    // Local Sale is the default for a new entry; showEntry unticks it for a stored account that
    // has no kind.
    OptLoc->setChecked(true);
    otherGrid->addWidget(label("Area  :", other), 0, 0);
    otherGrid->addWidget(Txtbank, 0, 1);
    otherGrid->addWidget(TxtAccNo, 1, 1); // its label "Account Number " is hidden
    otherGrid->addWidget(label("Openning Plastic tube : ", other), 2, 0);
    auto* tubes = new QHBoxLayout;
    tubes->addWidget(AtOpenPlTube);
    tubes->addWidget(OpCr[0]);
    tubes->addWidget(OpCr[1]);
    otherGrid->addLayout(tubes, 2, 1);
    otherGrid->addWidget(Frame1, 3, 0, 1, 2);
    otherGrid->setRowStretch(4, 1);
    SSTab1->addTab(address, QStringLiteral("     ADDRESS     "));
    SSTab1->addTab(taxes, QStringLiteral("CST GST ECC"));
    SSTab1->addTab(other, QStringLiteral("Other"));

    const MasterButtons buttons = masterButtons(this);
    CmdNew = buttons.newButton;
    CmdSave = buttons.save;
    CmdDEL = buttons.remove;
    CmdExit = buttons.exit;
    LBErr = new SpLebal(this);
    SpLebal1 = new SpLebal(this);
    SpLebal3 = new SpLebal(this);
    for (SpLebal* s : {LBErr, SpLebal1, SpLebal3}) {
        s->setCaption(QString());
        s->setCaptionStyle(SpLebal::CenteredSingleLine);
        s->setMinimumHeight(22);
    }
    Timer1 = new QTimer(this);

    auto* fields = new QGridLayout;
    auto* codeLabel = label("Ledger Code :", this);
    codeLabel->hide();
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(TxtLedcd, 0, 1, Qt::AlignLeft);
    fields->addWidget(label("Ledger Name :", this), 1, 0);
    fields->addWidget(txtLednm, 1, 1, 1, 2);
    // Only one of the two boxes in this cell is visible: txtLednm in new mode, TxtEdit in edit
    // mode.
    fields->addWidget(TxtEdit, 1, 1, 1, 2); // in place of txtLednm while editing
    fields->addWidget(label("Group Name :", this), 2, 0);
    fields->addWidget(AtGroup, 2, 1, 1, 2);
    fields->addWidget(label("Sub-Group Name :", this), 3, 0);
    fields->addWidget(AtxtSubGNmae, 3, 1, 1, 2);
    auto* sign = new QHBoxLayout;
    for (QRadioButton* r : Option1) {
        balanceSign_->addButton(r);
        sign->addWidget(r);
    }
    sign->addStretch();
    fields->addLayout(sign, 4, 1, 1, 2);
    fields->addWidget(label("Openig Balance :", this), 5, 0);
    fields->addWidget(txtbalop, 5, 1);
    fields->addWidget(label("Broker Name :", this), 6, 0);
    fields->addWidget(Atext1, 6, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(List1, 1);
    listColumn->addWidget(ChAllcomp);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 3);
    top->addLayout(listColumn, 2);
    auto* foot = new QHBoxLayout;
    foot->addWidget(LBErr, 3);
    foot->addWidget(SpLebal1, 1);
    foot->addWidget(SpLebal3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addWidget(Label5, 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons.row);
    layout->addLayout(foot);

    // Both name boxes are listed, and Qt skips whichever is hidden. The fields after txtbalop run
    // on into the tab pages, which focusNextPrevChild brings up as needed.
    QList<QWidget*> order = {txtLednm, TxtEdit, AtGroup, AtxtSubGNmae, Option1[0], Option1[1], txtbalop, Atext1};
    for (int i = 0; i < ProfileLines; ++i) {
        order << TxtProfile[i];
    }
    for (int i = 0; i < ProfileLines; ++i) {
        order << TxtProfile1[i];
    }
    for (STxt* d : TxtDetial) {
        order << d;
    }
    order << AtPayperiod << Txtbank << TxtAccNo << AtOpenPlTube << OpCr[0] << OpCr[1] << OptLoc << OptInt << OptExp
          << CmdNew << CmdSave << CmdDEL << CmdExit << List1 << ChAllcomp;
    setTabOrderOf(order);

    connect(txtLednm, &QLineEdit::textChanged, this, [this] { nameSearch(); });
    connect(ChAllcomp, &QCheckBox::clicked, this, &frm103LedMaster::ChAllcomp_Click);
    List1->installEventFilter(this);
    // filling_ holds off List1_Click while the list is refilled or entered, so only the clerk's
    // choice of a row loads an account.
    connect(List1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* now) {
        if (now && !filling_) {
            List1_Click();
        }
    });
    for (QRadioButton* r : Option1) {
        // Either sign enables the balance box. Only the constructor disables it, so once a sign
        // has been chosen the box stays enabled.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                enableBalance();
            }
        });
        r->installEventFilter(this);
    }
    connect(AtGroup, &Atext::KeyPress, this, [this](int& key) {
        // Enter moves on only when a group has been typed. In both cases the key becomes
        // keys::Refused, so Enter does not go on to the box.
        if (key == keys::Enter) {
            if (!AtGroup->Text().isEmpty()) {
                AtxtSubGNmae->setFocus();
            }
            key = keys::Refused;
        }
    });
    connect(AtxtSubGNmae, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter) {
            // Enter in the sub-group box jumps to Debit, from which Enter goes on to the balance
            // box (see eventFilter).
            Option1[1]->setFocus();
            key = keys::Refused;
        }
    });
    connect(CmdNew, &QPushButton::clicked, this, &frm103LedMaster::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frm103LedMaster::CmdSave_Click);
    connect(CmdDEL, &QPushButton::clicked, this, &frm103LedMaster::CmdDEL_Click);
    connect(Timer1, &QTimer::timeout, this, &frm103LedMaster::Timer1_Timer);

    SetupForm(this);
    placeWhenShown(this, Placement::Designed);
    EnterToTab::install(this);
    SSTab1->setCurrentIndex(0);
    // The first activation: new mode, and the opening balance waits for
    // "Credit" or "Debit".
    CmdNew_Click();
    txtbalop->setEnabled(false);
}

void frm103LedMaster::CmdNew_Click()
{
    ChAllcomp->setEnabled(true);
    // Unticking from code emits no clicked signal, so the colour is set back here by hand.
    if (ChAllcomp->isChecked()) {
        ChAllcomp->setChecked(false);
        setListBackground(List1, CompanyListColour);
    }
    ClearTextControls(this);
    txtbalop->setText(QStringLiteral("0"));
    loaded_.reset();
    // When no code comes back, TxtLedcd is not set here.
    if (const auto code = act({}, [] { return proposedLedgerCode(company()); })) {
        TxtLedcd->setText(QString::number(*code));
    }
    txtLednm->show();
    txtLednm->setEnabled(true);
    Label5->setText(QStringLiteral("N E W   M O D E"));
    TxtEdit->hide();
    CmdSave->setEnabled(true);
    // Delete acts on a loaded account only.
    CmdDEL->setEnabled(false);
    // Setting a blank and then clearing makes textChanged fire with empty text even when the box
    // was already empty, so nameSearch refills the list for an empty prefix.
    txtLednm->setText(QStringLiteral(" "));
    txtLednm->clear();
}

void frm103LedMaster::nameSearch()
{
    const QString prefix = txtLednm->text();
    const bool fromPool = ChAllcomp->isChecked();
    // A failed lookup gives an empty list rather than leaving the old rows.
    const auto found =
        act({}, [&] { return fromPool ? findPoolLedgers(pool(), prefix) : findLedgers(company(), prefix); });
    // filling_ holds off List1_Click while clearing and refilling change the current row.
    filling_ = true;
    List1->show();
    fillNameList(List1, found.value_or(QList<NamedCode>{}), ListBlanks);
    filling_ = false;
}

void frm103LedMaster::ChAllcomp_Click()
{
    setListBackground(List1, ChAllcomp->isChecked() ? PoolListColour : CompanyListColour);
    txtLednm->setText(QStringLiteral(" "));
    txtLednm->clear();
}

void frm103LedMaster::List1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item) {
        return;
    }
    if (ChAllcomp->isChecked()) {
        // A pool row is identified by its name: the text without its last ListBlanks characters,
        // trimmed. For example, "CASH" + 48 blanks + "12" is 54 characters; left(6) gives "CASH
        // ", which trims to "CASH".
        choosePoolAccount(item->text().left(item->text().size() - ListBlanks).trimmed());
    } else {
        chooseCompanyAccount(entryCode(item));
    }
}

void frm103LedMaster::chooseCompanyAccount(qint32 code)
{
    // The source is locked once a row is chosen, and CmdNew_Click enables it again.
    ChAllcomp->setEnabled(false);
    const auto account = act({}, [code] { return loadLedger(company(), code); });
    // An empty outer result means act failed; an empty inner one means no account has that code.
    if (!account || !*account) {
        nameSearch(); // deleted by another user meanwhile
        return;
    }
    // loaded_ keeps the account as loaded, including usedBy, and saveLedger and deleteLedger
    // receive it.
    loaded_ = **account;
    Label5->setText(QStringLiteral("E D I T   M O D E"));
    TxtEdit->setText(loaded_->entry.name);
    TxtEdit->show();
    txtLednm->hide();
    TxtLedcd->setText(QString::number(code));
    AtGroup->setText(loaded_->entry.group);
    AtxtSubGNmae->setText(loaded_->entry.subGroup);
    Atext1->setText(loaded_->entry.broker);
    showEntry(loaded_->entry);
    CmdSave->setEnabled(true);
    // Delete is enabled only for an account whose usedBy list is empty.
    CmdDEL->setEnabled(loaded_->usedBy.isEmpty());
}

void frm103LedMaster::choosePoolAccount(const QString& name)
{
    ChAllcomp->setEnabled(false);
    const auto account = act({}, [&] { return loadPoolLedger(pool(), name); });
    if (!account || !*account) {
        return;
    }
    // Copied into a new account of this company: the group, sub-group and
    // broker belong to the company the row came from.
    txtLednm->setText((*account)->name);
    AtGroup->setText({});
    AtxtSubGNmae->setText({});
    Atext1->setText({});
    showEntry(**account);
    CmdSave->setEnabled(true);
}

void frm103LedMaster::showEntry(const LedgerEntry& e)
{
    // This order matches the TxtDetial indexes and captions in the constructor, and entry() reads
    // the boxes back in the same order.
    const QString details[9] = {e.gstno, e.cstno, e.eccno, e.range, e.divis, e.staus, e.email, e.otherd, e.gstTNo};
    for (int i = 0; i < 9; ++i) {
        TxtDetial[i]->setText(details[i]);
    }
    Txtbank->setText(e.bnknm);
    TxtAccNo->setText(e.bacno);
    AtPayperiod->setText(CStr(e.duepay));
    AtOpenPlTube->setText(unsignedText(e.pltube));
    // A positive tube count ticks Cr., and zero or less ticks Dr.; the box shows the figure
    // without its sign.
    OpCr[e.pltube > 0 ? 0 : 1]->setChecked(true);
    // An account stored before the kind of sale existed shows none chosen.
    clearChoice(sale_);
    // Only a value of 0, 1 or 2 ticks an option. Any other value, or none, leaves all three
    // unticked, and entry() then leaves state empty.
    if (e.state && *e.state >= 0 && *e.state <= 2) {
        (*e.state == 0 ? OptLoc : *e.state == 1 ? OptInt : OptExp)->setChecked(true);
    }
    for (int i = 0; i < ProfileLines; ++i) {
        TxtProfile[i]->setText(e.profile.value(i));
        TxtProfile1[i]->setText(e.profile1.value(i));
    }
    // The figure is shown without its sign: a negative balance ticks Credit, and zero or more
    // ticks Debit. For example, -250 shows as 250 with Credit.
    showWhole(txtbalop, figureText(qAbs(e.balop)));
    Option1[e.balop < 0 ? 0 : 1]->setChecked(true);
    enableBalance();
}

LedgerEntry frm103LedMaster::entry() const
{
    LedgerEntry e;
    // In edit mode the name comes from TxtEdit, which holds the loaded name or the clerk's rename
    // of it.
    e.name = editMode() ? TxtEdit->text() : txtLednm->text();
    e.group = AtGroup->Text();
    e.subGroup = AtxtSubGNmae->Text();
    e.broker = Atext1->Text();
    // The Credit tick is the sign flag passed here, matching showEntry, which ticks Credit for a
    // negative balance.
    e.balop = signedOpening(txtbalop->text(), Option1[0]->isChecked());
    e.duepay = Val(AtPayperiod->Text());
    // The Dr. tick is the flag passed here; showEntry ticks Cr. for a positive count.
    e.pltube = signedTubes(AtOpenPlTube->Text(), OpCr[1]->isChecked());
    QString* details[9] = {&e.gstno, &e.cstno, &e.eccno, &e.range, &e.divis, &e.staus, &e.email, &e.otherd, &e.gstTNo};
    for (int i = 0; i < 9; ++i) {
        *details[i] = TxtDetial[i]->Text();
    }
    e.bnknm = Txtbank->Text();
    e.bacno = TxtAccNo->Text();
    for (int i = 0; i < ProfileLines; ++i) {
        e.profile << TxtProfile[i]->Text();
        e.profile1 << TxtProfile1[i]->Text();
    }
    // With no kind ticked, state stays empty, as for an account stored without one.
    if (OptLoc->isChecked()) {
        e.state = 0;
    } else if (OptInt->isChecked()) {
        e.state = 1;
    } else if (OptExp->isChecked()) {
        e.state = 2;
    }
    return e;
}

void frm103LedMaster::CmdSave_Click()
{
    const LedgerEntry e = entry();
    const bool editing = editMode();
    LedgerSaved saved;
    Outcome o;
    if (editing) {
        // An edit is checked and saved in one call, with no question asked. A new entry is checked
        // first, then confirmed, then added.
        o = act({}, [&] { return saveLedger(company(), pool(), *loaded_, e, globals().RightsArray, &saved); });
    } else {
        o = act({}, [&] { return checkLedger(company(), e); });
        // The line is cleared when the refusal is not shown on the status line and the check
        // either passed or failed on the name.
        if (o.look != Outcome::Look::StatusLine && (o.ok() || o.field == field::Name)) {
            // The name passed its test: the error line is cleared now and
            // stops a second later.
            Timer1->start(ClearAfterMs);
            LBErr->setCaption(QString());
        }
        if (o.ok()) {
            if (!confirmed(QStringLiteral("Want To Save The Entry"))) {
                return;
            }
            o = act({}, [&] { return addLedger(company(), pool(), e, globals().RightsArray, &saved); });
        }
    }
    if (o.kind == Outcome::Kind::ChangedByOther) {
        // The account is reloaded from the company database, which replaces what the clerk typed
        // with the stored record.
        chooseCompanyAccount(loaded_->code);
        return;
    }
    if (!o) {
        if (o.look == Outcome::Look::StatusLine) {
            LBErr->setCaption(o.message);
            if (!editing) {
                // A new entry's status-line refusal blinks at BlinkMs. It goes on blinking until a
                // later save whose name passes restarts Timer1 at ClearAfterMs, because
                // Timer1_Timer stops only at that interval.
                Timer1->start(BlinkMs);
            }
        }
        focusOn(o);
        return;
    }
    // A non-empty poolFailure means the company save succeeded but the copy into the pool did not.
    // The clerk is told, and the screen is still reset.
    if (!saved.poolFailure.isEmpty()) {
        MsgBox(QStringLiteral("The account is saved in this company, but it could not be copied into the ledger "
                              "pool of all companies:\n%1")
                   .arg(saved.poolFailure),
               {}, MsgIcon::Critical);
    } else {
        MsgBox(editing ? QStringLiteral("Edit Seved") : QStringLiteral("Seved.."));
    }
    CmdSave->setEnabled(false);
    CmdNew_Click();
    // After an edit Save waits for New or the choice of an account.
    CmdSave->setEnabled(!editing);
    // The next name is typed at once; disabling Save would have left the
    // focus on E X I T, which the first space typed presses.
    txtLednm->setFocus();
}

void frm103LedMaster::CmdDEL_Click()
{
    // The tests run in order: with nothing loaded, nothing happens; a No answer stops before the
    // delete; a failed delete, whether reloaded or refused, leaves the screen as it is.
    if (!loaded_ || !confirmed(QStringLiteral("Want To Delete This Entry")) ||
        !runMasterAction([this] { return deleteLedger(company(), *loaded_, globals().RightsArray); },
                         [this] { chooseCompanyAccount(loaded_->code); })) {
        return;
    }
    MsgBox(QStringLiteral("Deleted....."));
    CmdSave->setEnabled(false);
    CmdNew_Click();
    txtLednm->setFocus();
}

void frm103LedMaster::entryCheck()
{
    const Outcome o = act({}, [this] {
        // The loaded account is passed in edit mode, and null for a new entry.
        return checkLedgerGroups(company(), AtGroup->Text(), AtxtSubGNmae->Text(), loaded_ ? &*loaded_ : nullptr);
    });
    if (!o) {
        focusOn(o);
    }
}

void frm103LedMaster::focusOn(const Outcome& o)
{
    QWidget* target = nullptr;
    if (o.field == field::Group) {
        target = AtGroup;
    } else if (o.field == field::SubGroup) {
        target = AtxtSubGNmae;
    } else if (o.field == field::Name) {
        // A name refusal goes to whichever name box is in use.
        target = editMode() ? TxtEdit : txtLednm;
    } else if (!o.field.isEmpty()) {
        // A box of the tabs: its tab comes up.
        target = SSTab1->findChild<QWidget*>(o.field);
        // A box lies under one tab page, so only one index is set even though the loop runs on.
        for (int i = 0; target && i < SSTab1->count(); ++i) {
            if (SSTab1->widget(i)->isAncestorOf(target)) {
                SSTab1->setCurrentIndex(i);
            }
        }
    }
    if (target) {
        target->setFocus();
        selectAllText(target);
    }
}

void frm103LedMaster::enableBalance()
{
    txtbalop->setEnabled(true);
}

void frm103LedMaster::Timer1_Timer()
{
    // Tag alternates between "0" and "1" on each tick, swapping the fore and back colours.
    if (Val(LBErr->property("Tag").toString()) == 0) {
        LBErr->setForeColor(LightCyan);
        LBErr->setBackColor(Red);
        LBErr->setProperty("Tag", QStringLiteral("1"));
    } else {
        LBErr->setForeColor(Red);
        LBErr->setBackColor(LightCyan);
        LBErr->setProperty("Tag", QStringLiteral("0"));
    }
    // At ClearAfterMs the first tick also clears the line and stops the timer, so the clearing run
    // shows one swap and ends on the button face colour.
    if (Timer1->interval() == ClearAfterMs) {
        LBErr->setBackColor(color::ButtonFace);
        LBErr->setCaption(QString());
        Timer1->stop();
    }
}

bool frm103LedMaster::focusNextPrevChild(bool next)
{
    // The order runs on from the address tab into the tax details: the next
    // field in order, when it lies on a tab not shown, brings its tab up.
    QWidget* from = QApplication::focusWidget();
    // The focus move caused by a tab change (turningTab_), and focus outside this screen, take
    // Qt's default path.
    if (turningTab_ || !from || !isAncestorOf(from)) {
        return QWidget::focusNextPrevChild(next);
    }
    const auto pageOf = [this](const QWidget* w) {
        for (int i = 0; i < SSTab1->count(); ++i) {
            // A widget counts as on page i only if it would be visible with that page shown, so a
            // box hidden on its own page is skipped.
            if (SSTab1->widget(i)->isAncestorOf(w) && w->isVisibleTo(SSTab1->widget(i))) {
                return i;
            }
        }
        return -1;
    };
    // The candidates are fields that are visible or that lie on a tab page not shown; controlPast
    // picks the next one in the set order.
    QWidget* to = controlPast(from, next, [&pageOf](const QWidget* w) { return w->isVisible() || pageOf(w) >= 0; });
    if (to && !to->isVisible()) {
        // The tab turning hides the field that has the focus, which moves
        // the focus on by itself: that move is not this one.
        const QScopedValueRollback<bool> turning(turningTab_, true);
        SSTab1->setCurrentIndex(pageOf(to));
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

bool frm103LedMaster::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == List1 && !List1->currentItem()) {
        // Arriving in the list, Qt makes its first row current, which would
        // load that account over the entry being typed: the list is reached
        // with no account chosen, and the arrow keys or the mouse choose.
        const QScopedValueRollback<bool> quiet(filling_, true);
        // The focus event is delivered to the list first, which is when Qt makes a row current.
        // The current row is then cleared while filling_ still blocks List1_Click.
        static_cast<QObject*>(List1)->event(event);
        List1->setCurrentItem(nullptr);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves the focus: the new name to the group, the edited name to the sub-group (the
        // group is skipped in edit mode), and the balance to the first address line.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == txtLednm) {
                AtGroup->setFocus();
                return true;
            }
            if (watched == TxtEdit) {
                AtxtSubGNmae->setFocus();
                return true;
            }
            if (watched == txtbalop) {
                TxtProfile[0]->setFocus();
                return true;
            }
            for (QRadioButton* r : Option1) {
                if (watched == r) {
                    // Enter on an option chooses it, so that the keyboard
                    // alone reaches the opening balance.
                    r->setChecked(true);
                    txtbalop->setFocus();
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mb::accounts
