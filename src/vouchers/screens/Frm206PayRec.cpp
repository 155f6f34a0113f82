/*
 * Runs the payment and receipt entry screen. The tab picks the kind, the bank/cash combo fills the
 * account list, and the clerk then types the party, date, voucher number, amount and cheque. Entry
 * is chained: leaving the party shows its balance and moves to the date; the date's Enter moves to
 * the voucher number; arriving at the number proposes the next one; leaving it unlocks the amount.
 * CmdSave_Click gathers the boxes into a PaymentEntry, checks it, asks about a duplicate cheque
 * and about saving, saves it, and appends the voucher to the grid. SEARCH disables this screen
 * until Frm206PayrecEdit calls editVoucher or returnFromSearch. editing_ holds the loaded voucher
 * while an edit is in progress.
 */
#include "vouchers/screens/Frm206PayRec.h"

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
#include "masters/accounts/MasterRules.h"
#include "signin/screens/AdminScreens.h"
#include "vouchers/VoucherLedgers.h"
#include "vouchers/screens/Frm206PayrecEdit.h"
#include "vouchers/screens/Frm999chqprintFinal.h"
#include "vouchers/screens/VoucherScreens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::vouchers {

namespace {

const QString Caption = QStringLiteral("Payment / Receipt / Contra .......E n t r y . .  .   .    .");
// Back colours: the payment and receipt banners, a box with the focus.
constexpr ColorValue PaymentColour = 14548443;
constexpr ColorValue ReceiptColour = 12966398;
constexpr ColorValue FocusColour = 12640511;

// The voucher list's columns: Sr., date, party, cheque, "C", amount,
// remarks and two without heading.
enum ListColumn { SrCol, DateCol, PartyCol, ChequeCol, CCol, AmountCol, RemarksCol, RowCol, SpareCol };

QSqlDatabase db()
{
    return data::companyDb();
}

// Makes the blue 9.75-point Arial field captions. They are parented to the screen, so Qt deletes
// them with it.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

// Makes a 12-point entry box with a typing limit and the focus colour. The limit applies only to
// what is typed.
QLineEdit* bigBox(int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    setTypingLimit(e, maxLength);
    QFont f = e->font();
    f.setPointSize(12);
    e->setFont(f);
    useFocusColour(e, FocusColour);
    return e;
}

} // namespace

// Builds the widgets, lays them out and wires the entry chain. It ends in the payment tab with the
// account list filled and every box cleared.
Frm206PayRec::Frm206PayRec(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm206PayRec"));
    setWindowTitle(Caption);
    setProperty("FixedBorder", true);

    TabStrip1 = new QTabBar(this);
    TabStrip1->addTab(QStringLiteral("Payment / Contra"));
    TabStrip1->addTab(QStringLiteral("Receipt"));
    TabStrip1->setFocusPolicy(Qt::NoFocus);

    SpL1 = new SpLebal(this);
    SpL1->setCaptionStyle(SpLebal::CenteredSingleLine);
    QFont banner(QStringLiteral("Courier New"));
    banner.setPointSizeF(15.75);
    banner.setItalic(true);
    SpL1->setFont(banner);
    SpL1->setMinimumHeight(36);

    // Nine headings, one for each ListColumn value in order; the last two are hidden just below.
    MSF = voucherGrid({QStringLiteral("Sr.  "), QStringLiteral("Date            "), QStringLiteral(" Party / Bank                    "),
                       QStringLiteral("  Chq No."), QStringLiteral("C"), QStringLiteral("  Amount    "),
                       QStringLiteral("  Discription                  "), QString(), QString()},
                      this);
    MSF->setColumnHidden(RowCol, true);
    MSF->setColumnHidden(SpareCol, true);
    MSF->setMinimumHeight(180);

    ComPtype = new QComboBox(this);
    ComPtype->addItems({QStringLiteral("Bank"), QStringLiteral("Cash")});
    CboAcc = new QComboBox(this);
    CboAcc->setMinimumWidth(260);
    LbBalCB = new QLabel(this);
    QFont boldFont = LbBalCB->font();
    boldFont.setBold(true);
    LbBalCB->setFont(boldFont);
    LbBalCB->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LbBalCB->setMinimumWidth(140);

    AtPName = new Atext(this);
    AtPName->setObjectName(QStringLiteral("AtPName"));
    AtPName->setMaxLength(accounts::LedgerNameWidth);
    AtPName->setMinimumWidth(300);
    lblAmt = new QLabel(QStringLiteral("0 Cr."), this);
    lblAmt->setFont(boldFont);
    LbContra = new QLabel(QStringLiteral("Contra"), this);
    LbContra->setFont(boldFont);
    LbContra->hide();

    Trndt = new QLineEdit(this);
    // The mask keeps the slashes in the text, so an empty date reads as slashes and spaces. That
    // is why partyEnter and dateEnter remove the slashes and trim before testing for empty.
    Trndt->setInputMask(QStringLiteral("99/99/9999"));
    QFont dateFont = Trndt->font();
    dateFont.setPointSize(12);
    Trndt->setFont(dateFont);
    Trndt->setMaximumWidth(130);
    useFocusColour(Trndt, FocusColour);
    DT1 = new DropDownDate(this);
    DT1->setToolTip(QStringLiteral("Transaction Date"));

    TxtVouno = bigBox(8, this);
    TxtVouno->setMaximumWidth(130);
    installKeyFilter(TxtVouno, KeyFilterKind::Digits);
    txtamt = bigBox(11, this);
    txtamt->setMaximumWidth(160);
    txtamt->setAlignment(Qt::AlignRight);
    // The amount stays read-only until the voucher number is left (voucherNumberEnter) or a
    // voucher is loaded for editing.
    txtamt->setReadOnly(true);
    installKeyFilter(txtamt, KeyFilterKind::Decimal, 2);
    TxtChqNo = bigBox(ChequeNoWidth, this);
    TxtChqNo->setMaximumWidth(220);
    // The pattern refuses any single quote in a cheque number.
    TxtChqNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), TxtChqNo));

    TXTDic = new Atext(this);
    TXTDic->setObjectName(QStringLiteral("TXTDic"));
    TXTDic->setMaxLength(RemarksWidth);
    TXTDic->setMinimumWidth(300);
    TXTDic->setListRows([] { return remarksUsed(db()); });
    AtRef1 = new Atext(this);
    AtRef1->setObjectName(QStringLiteral("AtRef1"));
    AtRef2 = new Atext(this);
    AtRef2->setObjectName(QStringLiteral("AtRef2"));
    AtRef1->setMaxLength(ReferenceWidth);
    AtRef2->setMaxLength(ReferenceWidth);
    // The two reference boxes are hidden but still live. editVoucher fills them, entryOnScreen
    // reads them, and a save of an edited voucher carries its references along. They are cleared
    // after every save.
    AtRef1->hide();
    AtRef2->hide();
    LbTot = new QLabel(this);
    LbTot->setFont(boldFont);

    CmdNew = new QPushButton(QStringLiteral("&N E W"), this);
    CmdSave = new QPushButton(QStringLiteral("&S A V E"), this);
    CmdSearch = new QPushButton(QStringLiteral("SEA&RCH"), this);
    CmdExit = new QPushButton(QStringLiteral("E &X I T"), this);

    // The list fills the upper half; below it the buttons on the right and
    // the account's balance on the left; then the fields in two columns.
    auto* buttonFrame = new QGroupBox(this);
    auto* buttons = new QGridLayout(buttonFrame);
    buttons->addWidget(CmdNew, 0, 0);
    buttons->addWidget(CmdSave, 0, 1);
    buttons->addWidget(CmdSearch, 1, 0);
    buttons->addWidget(CmdExit, 1, 1);

    auto* left = new QGridLayout;
    left->addWidget(caption(QStringLiteral("Bank / Cash"), this), 0, 0);
    left->addWidget(ComPtype, 0, 1);
    left->addWidget(CboAcc, 0, 2);
    left->addWidget(caption(QStringLiteral("Party Name"), this), 1, 0);
    left->addWidget(AtPName, 1, 1, 1, 2);
    auto* partyInfo = new QHBoxLayout;
    partyInfo->addWidget(LbContra);
    partyInfo->addStretch();
    partyInfo->addWidget(lblAmt);
    left->addLayout(partyInfo, 2, 1, 1, 2);
    left->addWidget(caption(QStringLiteral("Remarks"), this), 3, 0);
    left->addWidget(TXTDic, 3, 1, 1, 2);
    left->setColumnStretch(2, 1);

    auto* right = new QGridLayout;
    right->addWidget(caption(QStringLiteral("Transaction Date"), this), 0, 0);
    auto* date = new QHBoxLayout;
    date->setSpacing(0);
    date->addWidget(Trndt);
    date->addWidget(DT1);
    date->addStretch();
    right->addLayout(date, 0, 1);
    right->addWidget(caption(QStringLiteral("Voucher No"), this), 1, 0);
    right->addWidget(TxtVouno, 1, 1);
    right->addWidget(caption(QStringLiteral("Amount"), this), 2, 0);
    right->addWidget(txtamt, 2, 1);
    right->addWidget(caption(QStringLiteral("Cheque No"), this), 3, 0);
    right->addWidget(TxtChqNo, 3, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(LbBalCB, 0, Qt::AlignBottom);
    middle->addStretch();
    middle->addWidget(buttonFrame);

    auto* fields = new QHBoxLayout;
    fields->addLayout(left, 3);
    fields->addSpacing(16);
    fields->addLayout(right, 2);

    auto* frame = new QVBoxLayout;
    frame->addWidget(SpL1);
    frame->addWidget(MSF, 1);
    frame->addLayout(middle);
    frame->addLayout(fields);
    frame->addWidget(LbTot);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(TabStrip1);
    layout->addLayout(frame);
    resize(900, 560);

    // The date picker and the grid come after the buttons, so Tab goes from the cheque number to
    // the remarks and then to Save.
    setTabOrderOf({ComPtype, CboAcc, AtPName, Trndt, TxtVouno, txtamt, TxtChqNo, TXTDic, CmdSave, CmdNew, CmdSearch,
                   CmdExit, DT1, MSF});

    connect(TabStrip1, &QTabBar::currentChanged, this, &Frm206PayRec::tabChanged);
    // Switching between Bank and Cash refills the accounts and enables or disables the cheque box.
    connect(ComPtype, &QComboBox::currentIndexChanged, this, [this] { fillAccounts(); });
    // Clearing the combo in fillAccounts also fires this signal. The empty name then clears the
    // balance caption.
    connect(CboAcc, &QComboBox::currentIndexChanged, this, [this] { showAccountBalance(); });
    // The party list follows the open tab, because kind() is read each time the rows are asked
    // for.
    AtPName->setListRows([this] { return partyNames(db(), kind()); });
    // The party's balance and contra mark are shown however the party is
    // left, and before a save.
    leaves_ = new LeaveActions(this);
    leaves_->add(AtPName, [this] { return partyEnter(); });
    // The voucher number opens the amount however it is left, the number
    // the screen proposes too: the save only reads the amount.
    leaves_->add(TxtVouno, [this] { return voucherNumberEnter(); }, LeaveActions::AtSave::Skipped);
    // The next number of the series is proposed as the clerk comes to the
    // voucher number, not as a menu or a message box gives the caret back.
    arrivals_ = new Arrivals(this);
    arrivals_->add(TxtVouno, [this] { proposeVoucherNumber(); });
    // Enter becomes keys::Refused and is passed to the leave action, which runs partyEnter. Every
    // other key is converted to upper case in place through the reference.
    connect(AtPName, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter) {
            key = keys::Refused;
            leaves_->enter(AtPName);
        } else {
            int tag = 0;
            ConvertKeyCase({}, key, UpperCase, tag);
        }
    });
    // A date picked from the drop-down skips the voucher number and goes straight to the amount.
    connect(DT1, &DropDownDate::picked, this, [this](const QDate& d) {
        Trndt->setText(dateText(d));
        focusAndSelect(txtamt);
    });
    // When the amount's value is 0, the tooltip tells the clerk that a cancelled cheque is saved
    // with a zero amount. Otherwise the tooltip is a single space.
    connect(txtamt, &QLineEdit::textChanged, this, [this](const QString& t) {
        txtamt->setToolTip(Val(t) == 0 ? QStringLiteral("'CANCEL CHEQUE'  THEN  Zero Amt Save") : QStringLiteral(" "));
    });
    connect(CmdNew, &QPushButton::clicked, this, &Frm206PayRec::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &Frm206PayRec::CmdSave_Click);
    connect(CmdSearch, &QPushButton::clicked, this, &Frm206PayRec::CmdSearch_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm206PayRec::CmdExit_Click);
    keepEnterOff({CmdNew, CmdExit}, CmdSave);
    // eventFilter handles the Enter of the date and of the voucher number, and the account combo
    // losing focus.
    Trndt->installEventFilter(this);
    TxtVouno->installEventFilter(this);
    CboAcc->installEventFilter(this);

    // Bills without a settlement mark get "N" each time the screen opens.
    act({}, [] { markUnsettledBills(db()); });
    SetupForm(this);
    EnterToTab::install(this);
    centreWhenShown(this);
    DT1->setDate(QDate::currentDate());
    resetGrid(MSF);
    // After the first addTab the bar is already at index 0, so no currentChanged fires. This
    // direct call sets the payment banner and starts a new voucher.
    tabChanged(0);
}

// search_ is a QPointer, so it is null if the search screen has already been deleted. Otherwise
// the screen is detached and then closed.
Frm206PayRec::~Frm206PayRec()
{
    if (search_) {
        search_->detach();
        signin::closeScreen(search_);
    }
}

Frm206PayrecEdit* Frm206PayRec::search() const
{
    return search_;
}

QString Frm206PayRec::kind() const
{
    // Tab 1 is Receipt; any other index means payment.
    return TabStrip1->currentIndex() == 1 ? RecKind : PayKind;
}

// shownOnce_ stops later shows, such as after a hide, from clearing a voucher in progress. The
// first show starts a new voucher and queues the focus onto the bank/cash combo.
void Frm206PayRec::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        CmdNew_Click();
        // Once the main window has made this screen its active one.
        QTimer::singleShot(0, ComPtype, [this] { ComPtype->setFocus(Qt::OtherFocusReason); });
    }
}

// Switches the banner caption and colour, then starts a new voucher, so anything half-typed under
// the other kind is dropped.
void Frm206PayRec::tabChanged(int index)
{
    const bool receipt = index == 1;
    SpL1->setCaption(receipt ? QStringLiteral("R E C E I P T") : QStringLiteral("P A Y M E N T"));
    SpL1->setBackColor(receipt ? ReceiptColour : PaymentColour);
    CmdNew_Click();
}

// Back to a new voucher: the grid, total, party caption, mode and editing_ are all reset. If
// ComPtype is not at 0, setting it fires fillAccounts through its signal. If it is already at 0,
// no signal fires, so fillAccounts is called directly. Either way the list is filled once.
void Frm206PayRec::CmdNew_Click()
{
    resetGrid(MSF);
    LbTot->clear();
    lblAmt->setText(QStringLiteral("0 Cr."));
    mode_ = QStringLiteral("New");
    editing_.reset();
    LbContra->hide();
    ClearTextControls(this);
    if (ComPtype->currentIndex() != 0) {
        ComPtype->setCurrentIndex(0); // fills the account list
    } else {
        fillAccounts();
    }
    leaves_->filledByScreen();
    ComPtype->setFocus(Qt::OtherFocusReason);
}

// A cash voucher has no cheque, so the box is disabled, emptied and shown in button face. When
// enabled it is white.
void Frm206PayRec::setChequeEnabled(bool enabled)
{
    TxtChqNo->setEnabled(enabled);
    if (!enabled) {
        TxtChqNo->clear();
        setBaseColor(TxtChqNo, color::ButtonFace);
    } else {
        setBaseColor(TxtChqNo, 0xFFFFFF);
    }
}

void Frm206PayRec::fillAccounts()
{
    // Index 1 of ComPtype is Cash.
    const bool cash = ComPtype->currentIndex() == 1;
    setChequeEnabled(!cash);
    CboAcc->clear();
    const auto accounts = act({}, [cash] { return bankOrCashAccounts(db(), cash); });
    // If the query failed, the account list stays empty; the cheque box is already set for the
    // chosen type.
    if (!accounts) {
        return;
    }
    // Each item holds the account's name as its text and its code as its data.
    for (const accounts::NamedCode& a : *accounts) {
        CboAcc->addItem(a.name, a.code);
    }
    // An empty list warns the clerk and leaves the balance caption blank.
    if (CboAcc->count() == 0) {
        MsgBox(QStringLiteral("Please Enter Bank or Cash Account in Account Master "), {}, MsgIcon::Critical);
        return;
    }
    CboAcc->setCurrentIndex(0);
    showAccountBalance();
}

// Selects the voucher's account by name. An empty name finds nothing, so index -1 leaves the combo
// with no selection.
void Frm206PayRec::selectAccount(const QString& name)
{
    int i = CboAcc->findText(name);
    if (i < 0 && !name.isEmpty()) {
        // An account whose kind changed since the voucher was saved stays
        // the voucher's account.
        CboAcc->addItem(name);
        i = CboAcc->count() - 1;
    }
    CboAcc->setCurrentIndex(i);
}

// A failed lookup and an unknown account both show the caption for a balance of 0.
void Frm206PayRec::showAccountBalance()
{
    const QString name = CboAcc->currentText();
    if (name.isEmpty()) {
        LbBalCB->clear();
        return;
    }
    const auto ledger = act({}, [&] { return ledgerNamed(db(), name); });
    LbBalCB->setText(accountBalanceCaption(ledger && *ledger ? (*ledger)->balance : 0));
}

// The lookup result has two layers. It is empty when the query did not run, and then false is
// returned with no message of its own. It holds null when no ledger has the name, and then
// "Invalid party name" is shown.
bool Frm206PayRec::partyEnter()
{
    const auto ledger = act({}, [this] { return ledgerNamed(db(), AtPName->Text()); });
    if (!ledger) {
        return false;
    }
    if (!*ledger) {
        MsgBox(QStringLiteral("Invalid party name"));
        return false;
    }
    // The Contra label shows when the party is itself a bank or cash ledger.
    LbContra->setVisible((*ledger)->bankOrCash());
    lblAmt->setText(partyBalanceCaption((*ledger)->balance));
    Trndt->setFocus(Qt::OtherFocusReason);
    Trndt->setCursorPosition(0); // the day is typed first
    // When a date is present, its first two characters (the day) are selected so they can be
    // retyped.
    if (!Trndt->text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        Trndt->setSelection(0, 2);
    }
    return true;
}

// An empty date is filled with today and stays in the box for confirming. An invalid date is
// selected for retyping. Only a valid date moves on to the voucher number, and the picker is kept
// in step with it.
void Frm206PayRec::dateEnter()
{
    if (Trndt->text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        DT1->setDate(QDate::currentDate());
        Trndt->setText(dateText(QDate::currentDate()));
        selectAllText(Trndt);
        return;
    }
    const QDate d = dateFromText(Trndt->text());
    if (!d.isValid()) {
        selectAllText(Trndt);
        return;
    }
    DT1->setDate(d);
    focusAndSelect(TxtVouno);
}

void Frm206PayRec::proposeVoucherNumber()
{
    // A number the clerk typed stays, however often the caret comes back.
    if (mode_ != QLatin1String("New") || clerkTyped(TxtVouno)) {
        return;
    }
    const PaymentEntry e = entryOnScreen();
    // A full series proposes nothing: its message is shown instead.
    const auto n = act({}, [&] { return proposedVoucherNumber(db(), seriesOf(db(), e)); });
    TxtVouno->setText(n ? QString::number(*n) : QString());
    // Taken as it stands by leaving it, as by its Enter: the amount opens.
    leaves_->proposedByScreen(TxtVouno);
}

bool Frm206PayRec::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Returning true stops the Enter at this screen, so the key never reaches the box.
        if (enter && watched == Trndt) {
            dateEnter();
            return true;
        }
        if (enter && watched == TxtVouno) {
            leaves_->enter(TxtVouno);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == CboAcc) {
        showAccountBalance();
    }
    return QWidget::eventFilter(watched, event);
}

// Unlocks the amount and returns true every time, so leaving the voucher number is never refused.
bool Frm206PayRec::voucherNumberEnter()
{
    txtamt->setReadOnly(false);
    focusAndSelect(txtamt);
    return true;
}

// Takes the boxes' texts as they stand; only the party is trimmed. checkPayment does the
// validation.
PaymentEntry Frm206PayRec::entryOnScreen() const
{
    PaymentEntry e;
    e.kind = kind();
    e.cash = ComPtype->currentIndex() == 1;
    e.account = CboAcc->currentText();
    e.party = AtPName->Text().trimmed();
    e.date = Trndt->text();
    e.voucherNo = TxtVouno->text();
    e.amount = txtamt->text();
    e.chequeNo = TxtChqNo->text();
    e.remarks = TXTDic->Text();
    e.reference1 = AtRef1->Text();
    e.reference2 = AtRef2->Text();
    return e;
}

// Moves focus to the box named by the refusal. A refusal for any other field, or for none, leaves
// the focus where it is.
void Frm206PayRec::focusOn(const Outcome& refusal)
{
    QWidget* box = nullptr;
    if (refusal.field == field::Party) {
        box = AtPName->textBox();
    } else if (refusal.field == field::Date) {
        box = Trndt;
    } else if (refusal.field == field::VoucherNo) {
        box = TxtVouno;
    } else if (refusal.field == field::Amount) {
        box = txtamt;
    } else if (refusal.field == field::ChequeNo) {
        box = TxtChqNo;
    }
    if (box) {
        focusAndSelect(box);
    }
}

// The order is: check the entry, run any pending leave action, ask about a duplicate cheque,
// confirm, save. Each step that fails or is refused stops the save.
void Frm206PayRec::CmdSave_Click()
{
    const PaymentEntry e = entryOnScreen();
    // Null in New mode. Otherwise it points at the loaded voucher and is passed to the check, the
    // cheque test and the save.
    const LoadedPayment* editing = editing_ ? &*editing_ : nullptr;
    if (const Outcome checked = act({}, [&] { return checkPayment(db(), e, companyPeriod(), editing); }); !checked) {
        focusOn(checked);
        return;
    }
    // The party's balance and contra mark are shown for the party saved.
    if (!leaves_->commitPending()) {
        return;
    }
    const auto chequeUsed = act({}, [&] { return chequeNumberUsed(db(), e, editing); });
    if (!chequeUsed) {
        return;
    }
    // The question defaults to No, so Enter refuses it and the cheque number gets the focus.
    if (*chequeUsed && MsgBox(DuplicateChequeQuestion, DuplicateChequeTitle, MsgIcon::Critical, MsgButtons::YesNo,
                              Answer::No) != Answer::Yes) {
        focusAndSelect(TxtChqNo);
        return;
    }
    if (MsgBox(QStringLiteral("Want To Save The Entry"), {}, MsgIcon::None, MsgButtons::YesNo) != Answer::Yes) {
        return;
    }
    SavedPayment saved;
    const Outcome o = act({}, [&] {
        return savePayment(db(), e, companyPeriod(), globals().RightsArray, editing_ ? &*editing_ : nullptr, &saved);
    });
    // If another user changed the voucher being edited, it is reloaded so the clerk sees the
    // stored values.
    if (o.kind == Outcome::Kind::ChangedByOther && editing_) {
        editVoucher(editing_->entryNo);
        return;
    }
    if (!o) {
        focusOn(o);
        return;
    }
    // After a save the account, party, date and next cheque number stay for the next voucher. Only
    // the number, amount, remarks and references are cleared.
    LbContra->setVisible(saved.contra);
    listSaved(e);
    TxtVouno->clear();
    txtamt->clear();
    TXTDic->setText({});
    AtRef1->setText({});
    AtRef2->setText({});
    mode_ = QStringLiteral("New");
    editing_.reset();
    showAccountBalance();
    showPartyBalance(e.party);
    focusAndSelect(AtPName->textBox());
}

void Frm206PayRec::showPartyBalance(const QString& party)
{
    const auto ledger = act({}, [&] { return ledgerNamed(db(), party); });
    lblAmt->setText(ledger && *ledger ? partyBalanceCaption((*ledger)->balance) : QStringLiteral("0 Cr."));
}

// The grid keeps an empty last row. The saved voucher is written into that row and a new empty one
// is added. For example, with 3 rows, row 2 gets Sr. 3 and the row count becomes 4.
void Frm206PayRec::listSaved(const PaymentEntry& e)
{
    const int row = MSF->rowCount() - 1;
    const QString chequeNo = e.cash ? CashChequeText : e.chequeNo;
    setCellText(MSF, row, SrCol, QString::number(row + 1));
    setCellText(MSF, row, DateCol, e.date);
    setCellText(MSF, row, PartyCol, e.party);
    setCellText(MSF, row, ChequeCol, chequeNo);
    setCellText(MSF, row, AmountCol, e.amount);
    setCellText(MSF, row, RemarksCol, e.remarks);
    setCellText(MSF, row, RowCol, QString::number(row + 1));
    MSF->setRowCount(row + 2);
    MSF->setCurrentCell(row + 1, 0);
    // The next cheque of a payment is the next leaf of the book.
    TxtChqNo->setText(kind() == PayKind ? CStr(Val(chequeNo) + 1) : QStringLiteral("0"));
    double total = 0;
    // The total adds the amount column of every row, including the empty last one.
    for (int r = 0; r < MSF->rowCount(); ++r) {
        total += Val(cellText(MSF, r, AmountCol));
    }
    LbTot->setText(CStr(total));
}

// One search screen is built and then reused while it exists. This screen stays disabled until the
// search calls editVoucher or returnFromSearch.
void Frm206PayRec::CmdSearch_Click()
{
    if (!search_) {
        search_ = new Frm206PayrecEdit(this);
    }
    search_->setKind(kind());
    setEnabled(false);
    showBeside(this, search_);
}

void Frm206PayRec::editVoucher(qint32 entryNo)
{
    // The screen is enabled first, so every path below leaves it usable.
    setEnabled(true);
    bringToFront(this);
    if (entryNo == 0) {
        returnFromSearch();
        return;
    }
    const auto loaded = act({}, [&] { return loadPayment(db(), entryNo, kind()); });
    if (!loaded) {
        return;
    }
    // The query ran but found no voucher: the change-by-other message is shown and a new voucher
    // is started.
    if (!*loaded) {
        showOutcome({}, Outcome::changedByOther());
        CmdNew_Click();
        return;
    }
    editing_ = **loaded;
    const PaymentEntry& e = editing_->entry;
    mode_ = QStringLiteral("Edit");
    {
        // With the signal blocked, fillAccounts runs exactly once, called directly, before
        // selectAccount picks the voucher's account.
        const QSignalBlocker block(ComPtype);
        ComPtype->setCurrentIndex(e.cash ? 1 : 0);
    }
    fillAccounts();
    selectAccount(e.account);
    AtPName->setText(e.party);
    // The voucher number and amount boxes limit typing to 8 and 11
    // characters; a stored voucher shows whole (999999999.99 has 12).
    showWhole(TxtVouno, e.voucherNo);
    Trndt->setText(e.date);
    DT1->setDate(dateFromText(e.date));
    showWhole(txtamt, e.amount);
    txtamt->setReadOnly(false);
    showWhole(TxtChqNo, e.chequeNo);
    TXTDic->setText(e.remarks);
    AtRef1->setText(e.reference1);
    AtRef2->setText(e.reference2);
    LbContra->setVisible(editing_->contra);
    showPartyBalance(e.party);
    // Marks the loaded values as set by the screen, not typed by the clerk.
    leaves_->filledByScreen();
    focusAndSelect(AtPName->textBox());
}

// Only the mode and editing_ are reset. The boxes keep what they showed, and the next save makes a
// new voucher.
void Frm206PayRec::returnFromSearch()
{
    setEnabled(true);
    bringToFront(this);
    mode_ = QStringLiteral("New");
    editing_.reset();
}

void Frm206PayRec::CmdExit_Click()
{
    signin::closeScreen(this);
}

} // namespace mb::vouchers
