/*
 * Runs the journal voucher screen as two pages in a stacked widget: an entry page where party,
 * credit, debit and description boxes are committed as lines into a grid with running totals, and
 * a search panel that lists or reports stored vouchers. A line is committed by Enter in the
 * description box, after partyEnter picks which amount box opens and amountReached offers the
 * balancing amount; clicking a committed line takes it back into the boxes. Save checks and stores
 * the grid's lines as a new voucher, or as an edit when loaded_ holds a voucher picked from the
 * search list, and Delete needs such a loaded voucher. A save or delete that comes back as changed
 * by another user reloads the voucher.
 */
#include "vouchers/screens/Frm207JVE.h"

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
#include "data/NameFold.h"
#include "masters/accounts/MasterRules.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/screens/ShowReport.h"
#include "vouchers/VoucherLedgers.h"
#include "vouchers/screens/VoucherScreens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mb::vouchers {

namespace {

const QString Title = QStringLiteral("Journal Voucher");
// An amount box with the focus.
constexpr ColorValue AmountFocusColour = 12966398;

// Columns of the entry grid MSF, in the order of the heading list in the constructor; SpareCol and
// CodeCol are hidden, and CodeCol holds the ledger code of each committed line.
enum LineColumn { SrCol, PartyCol, CreditCol, DebitCol, NarrationCol, SpareCol, CodeCol };
// Columns of the search list MSF2; ListNumberCol is hidden and keeps the voucher number that a
// click loads, while ListVoucherCol shows the voucher's text.
enum ListColumn { ListSrCol, ListVoucherCol, ListDateCol, ListPartyCol, ListCreditCol, ListDebitCol, ListNarrationCol,
                  ListNumberCol };

// Every query on this screen goes to the company database through this one helper.
QSqlDatabase db()
{
    return data::companyDb();
}

// Pads a heading with trailing spaces to width characters; leftJustified without truncation leaves
// a longer heading whole.
QString padded(const QString& heading, int width)
{
    return heading.leftJustified(width, QLatin1Char(' '));
}

// Each line's amount boxes start disabled at 0; partyEnter and debitEnter open them one at a time,
// and CmdNew_Click, narrationEnter and CmdSearch_Click close them again.
QLineEdit* amountBox(QWidget* parent)
{
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setAlignment(Qt::AlignRight);
    setTypingLimit(e, 15);
    e->setEnabled(false);
    installKeyFilter(e, KeyFilterKind::Decimal, 2);
    return e;
}

// A read-only total, rewritten by the screen after every line added, taken back or removed and
// when a voucher is loaded.
QLineEdit* totalBox(QWidget* parent)
{
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The box's font turns bold while it is ticked and back to normal when it is cleared, so the
// ticked search criteria stand out.
void boldWhileTicked(QCheckBox* box)
{
    QObject::connect(box, &QCheckBox::toggled, box, [box](bool on) {
        QFont f = box->font();
        f.setBold(on);
        box->setFont(f);
    });
}

// A total as plain number text: "0", "1000", "300.3".
QString totalText(double value)
{
    return CStr(Round(value, 2));
}

} // namespace

// Builds the title, the entry page and the search panel, puts them in Frames with the entry at
// index 0 and the panel at 1, adds the button row, and wires the keys, leave actions and clicks;
// it ends by running CmdNew_Click so a first journal number is proposed.
Frm207JVE::Frm207JVE(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm207JVE"));
    setWindowTitle(Title);
    setProperty("FixedBorder", true);

    Label12 = new QLabel(Title, this);
    QFont titleFont = Label12->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    Label12->setFont(titleFont);
    Label12->setAlignment(Qt::AlignCenter);
    Label12->setAutoFillBackground(true);

    // The entry area.
    auto* entry = new QWidget(this);
    DT1 = new QDateEdit(entry);
    DT1->setCalendarPopup(true);
    TxtJV = new QLineEdit(entry);
    setTypingLimit(TxtJV, JournalNumberWidth);
    TxtJV->setAlignment(Qt::AlignCenter);
    TxtJV->setMaximumWidth(80);
    installKeyFilter(TxtJV, KeyFilterKind::Digits);
    AtParty = new Atext(entry);
    AtParty->setObjectName(QStringLiteral("AtParty"));
    AtParty->setMaxLength(accounts::LedgerNameWidth);
    AtParty->setMinimumWidth(280);
    // TxtDebit sits in the layout under the Credit heading and its text becomes the line's credit
    // (see narrationEnter); TxtCredit likewise carries the debit.
    TxtDebit = amountBox(entry);
    TxtCredit = amountBox(entry);
    TxtDiscr = new QLineEdit(entry);
    setTypingLimit(TxtDiscr, NarrationWidth);
    installKeyFilter(TxtDiscr, KeyFilterKind::ProperCase);
    // Headings are padded to fixed widths; SpareCol's heading is only line breaks, and both
    // SpareCol and CodeCol are hidden just below.
    MSF = voucherGrid({padded(QStringLiteral("Sr."), 5), padded(QStringLiteral("Party"), 76),
                       padded(QStringLiteral("Credit"), 19), padded(QStringLiteral("Debit"), 19),
                       padded(QStringLiteral("Description"), 58), QStringLiteral("\n\n"), QString()},
                      entry);
    MSF->setColumnHidden(SpareCol, true);
    MSF->setColumnHidden(CodeCol, true);
    fitGridWidth(MSF);
    // TxtD sums the Credit column and TxtC the Debit column, as narrationEnter and recomputeTotals
    // show.
    TxtD = totalBox(entry);
    TxtC = totalBox(entry);
    // While Remove Row is ticked a click on a line no longer takes it back into the boxes (see
    // takeLineBack); Delete in the grid removes lines whether it is ticked or not.
    ChRemoveRow = new QCheckBox(QStringLiteral("Remove Row"), entry);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Date:"), entry));
    head->addWidget(DT1);
    head->addSpacing(24);
    head->addWidget(new QLabel(QStringLiteral("J.V. No:"), entry));
    head->addWidget(TxtJV);
    head->addStretch();
    auto* line = new QGridLayout;
    line->addWidget(new QLabel(QStringLiteral("Party"), entry), 0, 0);
    line->addWidget(new QLabel(QStringLiteral("Credit"), entry), 0, 1);
    line->addWidget(new QLabel(QStringLiteral("Debit"), entry), 0, 2);
    line->addWidget(new QLabel(QStringLiteral("Description"), entry), 0, 3);
    line->addWidget(AtParty, 1, 0);
    line->addWidget(TxtDebit, 1, 1);
    line->addWidget(TxtCredit, 1, 2);
    line->addWidget(TxtDiscr, 1, 3);
    line->setColumnStretch(0, 3);
    line->setColumnStretch(3, 3);
    auto* totals = new QHBoxLayout;
    totals->addWidget(ChRemoveRow);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total"), entry));
    totals->addWidget(TxtD);
    totals->addWidget(TxtC);
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addLayout(head);
    entryLayout->addLayout(line);
    entryLayout->addWidget(MSF, 1);
    entryLayout->addLayout(totals);

    // The search panel.
    auto* panel = new QGroupBox(this);
    party1chk = new QCheckBox(QStringLiteral("&Party"), panel);
    Atext1 = new Atext(panel);
    Atext1->setObjectName(QStringLiteral("Atext1"));
    Atext1->setMinimumWidth(260);
    amtchk = new QCheckBox(QStringLiteral("&Amount"), panel);
    amttxt = new QLineEdit(panel);
    amttxt->setMaximumWidth(140);
    reportchk = new QCheckBox(QStringLiteral("&Report"), panel);
    deschk = new QCheckBox(QStringLiteral("Description"), panel);
    DtMin = new QDateEdit(panel);
    DtMax = new QDateEdit(panel);
    DtMin->setCalendarPopup(true);
    DtMax->setCalendarPopup(true);
    CmdSearch = new QPushButton(QStringLiteral("&S H O W"), panel);
    CmdSearch->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    JeweledButton2 = new QPushButton(QStringLiteral("    E &X I T"), panel);
    JeweledButton2->setToolTip(QStringLiteral("Return to Main Menu"));
    MSF2 = voucherGrid({QStringLiteral("Sr.  "), QStringLiteral("    JV No   "), QStringLiteral("  Date          "),
                        QStringLiteral("    Party Name                                    "),
                        QStringLiteral(" Credit        "), QStringLiteral("  Debit        "),
                        QStringLiteral("   Discription                            "), QString()},
                       panel);
    MSF2->setColumnHidden(ListNumberCol, true);
    fitGridWidth(MSF2);
    auto* criteria = new QGridLayout;
    criteria->addWidget(party1chk, 0, 0);
    criteria->addWidget(Atext1, 0, 1, 1, 3);
    criteria->addWidget(amtchk, 1, 0);
    criteria->addWidget(amttxt, 1, 1);
    criteria->addWidget(reportchk, 1, 2);
    criteria->addWidget(deschk, 1, 3);
    criteria->addWidget(new QLabel(QStringLiteral("From"), panel), 2, 0);
    criteria->addWidget(DtMin, 2, 1);
    criteria->addWidget(new QLabel(QStringLiteral("To"), panel), 2, 2);
    criteria->addWidget(DtMax, 2, 3);
    criteria->setColumnStretch(4, 1);
    criteria->addWidget(CmdSearch, 0, 5);
    criteria->addWidget(JeweledButton2, 1, 5);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(criteria);
    panelLayout->addWidget(MSF2, 1);

    // showPanel, JeweledButton2_Click and loadListedVoucher switch pages by these indexes: 0 for
    // entry, 1 for the panel.
    Frames = new QStackedWidget(this);
    Frames->addWidget(entry);
    Frames->addWidget(panel);

    auto* buttonFrame = new QGroupBox(this);
    auto* buttons = new QHBoxLayout(buttonFrame);
    CmdNew = new QPushButton(QStringLiteral("&N E W"), buttonFrame);
    CmdSave = new QPushButton(QStringLiteral("&S A V E"), buttonFrame);
    CmdDELETE = new QPushButton(QStringLiteral("&DELETE"), buttonFrame);
    CmdEdit = new QPushButton(QStringLiteral("SEA&RCH"), buttonFrame);
    CmdPrint = new QPushButton(QStringLiteral("&PRINT"), buttonFrame);
    CmdExit = new QPushButton(QStringLiteral("E &X I T"), buttonFrame);
    for (QPushButton* b : {CmdNew, CmdSave, CmdDELETE, CmdEdit, CmdPrint, CmdExit}) {
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label12);
    layout->addWidget(Frames, 1);
    layout->addWidget(buttonFrame);
    resize(980, 560);

    setTabOrderOf({DT1, TxtJV, AtParty, TxtDebit, TxtCredit, TxtDiscr, CmdSave, CmdNew, CmdDELETE, CmdEdit, CmdPrint,
                   CmdExit});

    // Both party boxes take their list from accountNames on the company database.
    AtParty->setListRows([] { return accountNames(db()); });
    Atext1->setListRows([] { return accountNames(db()); });
    // The party is checked, and its amount box opened, however it is left.
    leaves_ = new LeaveActions(this);
    leaves_->add(AtParty, [this] { return partyEnter(); });
    // A debit of 0 opens the credit however it is left.
    leaves_->add(TxtDebit, [this] { return debitEnter(); });
    // The amounts offer the balance as the clerk comes to them; a menu or a
    // message box giving the caret back offers nothing.
    arrivals_ = new Arrivals(this);
    for (QLineEdit* box : {TxtDebit, TxtCredit}) {
        arrivals_->add(box, [this, box] { amountReached(box); });
    }
    for (Atext* box : {AtParty, Atext1}) {
        // Every key except Enter is upper-cased by ConvertKeyCase. Enter is replaced by
        // keys::Refused and handled here: in AtParty it runs the party's leave action
        // (partyEnter), in the search box it moves to the Show button.
        connect(box, &Atext::KeyPress, this, [this, box](int& key) {
            if (key != keys::Enter) {
                int tag = 0;
                ConvertKeyCase({}, key, UpperCase, tag);
                return;
            }
            key = keys::Refused;
            if (box == AtParty) {
                leaves_->enter(AtParty);
            } else {
                CmdSearch->setFocus();
            }
        });
    }
    // Enter and focus handling for these boxes, and Delete in the grid, live in eventFilter.
    for (QLineEdit* box : {TxtDebit, TxtCredit, TxtDiscr, amttxt}) {
        box->installEventFilter(this);
    }
    MSF->installEventFilter(this);
    // A click on a committed line takes it back into the boxes; a click in the list loads that
    // voucher onto the entry page.
    connect(MSF, &QTableWidget::cellClicked, this, [this](int row) { takeLineBack(row); });
    connect(MSF2, &QTableWidget::cellClicked, this, [this](int row) { loadListedVoucher(row); });
    for (QCheckBox* c : {party1chk, amtchk, reportchk, deschk}) {
        boldWhileTicked(c);
    }
    // Toggling either way clears the criterion's box, so ticking always starts from an empty party
    // or amount.
    connect(party1chk, &QCheckBox::toggled, this, [this](bool on) {
        Atext1->setEnabled(on);
        Atext1->setText({});
    });
    connect(amtchk, &QCheckBox::toggled, this, [this](bool on) {
        amttxt->setEnabled(on);
        amttxt->clear();
    });
    // Description is read only when the register report is written, so it is shown only while
    // Report is ticked.
    connect(reportchk, &QCheckBox::toggled, deschk, &QCheckBox::setVisible);
    connect(CmdNew, &QPushButton::clicked, this, &Frm207JVE::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &Frm207JVE::CmdSave_Click);
    connect(CmdDELETE, &QPushButton::clicked, this, &Frm207JVE::CmdDELETE_Click);
    connect(CmdEdit, &QPushButton::clicked, this, &Frm207JVE::CmdEdit_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &Frm207JVE::CmdPrint_Click);
    connect(CmdSearch, &QPushButton::clicked, this, &Frm207JVE::CmdSearch_Click);
    connect(JeweledButton2, &QPushButton::clicked, this, &Frm207JVE::JeweledButton2_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });
    keepEnterOff({CmdNew, CmdDELETE, CmdExit, JeweledButton2}, CmdSave);

    SetupForm(this);
    EnterToTab::install(this);
    centreWhenShown(this);
    // The criteria start unticked, so their boxes start disabled and Description hidden, matching
    // what the toggles would have set.
    Atext1->setEnabled(false);
    amttxt->setEnabled(false);
    deschk->hide();
    // CmdNew_Click runs before loading_ is cleared below, so its step that focuses the date is
    // skipped while loading_ is still set.
    CmdNew_Click();
    loading_ = false;
    DT1->setDate(QDate::currentDate());
    // The voucher date defaults to today and the search range to the company's period.
    DtMin->setDate(globals().PeriodFrom);
    DtMax->setDate(globals().PeriodTo);
}

// The grid's last row is the one being typed and holds no committed line; lines(), the duplicate
// check and takeLineBack all stop before it.
int Frm207JVE::entryRow() const
{
    return MSF->rowCount() - 1;
}

// Collects every committed line as text, row by row in grid order, leaving out the entry row;
// Save, the totals and the checks all work from this list.
QList<JournalLine> Frm207JVE::lines() const
{
    QList<JournalLine> lines;
    for (int r = 0; r < entryRow(); ++r) {
        lines.append({cellText(MSF, r, PartyCol), cellText(MSF, r, CreditCol), cellText(MSF, r, DebitCol),
                      cellText(MSF, r, NarrationCol)});
    }
    return lines;
}

// Starts a fresh voucher: drops any loaded voucher so Save adds rather than edits and Delete does
// nothing, zeroes the boxes and totals, and proposes the next journal number in an editable number
// box.
void Frm207JVE::CmdNew_Click()
{
    loaded_.reset();
    TxtJV->setEnabled(true);
    TxtDebit->setEnabled(false);
    TxtCredit->setEnabled(false);
    for (QLineEdit* box : {TxtCredit, TxtC, TxtD}) {
        box->setText(QStringLiteral("0"));
    }
    newLineDebit();
    // A full series proposes nothing: its message is shown instead.
    const auto n = act({}, [] { return proposedJournalNumber(db()); });
    TxtJV->setText(n ? QString::number(*n) : QString());
    if (!loading_) {
        DT1->setFocus(Qt::OtherFocusReason);
    }
    resetGrid(MSF);
}

// Leave action of the party box; returning false keeps the clerk in it. The name must match a
// ledger and must not already be on a committed line (compared with data::sameName); an empty
// result from act ends the check with no message from here.
bool Frm207JVE::partyEnter()
{
    const auto ledger = act({}, [this] { return ledgerNamed(db(), AtParty->Text()); });
    if (!ledger) {
        return false;
    }
    if (!*ledger) {
        MsgBox(QStringLiteral("Invalid Party !....."), {}, MsgIcon::Information);
        return false;
    }
    for (int r = 0; r < entryRow(); ++r) {
        if (data::sameName(cellText(MSF, r, PartyCol), (*ledger)->name)) {
            MsgBox(QStringLiteral("Party isn't given Duplicate !...."), {}, MsgIcon::Information);
            return false;
        }
    }
    // The column still short of the other gets the line: "Credit" first.
    const double credits = Val(TxtD->text());
    const double debits = Val(TxtC->text());
    // With credits at 500 and debits at 300, neither total is 0 and debits are not above credits,
    // so the debit box TxtCredit opens; with no lines yet both totals are 0 and the credit box
    // TxtDebit opens.
    QLineEdit* box = credits == 0 || debits == 0 || debits > credits ? TxtDebit : TxtCredit;
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);
    return true;
}

// Leave action of TxtDebit, which holds the credit: a credit of 0 opens the debit box, and a
// credit with the debit still 0 goes on to the description. It always returns true, so it never
// holds the clerk back.
bool Frm207JVE::debitEnter()
{
    if (Val(TxtDebit->text()) == 0) {
        TxtCredit->setEnabled(true);
        TxtCredit->setFocus();
    } else if (Val(TxtCredit->text()) == 0) {
        TxtDiscr->setFocus();
    }
    return true;
}

void Frm207JVE::newLineDebit()
{
    // The 0 the screen puts in waits for the debit's leave, whatever the
    // debit of the line before was when it was left.
    TxtDebit->setText(QStringLiteral("0"));
    leaves_->proposedByScreen(TxtDebit);
}

void Frm207JVE::amountReached(QLineEdit* box)
{
    // The box offers the amount that balances the voucher in place of the
    // 0 it holds between lines. An amount the clerk put in it (typed or
    // pasted, a 0 too) stays however often the clerk comes back to it.
    if (Val(box->text()) == 0 && !clerkTyped(box)) {
        const double credits = Val(TxtD->text());
        const double debits = Val(TxtC->text());
        // With credits at 200 and debits at 500, reaching TxtDebit (the credit box) offers 500 −
        // 200 = 300, while reaching TxtCredit offers 0 because its −300 is raised to 0 by qMax.
        const double open = box == TxtDebit ? debits - credits : credits - debits;
        box->setText(totalText(qMax(open, 0.0)));
    }
    // The whole text is selected so that typing replaces the offered amount.
    selectAllText(box);
}

// Commits the boxes as a line when Enter is pressed in the description: the party is looked up
// again, the line must have exactly one non-zero side, and it is written into the entry row with
// the ledger code in the hidden column.
void Frm207JVE::narrationEnter()
{
    if (AtParty->Text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Invalid Party Name . . ."), {}, MsgIcon::Critical);
        AtParty->setFocus();
        return;
    }
    const auto ledger = act({}, [this] { return ledgerNamed(db(), AtParty->Text()); });
    if (!ledger) {
        return;
    }
    if (!*ledger) {
        MsgBox(QStringLiteral("Invalid Party !....."), {}, MsgIcon::Information);
        AtParty->setFocus();
        return;
    }
    const JournalLine line{(*ledger)->name, TxtDebit->text(), TxtCredit->text(), TxtDiscr->text()};
    // Equal truth values mean both sides are 0 or both are non-zero: a credit of 100 with a debit
    // of 0 passes, while 0 with 0 is refused.
    if ((Val(line.credit) != 0) == (Val(line.debit) != 0)) {
        MsgBox(OneSideMessage, {}, MsgIcon::Information);
        return;
    }
    const int row = entryRow();
    setCellText(MSF, row, PartyCol, line.account);
    setCellText(MSF, row, CreditCol, line.credit);
    setCellText(MSF, row, DebitCol, line.debit);
    setCellText(MSF, row, NarrationCol, line.narration);
    setCellText(MSF, row, CodeCol, QString::number((*ledger)->code));
    // Growing the grid by one leaves a new blank entry row under the line just written, so
    // entryRow() stays the last row.
    MSF->setRowCount(row + 2);
    TxtD->setText(totalText(Val(TxtD->text()) + Val(line.credit)));
    TxtC->setText(totalText(Val(TxtC->text()) + Val(line.debit)));
    AtParty->setText({});
    TxtDiscr->clear();
    TxtCredit->setText(QStringLiteral("0"));
    newLineDebit();
    TxtCredit->setEnabled(false);
    TxtDebit->setEnabled(false);
    // The totals are compared as the text totalText produced, so both are rounded the same way; a
    // balanced voucher moves the focus to Save.
    if (TxtC->text() == TxtD->text()) {
        CmdSave->setFocus();
    } else {
        AtParty->setFocus();
    }
}

// Puts a committed line back into the boxes for correcting and takes it off the totals. Nothing
// happens while Remove Row is ticked, for the entry row, for an empty party cell, or while a party
// is already typed, so a line in progress is never overwritten.
void Frm207JVE::takeLineBack(int row)
{
    if (ChRemoveRow->isChecked() || row >= entryRow() || cellText(MSF, row, PartyCol).isEmpty() ||
        !AtParty->Text().trimmed().isEmpty()) {
        return;
    }
    AtParty->setText(cellText(MSF, row, PartyCol));
    // The Credit column goes back to TxtDebit and the Debit column to TxtCredit, mirroring
    // narrationEnter, and each total drops by the amount its box receives.
    TxtDebit->setText(cellText(MSF, row, CreditCol));
    TxtCredit->setText(cellText(MSF, row, DebitCol));
    TxtDiscr->setText(cellText(MSF, row, NarrationCol));
    TxtD->setText(totalText(Val(TxtD->text()) - Val(TxtDebit->text())));
    TxtC->setText(totalText(Val(TxtC->text()) - Val(TxtCredit->text())));
    MSF->removeRow(row);
    AtParty->setFocus();
}

// Delete in the grid: after a Yes the current committed line is dropped and both totals are summed
// again from the remaining lines rather than adjusted.
void Frm207JVE::removeCurrentLine()
{
    const int row = MSF->currentRow();
    if (row < 0 || row >= entryRow()) {
        return; // the entry row stays
    }
    if (MsgBox(QStringLiteral(" ARE You Sure Want to Remove This Entry "), {}, MsgIcon::Question, MsgButtons::YesNo) !=
        Answer::Yes) {
        return;
    }
    MSF->removeRow(row);
    recomputeTotals();
}

void Frm207JVE::recomputeTotals()
{
    double credits = 0;
    double debits = 0;
    for (const JournalLine& l : lines()) {
        credits += Val(l.credit);
        debits += Val(l.debit);
    }
    TxtD->setText(totalText(credits));
    TxtC->setText(totalText(debits));
}

bool Frm207JVE::eventFilter(QObject* watched, QEvent* event)
{
    // An amount box takes AmountFocusColour while it has the focus and goes back to white when it
    // is left.
    if (event->type() == QEvent::FocusIn && (watched == TxtDebit || watched == TxtCredit)) {
        setBaseColor(static_cast<QWidget*>(watched), AmountFocusColour);
    } else if (event->type() == QEvent::FocusOut && (watched == TxtDebit || watched == TxtCredit)) {
        setBaseColor(static_cast<QWidget*>(watched), 0xFFFFFF);
        // Leaving TxtDebit puts 0 back into TxtCredit if the debit box has been emptied.
        if (watched == TxtDebit && TxtCredit->text().isEmpty()) {
            TxtCredit->setText(QStringLiteral("0"));
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete in the grid is consumed after removeCurrentLine, whether or not the line was
        // removed.
        if (watched == MSF && key->key() == Qt::Key_Delete) {
            removeCurrentLine();
            return true;
        }
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            return QWidget::eventFilter(watched, event);
        }
        // Enter in the credit box runs its leave action directly, the same debitEnter that leaving
        // the box any other way runs.
        if (watched == TxtDebit) {
            leaves_->enter(TxtDebit);
            return true;
        }
        if (watched == TxtCredit) {
            // Enter in the debit box moves on only for an amount above 0; otherwise the key is
            // swallowed and the caret stays.
            if (Val(TxtCredit->text()) > 0) {
                TxtDiscr->setFocus();
            }
            return true;
        }
        if (watched == TxtDiscr) {
            narrationEnter();
            return true;
        }
        if (watched == amttxt) {
            CmdSearch->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Moves the focus to the box behind a refused check or save, chosen by the Outcome's field; any
// other field leaves the focus where it is.
void Frm207JVE::focusOn(const Outcome& refusal)
{
    if (refusal.field == field::JournalDate) {
        DT1->setFocus();
    } else if (refusal.field == field::JournalNumber) {
        focusAndSelect(TxtJV);
    } else if (refusal.field == field::Lines) {
        AtParty->setFocus();
    }
}

// Saves the grid's committed lines under the number and date shown. The check runs before the
// confirmation, and while loaded_ is set both the check and the save are told which voucher is
// being edited.
void Frm207JVE::CmdSave_Click()
{
    const JournalEntry entry{TxtJV->text(), DT1->date(), lines()};
    const LoadedJournal* editing = loaded_ ? &*loaded_ : nullptr;
    if (const Outcome checked = act({}, [&] { return checkJournal(db(), entry, companyPeriod(), editing); }); !checked) {
        focusOn(checked);
        return;
    }
    const QString question = loaded_ ? QStringLiteral("Edit This Entry !..") : QStringLiteral("Save This Entry !..");
    if (MsgBox(question, {}, MsgIcon::None, MsgButtons::YesNo) != Answer::Yes) {
        MsgBox(QStringLiteral("No Save"));
        return;
    }
    const Outcome o = act({}, [&] {
        return saveJournal(db(), entry, companyPeriod(), globals().RightsArray, loaded_ ? &*loaded_ : nullptr);
    });
    // A loaded voucher reported as changed by another user is reloaded and shown as it is now
    // stored, instead of the screen starting a new voucher.
    if (o.kind == Outcome::Kind::ChangedByOther && loaded_) {
        reloadChanged();
        return;
    }
    if (!o) {
        focusOn(o);
        return;
    }
    MsgBox(QStringLiteral("Saved..."), {}, MsgIcon::Information);
    // After a save the screen starts a new voucher with the next proposed number.
    CmdNew_Click();
}

// Reloads the voucher whose number loaded_ holds; if it can't be read back, the screen starts a
// new voucher.
void Frm207JVE::reloadChanged()
{
    const auto again = act({}, [this] { return loadJournal(db(), loaded_->number); });
    if (again && *again) {
        showLoaded(**again);
    } else {
        CmdNew_Click(); // another user deleted it
    }
}

void Frm207JVE::CmdDELETE_Click()
{
    // Only a voucher loaded from the search: its stored rows are what the
    // delete takes back.
    if (!loaded_ || entryRow() < 1) {
        return;
    }
    if (MsgBox(QStringLiteral("Delete This Entry !......"), {}, MsgIcon::None, MsgButtons::YesNo) != Answer::Yes) {
        return;
    }
    const Outcome o = act({}, [this] { return deleteJournal(db(), *loaded_, globals().RightsArray); });
    // A delete reported as changed by another user reloads the voucher as Save does; any other
    // refusal leaves it on screen.
    if (o.kind == Outcome::Kind::ChangedByOther) {
        reloadChanged();
        return;
    }
    if (!o) {
        return;
    }
    MsgBox(QStringLiteral("Deleted ...."));
    CmdNew_Click();
}

// Both Search and Print open this panel with an empty list and every criterion unticked; printing
// is done from here by ticking Report.
void Frm207JVE::showPanel()
{
    Frames->setCurrentIndex(1);
    resetGrid(MSF2);
    for (QCheckBox* c : {reportchk, deschk, party1chk, amtchk}) {
        c->setChecked(false);
    }
    Atext1->setText({});
    amttxt->clear();
    party1chk->setFocus();
}

void Frm207JVE::CmdEdit_Click()
{
    showPanel();
}

void Frm207JVE::CmdPrint_Click()
{
    showPanel();
}

// Returns to the entry page and drops loaded_, so a later Save passes no loaded voucher to the
// check and save, and Delete does nothing until a voucher is loaded again.
void Frm207JVE::JeweledButton2_Click()
{
    Frames->setCurrentIndex(0);
    loaded_.reset();
}

// Builds the search from the date range plus only the ticked criteria; with Report ticked it
// writes the journal register to a file and opens it in the viewer instead of filling the list.
void Frm207JVE::CmdSearch_Click()
{
    TxtDebit->setEnabled(false);
    TxtCredit->setEnabled(false);
    JournalSearch s{DtMin->date(), DtMax->date(), {}, {}};
    if (party1chk->isChecked()) {
        s.account = Atext1->Text();
    }
    if (amtchk->isChecked()) {
        s.amount = amttxt->text();
    }
    if (reportchk->isChecked()) {
        QString path;
        if (act({}, [&] { return writeJournalRegister(db(), s, globals().CompanyName, deschk->isChecked(), &path); })) {
            globals().ReportFile = path;
            viewer::ShowReport(0);
        }
        return;
    }
    resetGrid(MSF2);
    QList<JournalListRow> rows;
    if (!act({}, [&] { return searchJournalRows(db(), s, &rows); })) {
        return;
    }
    MSF2->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const JournalListRow& row = rows.at(r);
        // Each listed row carries one amount and a debit flag: the amount goes in the Debit column
        // when the flag is set and in Credit otherwise, with 0 in the other column. The hidden
        // number column keeps the voucher number for loadListedVoucher.
        const QString amount = CStr(row.amount);
        setCellText(MSF2, r, ListVoucherCol, row.voucherText);
        setCellText(MSF2, r, ListDateCol, dateText(row.date));
        setCellText(MSF2, r, ListPartyCol, row.account);
        setCellText(MSF2, r, ListCreditCol, row.debit ? QStringLiteral("0") : amount);
        setCellText(MSF2, r, ListDebitCol, row.debit ? amount : QStringLiteral("0"));
        setCellText(MSF2, r, ListNarrationCol, row.narration);
        setCellText(MSF2, r, ListNumberCol, QString::number(row.number));
    }
}

// Loads the clicked voucher onto the entry page for editing. The entry grid is emptied first, so a
// row whose number comes out as 0, or a failed load, leaves the grid empty with the panel still
// showing.
void Frm207JVE::loadListedVoucher(int row)
{
    resetGrid(MSF);
    const qint32 number = voucherNumberOf(cellText(MSF2, row, ListNumberCol));
    if (number == 0) {
        return;
    }
    const auto loaded = act({}, [number] { return loadJournal(db(), number); });
    if (!loaded || !*loaded) {
        return;
    }
    showLoaded(**loaded);
    Frames->setCurrentIndex(0);
    AtParty->setFocus();
}

// Shows a stored voucher and keeps it in loaded_, so that Save edits it and Delete removes it; the
// number box is locked, and the grid gets one row per line plus the blank entry row.
void Frm207JVE::showLoaded(const LoadedJournal& loaded)
{
    loaded_ = loaded;
    showWhole(TxtJV, loaded.numberText);
    TxtJV->setEnabled(false);
    DT1->setDate(loaded.date);
    resetGrid(MSF, int(loaded.lines.size()) + 1);
    double credits = 0;
    double debits = 0;
    for (int r = 0; r < loaded.lines.size(); ++r) {
        const JournalLine& l = loaded.lines.at(r);
        setCellText(MSF, r, PartyCol, l.account);
        setCellText(MSF, r, CreditCol, l.credit);
        setCellText(MSF, r, DebitCol, l.debit);
        setCellText(MSF, r, NarrationCol, l.narration);
        credits += Val(l.credit);
        debits += Val(l.debit);
    }
    TxtD->setText(totalText(credits));
    TxtC->setText(totalText(debits));
    AtParty->setText({});
    TxtDiscr->clear();
    TxtCredit->setText(QStringLiteral("0"));
    TxtDebit->setText(QStringLiteral("0"));
}

} // namespace mb::vouchers
