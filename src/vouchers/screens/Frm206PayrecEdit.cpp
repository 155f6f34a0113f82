/*
 * A voucher search screen for the payment and receipt entry screen. Check boxes enable the
 * criteria. SHOW builds a PaymentSearch, fills the grid from searchPayments and keeps the found
 * vouchers in rows_ in grid order, so a row index finds its voucher. A double-click hands the
 * row's entry number to the entry screen's editVoucher, and Delete removes the voucher after a
 * question. The print buttons write a receipt or payment advice for the current row and show it;
 * Cheque Print opens or refreshes a cheque screen. Leaving by EXIT or by closing calls
 * returnFromSearch, which re-enables the entry screen.
 */
#include "vouchers/screens/Frm206PayrecEdit.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/screens/ShowReport.h"
#include "vouchers/Cheques.h"
#include "vouchers/VoucherPrints.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm999chqprintFinal.h"
#include "vouchers/screens/VoucherScreens.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mb::vouchers {

namespace {

// The order matches the headings given to voucherGrid. EntryCol and RemarksCol are hidden.
enum Column { SrCol, PartyCol, VoucherCol, DateCol, ChequeCol, AmountCol, EntryCol, RemarksCol };

// Highlight of the clicked row: light yellow.
const QColor Highlight(255, 255, 192);

QSqlDatabase db()
{
    return data::companyDb();
}

// A criterion box that accepts up to 15 digits.
QLineEdit* numberBox(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    setTypingLimit(e, 15);
    installKeyFilter(e, KeyFilterKind::Digits);
    return e;
}

// A box that its check box enables: white while enabled, button face
// while not, emptied either way.
void enableBox(QLineEdit* box, bool on)
{
    box->setEnabled(on);
    box->clear();
    setBaseColor(box, on ? 0xFFFFFF : color::ButtonFace);
}

} // namespace

Frm206PayrecEdit::Frm206PayrecEdit(Frm206PayRec* entry, QWidget* parent) : QWidget(parent), entry_(entry)
{
    setObjectName(QStringLiteral("Frm206PayrecEdit"));
    // Closing deletes the screen. The entry screen's QPointer then becomes null, and the next
    // SEARCH builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Recipt Payment Edit . . . "));
    setProperty("FixedBorder", true);

    Label2 = new QLabel(QStringLiteral("< <  Receipt   Entry   Search   > > "), this);
    QFont headingFont = Label2->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    Label2->setFont(headingFont);
    Label2->setAlignment(Qt::AlignCenter);

    Check5 = new QCheckBox(QStringLiteral("  Party Name   "), this);
    AtPartyName = new Atext(this);
    AtPartyName->setObjectName(QStringLiteral("AtPartyName"));
    AtPartyName->setMinimumWidth(300);
    Check2 = new QCheckBox(QStringLiteral(" Vov No  "), this);
    TxtVovNo = numberBox(this);
    Check3 = new QCheckBox(QStringLiteral(" Amount   "), this);
    TxtAmount = numberBox(this);
    Check4 = new QCheckBox(QStringLiteral(" Cash/Cheq  "), this);
    Combo1 = new QComboBox(this);
    Combo1->addItems({QStringLiteral("Cheque"), QStringLiteral("Cash")});
    TxtChqNo = new QLineEdit(this);
    setTypingLimit(TxtChqNo, 15);
    Check1 = new QCheckBox(QStringLiteral(" Date"), this);
    // periodFrame makes the period frame and hands back its two date boxes through DT1 and DT2.
    Frame1 = periodFrame(this, &DT1, &DT2);

    auto* orderBox = new QGroupBox(QStringLiteral("Order By"), this);
    OptPar = new QRadioButton(QStringLiteral("Party"), orderBox);
    OptNo = new QRadioButton(QStringLiteral("Vou No"), orderBox);
    OptDt = new QRadioButton(QStringLiteral("Trn Date"), orderBox);
    OptAm = new QRadioButton(QStringLiteral("Amount"), orderBox);
    auto* order = new QHBoxLayout(orderBox);
    for (QRadioButton* o : {OptPar, OptNo, OptDt, OptAm}) {
        order->addWidget(o);
    }
    auto* directionBox = new QGroupBox(this);
    OptAsc = new QRadioButton(QStringLiteral("Asc"), directionBox);
    OptDes = new QRadioButton(QStringLiteral("Des"), directionBox);
    auto* direction = new QHBoxLayout(directionBox);
    direction->addWidget(OptAsc);
    direction->addWidget(OptDes);

    CmdSearch = new QPushButton(QStringLiteral("&S H O W"), this);
    CmdExit = new QPushButton(QStringLiteral("    E &X I T"), this);
    Command3 = new QPushButton(QStringLiteral("Cheque Print"), this);
    CmdRecPrint = new QPushButton(QStringLiteral("Receipt Print"), this);
    JeweledButton1 = new QPushButton(QStringLiteral("Paymet Advice"), this);

    MSF = voucherGrid({QStringLiteral("Sr.     "),
                       QStringLiteral(" Party Name                                                     "),
                       QStringLiteral("  Vov No  "), QStringLiteral("    Trn Date  "), QStringLiteral("  Cash/Cheq    "),
                       QStringLiteral(" Amount               "), QString(), QString()},
                      this);
    MSF->setColumnHidden(EntryCol, true);
    MSF->setColumnHidden(RemarksCol, true);
    MSF->setMinimumHeight(260);
    fitGridWidth(MSF);
    TxTot = new QLineEdit(this);
    TxTot->setReadOnly(true);
    TxTot->setAlignment(Qt::AlignRight);
    TxTot->setMaximumWidth(160);

    auto* criteria = new QGridLayout;
    criteria->addWidget(Check5, 0, 0);
    criteria->addWidget(AtPartyName, 0, 1, 1, 3);
    criteria->addWidget(Check2, 1, 0);
    criteria->addWidget(TxtVovNo, 1, 1);
    criteria->addWidget(Check3, 1, 2);
    criteria->addWidget(TxtAmount, 1, 3);
    criteria->addWidget(Check4, 2, 0);
    criteria->addWidget(Combo1, 2, 1);
    criteria->addWidget(TxtChqNo, 2, 2, 1, 2);
    criteria->addWidget(Check1, 3, 0);
    criteria->addWidget(Frame1, 3, 1, 1, 3);
    criteria->addWidget(orderBox, 4, 0, 1, 3);
    criteria->addWidget(directionBox, 4, 3);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {CmdSearch, Command3, CmdRecPrint, JeweledButton1, CmdExit}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    top->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total"), this));
    bottom->addWidget(TxTot);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addLayout(top);
    layout->addWidget(MSF, 1);
    layout->addLayout(bottom);
    resize(860, 560);

    // As loaded: the dates of the period, "Cheque", the date order
    // ascending, only the party box and the date frame enabled.
    SetupForm(this);
    DT1->setDate(globals().PeriodFrom);
    DT2->setDate(globals().PeriodTo);
    Combo1->setCurrentIndex(0);
    // Cheque Print stays off until a row is clicked.
    Command3->setEnabled(false);
    enableBox(TxtVovNo, false);
    enableBox(TxtAmount, false);
    Combo1->setEnabled(false);
    TxtChqNo->setEnabled(false);
    OptDt->setChecked(true);
    OptAsc->setChecked(true);
    resetGrid(MSF);

    // kind_ is read each time the list is asked for, so the party list follows setKind.
    AtPartyName->setListRows([this] { return partiesWithVouchers(db(), kind_); });
    // Enter moves the focus to SHOW without running it. Every other key is converted to upper
    // case.
    connect(AtPartyName, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter) {
            key = keys::Refused;
            CmdSearch->setFocus();
        } else {
            int tag = 0;
            ConvertKeyCase({}, key, UpperCase, tag);
        }
    });
    for (QCheckBox* c : {Check1, Check2, Check3, Check4, Check5}) {
        boldWhileTicked(c);
    }
    // The date frame starts enabled; its dates count only while "Date" is
    // ticked.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { Frame1->setEnabled(on); });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) { enableBox(TxtVovNo, on); });
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) { enableBox(TxtAmount, on); });
    // Unticking resets the combo to Cheque and disables and empties the cheque number.
    connect(Check4, &QCheckBox::toggled, this, [this](bool on) {
        Combo1->setEnabled(on);
        if (!on) {
            Combo1->setCurrentIndex(0);
        }
        enableBox(TxtChqNo, on);
    });
    // Cash (index 1) disables and empties the cheque number. This applies only while Cash/Cheq is
    // ticked, so the reset to index 0 on unticking leaves the box alone.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Check4->isChecked()) {
            enableBox(TxtChqNo, index == 0);
        }
    });
    // The search reads the party text whether or not this box is ticked, so unticking empties it.
    connect(Check5, &QCheckBox::toggled, this, [this](bool on) {
        AtPartyName->setEnabled(on);
        if (!on) {
            AtPartyName->setText({});
        }
    });
    connect(CmdSearch, &QPushButton::clicked, this, &Frm206PayrecEdit::CmdSearch_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm206PayrecEdit::CmdExit_Click);
    connect(Command3, &QPushButton::clicked, this, &Frm206PayrecEdit::Command3_Click);
    connect(CmdRecPrint, &QPushButton::clicked, this, &Frm206PayrecEdit::CmdRecPrint_Click);
    connect(JeweledButton1, &QPushButton::clicked, this, &Frm206PayrecEdit::JeweledButton1_Click);
    connect(MSF, &QTableWidget::cellClicked, this, [this](int row) {
        Command3->setEnabled(true);
        highlight(row);
    });
    connect(MSF, &QTableWidget::cellDoubleClicked, this, [this](int row) { editRow(row); });
    // The grid's Delete and the number boxes' Enter are handled in eventFilter.
    MSF->installEventFilter(this);
    for (QLineEdit* box : {TxtVovNo, TxtAmount, TxtChqNo}) {
        box->installEventFilter(this);
    }
}

// A cheque screen that is still open is closed along with this one.
Frm206PayrecEdit::~Frm206PayrecEdit()
{
    if (cheque_) {
        signin::closeScreen(cheque_);
    }
}

Frm999chqprintFinal* Frm206PayrecEdit::cheque() const
{
    return cheque_;
}

void Frm206PayrecEdit::boldWhileTicked(QCheckBox* box)
{
    // The box itself is the connection's context, so the connection ends with the box.
    connect(box, &QCheckBox::toggled, box, [box](bool on) {
        QFont f = box->font();
        f.setBold(on);
        box->setFont(f);
    });
}

void Frm206PayrecEdit::setKind(const QString& kind)
{
    // Any kind other than RecKind counts as a payment. Receipt Print shows only for receipts.
    kind_ = kind == RecKind ? RecKind : PayKind;
    const QString title = kind_ == RecKind ? QStringLiteral("   <<< Receipt Entry Serch   >>>   ")
                                           : QStringLiteral("   <<< Payment Entry Serch   >>>   ");
    Label2->setText(title);
    setWindowTitle(title);
    CmdRecPrint->setVisible(kind_ == RecKind);
}

void Frm206PayrecEdit::CmdSearch_Click()
{
    PaymentSearch s;
    s.kind = kind_;
    s.party = AtPartyName->Text();
    // Disabled boxes are empty because enableBox clears them, so only ticked criteria carry text.
    s.voucherNo = TxtVovNo->text();
    s.amount = TxtAmount->text();
    s.byDate = Check1->isChecked();
    s.from = DT1->date();
    s.to = DT2->date();
    // The cheque filter is set only while Cash/Cheq is ticked. Index 1 selects cash vouchers.
    if (Check4->isChecked()) {
        s.cheque = Combo1->currentIndex() == 1 ? PaymentSearch::Cheque::Cash : PaymentSearch::Cheque::Cheque;
        s.chequeNo = TxtChqNo->text();
    }
    // Date order is the default when no other order is chosen.
    s.order = OptPar->isChecked()  ? PaymentSearch::Order::Party
              : OptNo->isChecked() ? PaymentSearch::Order::VoucherNo
              : OptAm->isChecked() ? PaymentSearch::Order::Amount
                                   : PaymentSearch::Order::Date;
    s.descending = OptDes->isChecked();

    // The list is cleared before the query, so a failed search leaves it empty.
    resetGrid(MSF);
    rows_.clear();
    highlighted_ = -1;
    TxTot->clear();
    QList<ListedPayment> found;
    if (!act({}, [&] { return searchPayments(db(), s, &found); })) {
        return;
    }
    rows_ = found;
    // rows_ and the grid get the same rows in the same order; a row index is used for both.
    MSF->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const ListedPayment& v = rows_.at(r);
        setCellText(MSF, r, SrCol, QString::number(r + 1));
        setCellText(MSF, r, PartyCol, v.party);
        setCellText(MSF, r, VoucherCol, QString::number(v.voucherNo));
        setCellText(MSF, r, DateCol, dateText(v.date));
        setCellText(MSF, r, ChequeCol, v.chequeNo);
        // Amounts show with two decimals and are aligned right.
        setCellText(MSF, r, AmountCol, Format(v.amount, QStringLiteral("0.00")));
        setCellText(MSF, r, EntryCol, QString::number(v.entryNo));
        setCellText(MSF, r, RemarksCol, v.remarks);
        MSF->item(r, AmountCol)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    MSF->setCurrentCell(0, PartyCol);
    showTotal();
}

// Sums the amounts in rows_, not the grid's text, so the displayed rounding does not enter the
// total.
void Frm206PayrecEdit::showTotal()
{
    double total = 0;
    for (const ListedPayment& v : rows_) {
        total += v.amount;
    }
    TxTot->setText(Format(total, QStringLiteral("0.00")));
}

// Paints the clicked row from Party to the last column yellow and clears the row highlighted
// before, if it still exists. highlighted_ is -1 when no row is highlighted.
void Frm206PayrecEdit::highlight(int row)
{
    auto paint = [this](int r, const QBrush& brush) {
        for (int c = PartyCol; c <= RemarksCol; ++c) {
            if (QTableWidgetItem* item = MSF->item(r, c)) {
                item->setBackground(brush);
            }
        }
    };
    if (highlighted_ >= 0 && highlighted_ < MSF->rowCount()) {
        paint(highlighted_, QBrush());
    }
    paint(row, Highlight);
    highlighted_ = row;
}

const ListedPayment* Frm206PayrecEdit::currentVoucher() const
{
    // Returns null when no row is current or the row is past the vouchers in rows_.
    const int row = MSF->currentRow();
    return row >= 0 && row < rows_.size() ? &rows_.at(row) : nullptr;
}

void Frm206PayrecEdit::editRow(int row)
{
    // A row outside rows_ gives entry 0, which sends the entry screen back to a new voucher.
    const qint32 entryNo = row >= 0 && row < rows_.size() ? rows_.at(row).entryNo : 0;
    hideScreen(this);
    if (entry_) {
        entry_->editVoucher(entryNo);
    }
}

void Frm206PayrecEdit::deleteRow(int row)
{
    if (MsgBox(QStringLiteral("Want To Delete This Entry.....!"), QStringLiteral(" Remove Enrty...."), MsgIcon::None,
               MsgButtons::YesNo) != Answer::Yes) {
        return;
    }
    // If the row is not a listed voucher, the grid and rows_ are cleared.
    if (row < 0 || row >= rows_.size()) {
        resetGrid(MSF);
        rows_.clear();
        return;
    }
    const Outcome o = act({}, [&] { return deletePayment(db(), rows_.at(row), globals().RightsArray); });
    // If the voucher was changed by another user, the search is run again to show the current
    // data.
    if (o.kind == Outcome::Kind::ChangedByOther) {
        CmdSearch_Click();
        return;
    }
    if (!o) {
        return;
    }
    // The row is removed from rows_ and the grid together to keep their indexes aligned. The
    // highlight index shifts with them; for example, highlighted row 5 becomes 4 when row 2 is
    // deleted.
    rows_.removeAt(row);
    MSF->removeRow(row);
    if (highlighted_ == row) {
        highlighted_ = -1;
    } else if (highlighted_ > row) {
        --highlighted_;
    }
    MsgBox(QStringLiteral("Entry Deleted..."));
}

bool Frm206PayrecEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == MSF && key->key() == Qt::Key_Delete) {
            deleteRow(MSF->currentRow());
            return true;
        }
        // Enter in a number box moves to SHOW without running the search.
        if (watched != MSF && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            CmdSearch->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Frm206PayrecEdit::CmdExit_Click()
{
    // EXIT only hides the screen, so its criteria survive until the next SEARCH.
    hideScreen(this);
    if (entry_) {
        entry_->returnFromSearch();
    }
}

// Closing re-enables the entry screen, and the screen is then deleted because of WA_DeleteOnClose.
void Frm206PayrecEdit::closeEvent(QCloseEvent* event)
{
    if (entry_) {
        entry_->returnFromSearch();
    }
    QWidget::closeEvent(event);
}

// `write` produces the report file for the current voucher and returns its path. On success the
// path becomes the ReportFile global and the report viewer opens it. With no current voucher
// nothing happens.
void Frm206PayrecEdit::printCurrent(Outcome (*write)(const QSqlDatabase&, qint32, const CompanyHeading&, QString*))
{
    const ListedPayment* v = currentVoucher();
    if (!v) {
        return;
    }
    QString path;
    if (act({}, [&] { return write(db(), v->entryNo, companyHeading(), &path); })) {
        globals().ReportFile = path;
        viewer::ShowReport(0);
    }
}

void Frm206PayrecEdit::CmdRecPrint_Click()
{
    printCurrent(writeReceipt);
}

void Frm206PayrecEdit::JeweledButton1_Click()
{
    printCurrent(writePaymentAdvice);
}

void Frm206PayrecEdit::Command3_Click()
{
    const ListedPayment* v = currentVoucher();
    // A missing voucher or entry 0 turns Cheque Print off again.
    if (!v || v->entryNo == 0) {
        Command3->setEnabled(false);
        return;
    }
    const auto cheque = act({}, [&] { return chequeFor(db(), *v); });
    // Nothing is shown when the query failed or the voucher has no cheque.
    if (!cheque || !*cheque) {
        return;
    }
    // An open cheque screen is reused with the new voucher and brought to the front.
    if (cheque_) {
        cheque_->setVoucher(**cheque);
        bringToFront(cheque_);
        return;
    }
    // The cheque screen is built without a parent and shown beside this one.
    cheque_ = new Frm999chqprintFinal(**cheque);
    showBeside(this, cheque_);
}

} // namespace mb::vouchers
