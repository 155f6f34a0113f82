/*
 * Builds a search window over the purchase bills of one book, in which each of four check boxes
 * enables one criterion field. SHOW reads every flag and value through criteria(), has them
 * checked, and then fills the grid with the matching bills. The eighth grid column, whose heading
 * is empty, holds each bill's entry number. MSF_Click reads that number from the clicked row,
 * stores it in SelectedNo and chosen_, and closes the window. closeEvent then emits closed once,
 * carrying chosen_, which stays 0 unless a row gave a positive number.
 */
#include "purchase/screens/Frm201PurDel.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "purchase/Purchases.h"
#include "signin/screens/AdminScreens.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mb::purchase {

namespace {

// Caption handed to act() and MsgBox for every message this screen raises.
const QString Title;

// The results' columns: heading (with the blanks that give its width).
const char* const Headings[] = {"Sr.",           " Party Name                                  ",
                                "   Bill No      ", " ",
                                "     Bill Date   ", " Cash/Credit  ",
                                "  Bill Amount ", ""};

} // namespace

// Builds the heading strip, the four criterion rows (each field starts disabled until its box is
// ticked), the SHOW button and a three-row, eight-column results grid, then wires ticks, SHOW and
// grid clicks.
Frm201PurDel::Frm201PurDel(Book book, QWidget* parent) : QWidget(parent), book_(book)
{
    setObjectName(QStringLiteral("Frm201PurDel"));
    setWindowTitle(QStringLiteral("Search . . . . ."));
    setProperty("FixedBorder", true);

    Label2 = new QLabel(QStringLiteral("   <<< Purchase Entry Serch   >>>   "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    QPalette heading = Label2->palette();
    heading.setColor(QPalette::Window, toQColor(0x00C0FFFF));
    Label2->setPalette(heading);
    QFont bold = Label2->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    Label2->setFont(bold);

    Check5 = new QCheckBox(QStringLiteral("  Party Name   >>"), this);
    Check5->setObjectName(QStringLiteral("Check5"));
    AtPartyName = new Atext(this);
    AtPartyName->setObjectName(QStringLiteral("AtPartyName"));
    // The lambda captures the book by value and asks the company database for that book's bill
    // parties each time the list rows are wanted.
    AtPartyName->setListRows([book] { return billPartyNames(data::companyDb(), book); });
    AtPartyName->setEnabled(false);
    Check4 = new QCheckBox(QStringLiteral("Cash/Credit   >>"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Credit"), QStringLiteral("Cash")});
    Combo1->setEnabled(false);
    Check3 = new QCheckBox(QStringLiteral("Bill Amount    >>"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    TxtBillAmount = new QLineEdit(this);
    TxtBillAmount->setObjectName(QStringLiteral("TxtBillAmount"));
    // Fifteen characters at most; the amount text goes into the criteria unconverted.
    setTypingLimit(TxtBillAmount, 15);
    TxtBillAmount->setEnabled(false);
    // No key filter: the net amount is typed as it is stored, every decimal
    // of it (a quantity of 10.55 at 112.505 makes 1186.9277); SHOW refuses
    // a text that is no number.
    Check2 = new QCheckBox(QStringLiteral(" Bill Date       >>"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    DT2 = new QDateEdit(QDate::currentDate(), this);
    DT2->setObjectName(QStringLiteral("DT2"));
    DT2->setCalendarPopup(true);
    DT2->setEnabled(false);
    Command1 = new QPushButton(QStringLiteral("S H O &W"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Display Page Wise  Print View "));

    MSF = new QTableWidget(3, 8, this);
    MSF->setObjectName(QStringLiteral("MSF"));
    QStringList shown;
    // The grid shows each heading trimmed, while the width loop below measures the untrimmed text
    // with its padding blanks.
    for (const char* h : Headings) {
        shown << QString::fromLatin1(h).trimmed();
    }
    MSF->setHorizontalHeaderLabels(shown);
    MSF->verticalHeader()->hide();
    MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSF->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSF->setSelectionMode(QAbstractItemView::SingleSelection);
    tabLeavesGrid(MSF);
    const QFontMetrics fm(MSF->horizontalHeader()->font());
    for (int c = 0; c < 8; ++c) {
        // Each width is the padded heading's pixel advance plus 10, never under 6. The empty last
        // heading therefore gives a column 10 pixels wide for the entry number.
        MSF->setColumnWidth(c, std::max(6, fm.horizontalAdvance(QString::fromLatin1(Headings[c])) + 10));
    }
    // The party column takes whatever width the window has to spare.
    MSF->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* criteria = new QGridLayout;
    criteria->addWidget(Check5, 0, 0);
    criteria->addWidget(AtPartyName, 0, 1);
    criteria->addWidget(Check4, 1, 0);
    criteria->addWidget(Combo1, 1, 1);
    criteria->addWidget(Check3, 2, 0);
    criteria->addWidget(TxtBillAmount, 2, 1);
    criteria->addWidget(Check2, 3, 0);
    criteria->addWidget(DT2, 3, 1);
    criteria->addWidget(Command1, 1, 2, 2, 1);
    criteria->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addLayout(criteria);
    layout->addWidget(MSF, 1);
    // 9465 x 6480 twips.
    setMinimumSize(twipsToPixels(9465), twipsToPixels(6480));

    // Unticking the party also empties its text, whereas the cash/credit box and the date below
    // are only disabled and keep their values.
    connect(Check5, &QCheckBox::clicked, this, [this](bool on) {
        AtPartyName->setEnabled(on);
        if (!on) {
            AtPartyName->setText(QString());
        }
    });
    connect(Check4, &QCheckBox::clicked, Combo1, &QComboBox::setEnabled);
    connect(Check3, &QCheckBox::clicked, this, [this](bool on) {
        TxtBillAmount->setEnabled(on);
        if (!on) {
            TxtBillAmount->clear();
        }
    });
    connect(Check2, &QCheckBox::clicked, DT2, &QDateEdit::setEnabled);
    // The caption of a ticked criterion in bold.
    for (QCheckBox* box : {Check2, Check3, Check4, Check5}) {
        // toggled, unlike clicked, also fires when a box is checked from code, so the bold caption
        // always follows the box's state.
        connect(box, &QCheckBox::toggled, box, [box](bool on) {
            QFont f = box->font();
            f.setBold(on);
            box->setFont(f);
        });
    }
    connect(Command1, &QPushButton::clicked, this, &Frm201PurDel::Command1_Click);
    // The clicked column is ignored: any cell picks its whole row.
    connect(MSF, &QTableWidget::cellClicked, this, [this](int row, int) { MSF_Click(row); });
    SetupForm(this);
    EnterToTab::install(this);
    // The caret starts on the first criterion's check box.
    Check5->setFocus(Qt::OtherFocusReason);
}

QString Frm201PurDel::formTag() const
{
    // Item bills give "PurSearch"; any other book gives "PurExiceSearch".
    return book_ == Book::Item ? QStringLiteral("PurSearch") : QStringLiteral("PurExiceSearch");
}

PurchaseSearch Frm201PurDel::criteria() const
{
    // Every value is copied whether or not its box is ticked; the flags travel alongside so the
    // values can be weighed against them.
    PurchaseSearch s;
    s.book = book_;
    s.byParty = Check5->isChecked();
    s.party = AtPartyName->Text();
    s.byCashCredit = Check4->isChecked();
    s.cashCredit = Combo1->currentText();
    s.byAmount = Check3->isChecked();
    s.amount = TxtBillAmount->text();
    s.byBillDate = Check2->isChecked();
    s.billDate = DT2->date();
    return s;
}

void Frm201PurDel::Command1_Click()
{
    const PurchaseSearch s = criteria();
    // Whatever criterion the check refuses, the caret goes to the amount box, since that is the
    // one free-typed field.
    if (!act(Title, [&] { return checkPurchaseSearch(s); }).ok()) {
        TxtBillAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A result that evaluates false leaves the grid untouched and the method returns.
    const auto found = act(Title, [&] { return searchPurchases(data::companyDb(), s); });
    if (!found) {
        return;
    }
    if (found->isEmpty()) {
        // The rows of the last search stay.
        MsgBox(QStringLiteral("Entry Not Found....!"), Title);
        return;
    }
    // Emptying the grid first drops every item of the earlier result before it is resized to the
    // new count.
    MSF->setRowCount(0);
    MSF->setRowCount(int(found->size()));
    const auto put = [this](int row, int column, const QString& text) {
        MSF->setItem(row, column, new QTableWidgetItem(text));
    };
    for (int r = 0; r < found->size(); ++r) {
        const PurchaseSearchRow& b = found->at(r);
        // Serial numbers start at 1, so row 0 shows "1".
        put(r, 0, QString::number(r + 1));
        put(r, 1, b.party);
        put(r, 2, b.billNo);
        // The column with the blank heading carries the entry date.
        put(r, 3, CStr(QVariant(b.entryDate)));
        put(r, 4, CStr(QVariant(b.billDate)));
        put(r, 5, b.cashCredit);
        put(r, 6, CStr(b.net));
        // MSF_Click reads this entry number back from column 7.
        put(r, 7, QString::number(b.entry));
    }
}

void Frm201PurDel::MSF_Click(int row)
{
    // Reset first, so a row with no item or no positive number hands back 0.
    globals().SelectedNo = 0;
    const QTableWidgetItem* item = MSF->item(row, 7);
    // An empty row has no item, and text that does not parse gives no number; either way
    // SelectedNo stays 0.
    const auto number = item ? parseWhole(item->text()) : std::nullopt;
    if (number && *number > 0) {
        globals().SelectedNo = *number;
        chosen_ = *number;
    }
    // The window closes whether or not a number was found.
    signin::closeScreen(this);
}

void Frm201PurDel::closeEvent(QCloseEvent* event)
{
    // closedOnce_ ensures that closed is emitted once even if the close event arrives again;
    // chosen_ is 0 when no row gave a number.
    QWidget::closeEvent(event);
    if (!closedOnce_) {
        closedOnce_ = true;
        emit closed(chosen_);
    }
}

} // namespace mb::purchase
