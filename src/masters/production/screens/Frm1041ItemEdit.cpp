/*
 * The item search window. Each ticked box bolds its caption and enables its field. Search gathers
 * the ticks and fields into an ItemSearch, checks it, runs searchItems and fills the grid.
 * Clicking a row puts that row's item number into globals().SelectedNo, emits itemChosen and
 * closes the window, which deletes itself. The window stays disabled during construction until the
 * unit list has been loaded.
 */
#include "masters/production/screens/Frm1041ItemEdit.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "masters/production/screens/MasterScreens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mb::production {

namespace {

// The caption handed to act, showRefusal and MsgBox.
const QString Title;

// The grid's headings; their length (blanks included) sets each column's
// width. Column 4, whose heading is blanks only, holds the item number.
struct Column {
    const char* heading;
    Qt::Alignment align;
};
// The order must match the cells Command1_Click builds; MSF_Click reads the item number from index
// 4.
const Column Columns[] = {
    {"Sr.", Qt::AlignLeft},
    {" Item  Name                                     ", Qt::AlignLeft},
    {"   Item Unit  ", Qt::AlignLeft},
    {" Iteml Amount ", Qt::AlignRight},
    {"          ", Qt::AlignLeft},
};

// Takes the font by value and returns the changed copy, so the widget's own font is set only by
// the caller.
QFont boldened(QFont f, bool bold)
{
    f.setBold(bold);
    return f;
}

} // namespace

Frm1041ItemEdit::Frm1041ItemEdit(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm1041ItemEdit"));
    setWindowTitle(QStringLiteral("Search  . . . . ."));
    setAttribute(Qt::WA_DeleteOnClose);
    setEnabled(false); // until it has loaded

    Check5 = new QCheckBox(QStringLiteral("  Item Name   >>"), this);
    Check4 = new QCheckBox(QStringLiteral("  Item Unit        >>"), this);
    Check3 = new QCheckBox(QStringLiteral("  Item Amount   >>"), this);
    Check5->setObjectName(QStringLiteral("Check5"));
    Check4->setObjectName(QStringLiteral("Check4"));
    Check3->setObjectName(QStringLiteral("Check3"));
    AtPartyName = new Atext(this);
    AtPartyName->setObjectName(QStringLiteral("AtPartyName"));
    AtPartyName->setEnabled(false);
    // Rows come from a callback, so the name list reflects the company database at the time it is
    // asked for.
    AtPartyName->setListRows([] { return itemNames(data::companyDb()); });
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(boldened(Combo1->font(), true));
    Combo1->setEnabled(false);
    TxtBillAmount = new QLineEdit(this);
    TxtBillAmount->setObjectName(QStringLiteral("TxtBillAmount"));
    TxtBillAmount->setFont(boldened(TxtBillAmount->font(), true));
    setTypingLimit(TxtBillAmount, 15);
    TxtBillAmount->setEnabled(false);
    Command1 = commandButton("Command1", QStringLiteral("Search "), this);

    QStringList headings;
    for (const Column& c : Columns) {
        headings << QString::fromLatin1(c.heading);
    }
    MSF = headedGrid("MSF", headings, this);
    // This indexes Columns by grid column, which relies on headedGrid making one column per
    // heading.
    for (int c = 0; c < MSF->columnCount(); ++c) {
        MSF->horizontalHeaderItem(c)->setTextAlignment(Columns[c].align | Qt::AlignVCenter);
    }
    MSF->setMinimumHeight(220);

    auto* criteria = new QGridLayout;
    criteria->addWidget(Check5, 0, 0);
    criteria->addWidget(AtPartyName, 0, 1);
    criteria->addWidget(Check4, 1, 0);
    criteria->addWidget(Combo1, 1, 1);
    criteria->addWidget(Check3, 2, 0);
    criteria->addWidget(TxtBillAmount, 2, 1);
    criteria->addWidget(Command1, 2, 2);
    criteria->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleStrip(QStringLiteral("< <  ITEM  Entry   Search   > > "), this));
    layout->addLayout(criteria);
    layout->addWidget(MSF, 1);
    resize(640, 380);

    connect(Check5, &QCheckBox::clicked, this, &Frm1041ItemEdit::Check5_Click);
    connect(Check4, &QCheckBox::clicked, this, &Frm1041ItemEdit::Check4_Click);
    connect(Check3, &QCheckBox::clicked, this, &Frm1041ItemEdit::Check3_Click);
    connect(Command1, &QPushButton::clicked, this, &Frm1041ItemEdit::Command1_Click);
    connect(MSF, &QTableWidget::cellClicked, this, [this](int row, int) { MSF_Click(row); });

    SetupForm(this);
    // If loading fails, act returns nothing and the unit box stays empty, but the window is still
    // enabled.
    if (const auto units = act(Title, [] { return itemUnits(data::companyDb()); })) {
        Combo1->addItems(*units);
    }
    // Ticking the unit box without choosing a unit searches for an empty unit.
    Combo1->setCurrentIndex(-1); // no unit until one is chosen
    setEnabled(true);
}

// Inside an MDI area, the form goes into a subwindow that is deleted on close; without one, it
// becomes a top-level window. It is centred either way.
void Frm1041ItemEdit::showBeside(QMdiArea* area)
{
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(
            this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->adjustSize();
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        show();
    }
    CenterForm(this);
}

void Frm1041ItemEdit::bringToFront()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
        sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        raise();
        activateWindow();
    }
}

void Frm1041ItemEdit::closeSearch()
{
    // Inside a subwindow, closing the subwindow removes the frame along with the form.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

// Unticking clears the name and rate fields when emptyWhenOff is set; the unit box passes false,
// so its choice survives being unticked.
void Frm1041ItemEdit::showCriterion(QCheckBox* box, QWidget* field, bool emptyWhenOff)
{
    box->setFont(boldened(box->font(), box->isChecked()));
    field->setEnabled(box->isChecked());
    if (!box->isChecked() && emptyWhenOff) {
        if (auto* name = qobject_cast<Atext*>(field)) {
            name->setText({});
        } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->clear();
        }
    }
}

void Frm1041ItemEdit::Check5_Click()
{
    showCriterion(Check5, AtPartyName, true);
}

void Frm1041ItemEdit::Check4_Click()
{
    showCriterion(Check4, Combo1, false);
}

void Frm1041ItemEdit::Check3_Click()
{
    showCriterion(Check3, TxtBillAmount, true);
}

void Frm1041ItemEdit::Command1_Click()
{
    ItemSearch search;
    search.byName = Check5->isChecked();
    search.name = AtPartyName->Text();
    search.byUnit = Check4->isChecked();
    search.unit = Combo1->currentText();
    search.byRate = Check3->isChecked();
    search.rate = TxtBillAmount->text();
    // Rate is the only field the check can name, so the focus always goes to the rate box.
    if (showRefusal(Title, checkItemSearch(search), [this](ItemSearchField) { return TxtBillAmount; })) {
        return;
    }
    const auto found = act(Title, [&] { return searchItems(data::companyDb(), search); });
    if (!found) {
        return;
    }
    // On an empty result, the grid is left as it was.
    if (found->isEmpty()) {
        MsgBox(QStringLiteral("Entry Not Found....!"), Title);
        return;
    }
    // Rows are numbered from 1 in the Sr. column, and the rate is shown through CStr.
    MSF->setRowCount(int(found->size()));
    for (int r = 0; r < found->size(); ++r) {
        const ItemSearchRow& item = found->at(r);
        const QStringList cells = {QString::number(r + 1), item.name, item.unit, CStr(item.rate),
                                   QString::number(item.number)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells.at(c));
            cell->setTextAlignment(Columns[c].align | Qt::AlignVCenter);
            MSF->setItem(r, c, cell);
        }
    }
}

void Frm1041ItemEdit::MSF_Click(int row)
{
    MSF->setCurrentCell(row, 4);
    const QTableWidgetItem* cell = MSF->item(row, 4);
    bool ok = false;
    // If there is no cell or its text is not a number, SelectedNo is 0.
    const qint32 number = cell ? cell->text().toInt(&ok) : 0;
    globals().SelectedNo = ok ? number : 0;
    // The signal is emitted before the close, so listeners read SelectedNo while the window still
    // exists.
    emit itemChosen();
    closeSearch();
}

} // namespace mb::production
