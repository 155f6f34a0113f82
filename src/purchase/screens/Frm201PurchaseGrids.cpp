// The two grids of the purchase screen: the item lines (`MSF`) with the
// item editor and the cell editor laid over their cells, and the bought
// boxes (`MSF2`) with their text and list editors. Grid rows here are the
// rows under the heading, counted from 0; the last row is the entry row.

#include "purchase/screens/Frm201Purchase.h"

#include "common/Checks.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "masters/production/Grades.h"
#include "masters/production/Items.h"
#include "masters/production/Lots.h"
#include "masters/production/screens/Frm104ItemMaster.h"
#include "purchase/screens/PurchaseScreens.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace mb::purchase {

namespace {

const QString Title;

QSqlDatabase db()
{
    return data::companyDb();
}

// The cell editor's background: as designed, after an accepted value, and
// after a refused one (RGB 255 224 192, 253 224 210, 192 255 255).
constexpr ColorValue EditorColour = 0x00C0E0FF;
constexpr ColorValue AcceptedColour = 0x00D2E0FD;
constexpr ColorValue RefusedColour = 0x00FFFFC0;

// A grid sized by its headings: each column as wide as its heading text
// with the blanks that the heading carries for width.
QTableWidget* entryGrid(const char* name, const QStringList& headings, int widest, QWidget* parent)
{
    auto* grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    QStringList shown;
    for (const QString& h : headings) {
        shown << h.trimmed();
    }
    grid->setHorizontalHeaderLabels(shown);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid; an editor hidden while it has the focus must not
    // move the current cell either.
    tabLeavesGrid(grid);
    // The editors laid over the current cell show where the user is.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->horizontalHeader()->setHighlightSections(false);
    const QFontMetrics fm(grid->horizontalHeader()->font());
    for (int c = 0; c < headings.size(); ++c) {
        grid->setColumnWidth(c, std::max(14, fm.horizontalAdvance(headings.at(c)) + 10));
    }
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(widest, QHeaderView::Stretch);
    grid->verticalHeader()->setDefaultSectionSize(fm.height() + 10);
    return grid;
}

// A value refused after the clerk left its cell by a click on another:
// the grid's current cell back on (row, column), the other cell's editor
// `other` put away. True when `editor` was moved off that cell (the caller
// then lays it over the cell again); false when it still stands there.
bool backOnCell(QTableWidget* grid, int row, int column, const QWidget* editor, QWidget* other)
{
    if (editor->isVisible() && grid->currentRow() == row && grid->currentColumn() == column) {
        return false;
    }
    other->hide();
    grid->setCurrentCell(row, column);
    return true;
}

} // namespace

void Frm201Purchase::buildGrids()
{
    MSF = entryGrid("MSF",
                    {QStringLiteral("Sr. "), QStringLiteral("  Item / Description") + QString(36, QLatin1Char(' ')),
                     QStringLiteral("  Unit   "), QStringLiteral("  Quantity  "), QStringLiteral("       Rate      "),
                     QStringLiteral("       Amount  "), QString(), QString(), QString()},
                    1, body_);
    AtDisc = new Atext(MSF->viewport());
    AtDisc->setObjectName(QStringLiteral("AtDisc"));
    AtDisc->setMaxLength(production::ItemNameWidth);
    QFont bold = AtDisc->font();
    bold.setBold(true);
    AtDisc->setFont(bold);
    AtDisc->setListRows([] { return production::itemChoices(db()); });
    AtDisc->hide();
    txtin = new QLineEdit(MSF->viewport());
    txtin->setObjectName(QStringLiteral("txtin"));
    txtin->setFrame(false);
    setTypingLimit(txtin, 9);
    typePastedText(txtin);
    txtin->setFont(bold);
    setBaseColor(txtin, EditorColour);
    txtin->hide();

    if (book_ != Book::RawMaterial) {
        return;
    }
    MSF2 = entryGrid("MSF2",
                     {QStringLiteral("Sr.No "), QStringLiteral("Box No.        "),
                      QStringLiteral(" Lot/Merge          "), QStringLiteral(" Denier           "),
                      QStringLiteral(" Grade     "), QStringLiteral("Cops  "),
                      QStringLiteral("   Nt.Wt.         "), QString(), QString(), QString(), QString()},
                     2, body_);
    txtin2 = new QLineEdit(MSF2->viewport());
    txtin2->setObjectName(QStringLiteral("txtin2"));
    txtin2->setFrame(false);
    typePastedText(txtin2);
    setBaseColor(txtin2, EditorColour);
    txtin2->hide();
    atdisc2 = new Atext(MSF2->viewport());
    atdisc2->setObjectName(QStringLiteral("atdisc2"));
    atdisc2->hide();
    qty1 = new QLineEdit(body_);
    qty1->setObjectName(QStringLiteral("qty1"));
    qty1->setReadOnly(true);
    setTypingLimit(qty1, 9);
    qty1->setAlignment(Qt::AlignRight);
    qty1->setMaximumWidth(110);
    rate1 = new QLineEdit(body_);
    rate1->setObjectName(QStringLiteral("rate1"));
    setTypingLimit(rate1, 9);
    rate1->setAlignment(Qt::AlignRight);
    rate1->setMaximumWidth(110);
    // The rate a bill's amount gives on its weight: up to the largest
    // amount, on a weight of a gram.
    holdWhole(rate1, Format(LargestAmount, QStringLiteral("#0.00")));
}

QString Frm201Purchase::cell(QTableWidget* grid, int row, int column) const
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void Frm201Purchase::setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
    } else {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

void Frm201Purchase::placeEditor(QWidget* editor, QTableWidget* grid)
{
    const QModelIndex index = grid->model()->index(grid->currentRow(), grid->currentColumn());
    grid->scrollTo(index);
    editor->setGeometry(grid->visualRect(index));
    editor->show();
    editor->raise();
}

// ---------------------------------------------------------------- lines

void Frm201Purchase::enterLinesGrid()
{
    // From the header the grid is entered at row 1, column 1, whatever the
    // row holds.
    MSF->setEnabled(true);
    MSF->setCurrentCell(0, 1);
    showItemEditor();
    putItemText(cell(MSF, 0, 1));
    AtDisc->textBox()->setFocus(Qt::TabFocusReason);
}

void Frm201Purchase::showItemEditor()
{
    itemRow_ = MSF->currentRow();
    placeEditor(AtDisc, MSF);
    if (book_ == Book::RawMaterial) {
        AtDisc->textBox()->selectAll();
    }
}

void Frm201Purchase::putItemText(const QString& text)
{
    AtDisc->setText(text);
    leaves_->filledByScreen(AtDisc);
}

void Frm201Purchase::showCellEditor()
{
    lineCellRow_ = MSF->currentRow();
    lineCellColumn_ = MSF->currentColumn();
    placeEditor(txtin, MSF);
    txtin->setFocus(Qt::OtherFocusReason);
    txtin->selectAll();
}

void Frm201Purchase::putCellText(const QString& text)
{
    showWhole(txtin, text);
    leaves_->filledByScreen(txtin);
}

// The cell editor's value (the grid's cell, kept as typed) is checked for
// the line and cell the editor was placed on, however it was left: the
// quantity and the rate must be numbers, the amount not 0, and the rate
// fills the amount with the quantity times the rate. Refused, the editor
// is kept over its cell with the caret.
bool Frm201Purchase::takeLineCell()
{
    const int row = lineCellRow_;
    const int column = lineCellColumn_;
    bool accepted = true;
    switch (column) {
    case 3:
        accepted = parseNumber(cell(MSF, row, 3)).has_value();
        break;
    case 4:
        accepted = parseNumber(cell(MSF, row, 4)).has_value();
        if (accepted) {
            setCell(MSF, row, 5, CStr(Val(cell(MSF, row, 3)) * Val(cell(MSF, row, 4))));
            recomputeLinesGross();
        }
        break;
    case 5: {
        const auto amount = parseNumber(cell(MSF, row, 5));
        accepted = amount && *amount != 0;
        break;
    }
    default:
        break;
    }
    if (!accepted) {
        refuseOnStatusLine(ValueRefusedText);
        if (backOnCell(MSF, row, column, txtin, AtDisc)) {
            showCellEditor();
        }
        setBaseColor(txtin, RefusedColour);
        return false;
    }
    setBaseColor(txtin, AcceptedColour);
    return true;
}

void Frm201Purchase::addLineRow()
{
    const int row = MSF->rowCount();
    MSF->insertRow(row);
    setCell(MSF, row, 0, QString::number(row + 1));
}

void Frm201Purchase::recomputeLinesGross()
{
    QList<LineRow> rows;
    for (int r = 0; r < MSF->rowCount(); ++r) {
        setCell(MSF, r, 0, QString::number(r + 1));
        rows.append({{}, {}, {}, {}, cell(MSF, r, 5), {}});
    }
    TxtToAmt->setText(CStr(linesGross(rows)));
}

void Frm201Purchase::AtDisc_KeyPress(int& keyAscii)
{
    ConvertKeyCase(AtDisc->Text(), keyAscii, UpperCase, caseTag_);
    if (keyAscii != keys::Enter) {
        return;
    }
    keyAscii = 0;
    // Enter on an empty item cell below the first line, with an amount,
    // leaves the grid for the remarks.
    if (AtDisc->Text().isEmpty() && Val(TxtToAmt->text()) > 0 && MSF->currentRow() >= 1) {
        AtDisc->hide();
        txtRmark->setFocus(Qt::TabFocusReason);
        return;
    }
    itemEnter();
}

// Enter in the item editor: the line filled, the caret goes on to its
// quantity, which starts at 0.
void Frm201Purchase::itemEnter()
{
    if (!leaves_->enter(AtDisc)) {
        return;
    }
    const int row = itemRow_;
    AtDisc->hide();
    MSF->setCurrentCell(row, 3);
    setCell(MSF, row, 3, QStringLiteral("0"));
    showCellEditor();
    putCellText(QStringLiteral("0"));
    txtin->selectAll();
}

// The item named in the item editor fills its line (the row the editor was
// placed on) with the master's name, number, unit and rate, however the
// name was left; an unknown name is offered to the item master, and on No
// the editor is kept over its cell for a correction.
bool Frm201Purchase::fillItem()
{
    const QString name = AtDisc->Text();
    if (name.isEmpty()) {
        refuseOnStatusLine(ValueRefusedText);
        AtDisc->setBackColor(RefusedColour);
        // The first line must be typed before the focus may go.
        if (MSF->rowCount() <= 1) {
            AtDisc->textBox()->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    acceptedOnStatusLine();
    const auto found = act(Title, [&] { return findItem(db(), name); });
    if (!found) {
        return false;
    }
    if (!*found) {
        const Answer answer = MsgBox(QStringLiteral("Want To Enter New Item in Master"),
                                     QStringLiteral("New Master Entry ..?"), MsgIcon::None, MsgButtons::YesNo);
        if (answer == Answer::Yes) {
            beginItemHandOver();
        } else {
            backOnCell(MSF, itemRow_, 1, AtDisc, txtin);
            showItemEditor();
        }
        return false;
    }
    const ItemFacts& item = **found;
    const int row = itemRow_;
    setCell(MSF, row, 1, item.name);
    setCell(MSF, row, 6, QString::number(item.number));
    setCell(MSF, row, 2, item.unit);
    setCell(MSF, row, 4, CStr(item.rate));
    return true;
}

void Frm201Purchase::beginItemHandOver()
{
    globals().NewItemName = AtDisc->Text();
    handOver_ = true;
    setEnabled(false);
    auto* master = qobject_cast<production::Frm104ItemMaster*>(openScreen(QStringLiteral("Frm104ItemMaster")));
    if (!master) {
        handOver_ = false;
        setEnabled(true);
        return;
    }
    master->beginHandOver(this);
}

void Frm201Purchase::itemHandedBack()
{
    activateScreen(this);
    if (globals().NewItemName.isEmpty()) {
        return;
    }
    globals().NewItemName.clear();
    // The Enter of the return: the name still in the item editor is looked
    // up again (found now, when the master saved it under that name).
    MSF->setCurrentCell(itemRow_, 1);
    showItemEditor();
    AtDisc->textBox()->setFocus(Qt::OtherFocusReason);
    itemEnter();
}

bool Frm201Purchase::txtin_KeyPress(QKeyEvent* event)
{
    const int row = MSF->currentRow();
    const int column = MSF->currentColumn();
    // No key changes the unit.
    txtin->setReadOnly(column == 2);
    if (event->key() == Qt::Key_F2 && column == 3) {
        // The line's amount typed as a lump sum.
        setCell(MSF, row, 3, QStringLiteral("0"));
        setCell(MSF, row, 4, QStringLiteral("0"));
        MSF->setCurrentCell(row, 5);
        showCellEditor();
        putCellText(cell(MSF, row, 5));
        txtin->selectAll();
        return true;
    }
    int key = keyAsciiOf(event);
    if (key < 0) {
        return false;
    }
    if (column >= 3 && column <= 5) {
        key = DecimalKeyFilter(key, txtin->text(), 0);
    }
    if (key != keys::Enter) {
        return replaceTypedKey(txtin, event, key);
    }
    if (!leaves_->enter(txtin)) {
        return true;
    }
    switch (column) {
    case 3:
        MSF->setCurrentCell(row, 4);
        prompt(QStringLiteral("Plese Enter Item Rate"));
        break;
    case 4:
        MSF->setCurrentCell(row, 5);
        prompt(QStringLiteral("Plese Enter Amount"));
        break;
    case 5:
        if (row == MSF->rowCount() - 1) {
            addLineRow();
        }
        MSF->setCurrentCell(MSF->rowCount() - 1, 1);
        break;
    default:
        break;
    }
    if (MSF->currentColumn() != 1) {
        showCellEditor();
        putCellText(cell(MSF, MSF->currentRow(), MSF->currentColumn()));
        txtin->selectAll();
    } else {
        recomputeLinesGross();
        showItemEditor();
        putItemText(cell(MSF, MSF->currentRow(), 1));
        AtDisc->textBox()->setFocus(Qt::OtherFocusReason);
    }
    acceptedOnStatusLine();
    return true;
}

void Frm201Purchase::txtin_Change()
{
    const int row = MSF->currentRow();
    const int column = MSF->currentColumn();
    if (settingText_ || !txtin->isVisible() || row < 0 || column < 0) {
        return;
    }
    setCell(MSF, row, column, txtin->text());
    if (column == 5) {
        recomputeLinesGross();
    }
}

void Frm201Purchase::MSF_Click(int row, int column)
{
    // An item typed over is taken for its own line before the editors
    // move; refused, the item editor stays there.
    if (!leaves_->commitPending()) {
        return;
    }
    MSF->setCurrentCell(row, column);
    if (column == 1) {
        if (cell(MSF, row, 8) != QLatin1String("F")) {
            showItemEditor();
            putItemText(cell(MSF, row, 1));
            AtDisc->textBox()->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // The serial, the item number and the two working columns are the
    // grid's own.
    if (column == 0 || column >= 6) {
        return;
    }
    showCellEditor();
    putCellText(cell(MSF, row, column));
    txtin->selectAll();
}

void Frm201Purchase::MSF_KeyDown(int keyCode)
{
    const int row = MSF->currentRow();
    if (keyCode == 46 && row >= 0 && cell(MSF, row, 8) != QLatin1String("F") && MSF->rowCount() > 2) {
        const Answer answer = MsgBox(QStringLiteral("Want To Delete This Entry.....!"),
                                     QStringLiteral(" Remove Enrty...."), MsgIcon::None, MsgButtons::YesNo);
        globals().MsgAnswer = static_cast<int>(answer);
        if (answer == Answer::Yes) {
            DeleteGridRow(MSF, row, true);
            AtDisc->hide();
            txtin->hide();
            leaves_->filledByScreen(AtDisc); // a name typed over goes with its line
            MsgBox(QStringLiteral("Entry Deleted..."));
            recomputeLinesGross();
        }
    }
    AtDisc->hide();
    txtin->hide();
}

// ---------------------------------------------------------------- boxes

bool Frm201Purchase::boxMode() const
{
    return b2bchk && b2bchk->isChecked();
}

void Frm201Purchase::b2bchk_Click()
{
    setBoxMode(b2bchk->isChecked());
    AtPtype->textBox()->setFocus(Qt::OtherFocusReason);
}

void Frm201Purchase::setBoxMode(bool boxes)
{
    if (!MSF2) {
        return;
    }
    MSF->setVisible(!boxes);
    MSF2->setVisible(boxes);
    AtDisc->setEnabled(!boxes);
    txtin->setEnabled(!boxes);
    if (boxes) {
        AtDisc->hide();
        txtin->hide();
    } else {
        atdisc2->hide();
        txtin2->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(qty1), static_cast<QWidget*>(rate1)}) {
        w->setVisible(boxes);
    }
    for (const char* name : {"Label6", "Label7"}) {
        findChild<QLabel*>(QString::fromLatin1(name))->setVisible(boxes);
    }
    // The amount of the mode now shown.
    if (boxes) {
        recomputeBoxTotals();
    } else {
        recomputeLinesGross();
    }
}

void Frm201Purchase::enterBoxGrid()
{
    MSF2->setFocus(Qt::TabFocusReason);
    MSF2->setCurrentCell(0, 1);
    if (cell(MSF2, 0, 1).isEmpty()) {
        setCell(MSF2, 0, 1, QStringLiteral("1"));
    }
    if (cell(MSF2, 0, 0).isEmpty()) {
        setCell(MSF2, 0, 0, QStringLiteral("1"));
    }
    showBoxTextEditor();
    putBoxText(cell(MSF2, 0, 1));
    txtin2->selectAll();
}

void Frm201Purchase::showBoxTextEditor()
{
    // Box number and denier take 12 characters, cops and weight 15.
    setTypingLimit(txtin2, MSF2->currentColumn() <= 3 ? 12 : 15);
    boxTextRow_ = MSF2->currentRow();
    boxTextColumn_ = MSF2->currentColumn();
    placeEditor(txtin2, MSF2);
    txtin2->setFocus(Qt::OtherFocusReason);
    txtin2->selectAll();
}

void Frm201Purchase::putBoxText(const QString& text)
{
    showWhole(txtin2, text);
    leaves_->filledByScreen(txtin2);
}

// The box number, denier, cops or weight in the box text editor goes into
// its box's cell (the cell the editor was placed on), however it was left:
// a box number must be a whole number above 0 that no other box of the
// bill has (one already bought from the party is asked about), the cops
// and the weight must not be 0. Refused, the editor is kept over its cell
// with the caret and what was typed.
bool Frm201Purchase::takeBoxTextCell()
{
    const int row = boxTextRow_;
    const int column = boxTextColumn_;
    const QString typed = txtin2->text().trimmed();
    const auto refusedHere = [&](const QString& message) {
        if (!message.isEmpty()) {
            MsgBox(message, {}, MsgIcon::Critical);
        }
        if (backOnCell(MSF2, row, column, txtin2, atdisc2)) {
            showBoxTextEditor();
        }
        return false;
    };
    switch (column) {
    case 1: {
        const auto number = parseWhole(typed);
        if (!number || *number <= 0) {
            return refusedHere(BoxValueRefusedText);
        }
        for (int r = 0; r < MSF2->rowCount(); ++r) {
            if (r != row && parseWhole(cell(MSF2, r, 1)) == number) {
                return refusedHere(boxTypedTwiceText(*number));
            }
        }
        const qint32 own = loaded_ ? loaded_->entry : 0;
        const auto bought = act(Title, [&] { return boxBoughtFromParty(db(), partyLedcd_, *number, own); });
        if (!bought) {
            return false;
        }
        if (*bought &&
            MsgBox(QStringLiteral("Box No.  ") + typed + QStringLiteral(" Already Exist in ") + AtxtPname->Text() +
                       QStringLiteral(", Countinue AnyWay..?"),
                   {}, MsgIcon::Critical, MsgButtons::YesNo) != Answer::Yes) {
            return refusedHere({});
        }
        setCell(MSF2, row, 1, QString::number(*number));
        if (cell(MSF2, row, 0).isEmpty()) {
            setCell(MSF2, row, 0, QString::number(row + 1));
        }
        return true;
    }
    case 3:
        setCell(MSF2, row, 3, txtin2->text());
        return true;
    case 5:
        if (typed.isEmpty() || Val(typed) == 0) {
            return refusedHere(BoxValueRefusedText);
        }
        setCell(MSF2, row, 5, txtin2->text());
        return true;
    case 6:
        if (typed.isEmpty() || Val(typed) == 0) {
            return refusedHere(BoxValueRefusedText);
        }
        setCell(MSF2, row, 6, weightText(Val(typed)));
        boxAmountFollows_ = true;
        recomputeBoxTotals();
        return true;
    default:
        return true;
    }
}

void Frm201Purchase::showBoxListEditor(int column)
{
    if (column == 2) {
        atdisc2->setListRows([] { return production::lotChoices(db()); });
    } else {
        atdisc2->setListRows([] { return production::gradeChoices(db()); });
    }
    boxListRow_ = MSF2->currentRow();
    boxListColumn_ = column;
    placeEditor(atdisc2, MSF2);
    atdisc2->textBox()->selectAll();
}

void Frm201Purchase::putBoxListText(const QString& text)
{
    atdisc2->setText(text);
    leaves_->filledByScreen(atdisc2);
}

// The lot or grade named in the list editor goes into its box's cell (the
// cell the editor was placed on), however it was left: a lot fills the
// box's denier, a grade must be one of the master's. Refused, the editor
// is kept over its cell with the caret.
bool Frm201Purchase::takeBoxListCell()
{
    const int row = boxListRow_;
    const int column = boxListColumn_;
    const auto refusedHere = [&] {
        if (backOnCell(MSF2, row, column, atdisc2, txtin2)) {
            showBoxListEditor(column);
        }
        return false;
    };
    setCell(MSF2, row, column, atdisc2->Text());
    if (column == 2) {
        const auto denier = act(Title, [&] { return lotDenier(db(), atdisc2->Text()); });
        if (!denier) {
            return false;
        }
        if (!*denier) {
            MsgBox(QStringLiteral("Record Not Found..."), {}, MsgIcon::Critical);
            return refusedHere();
        }
        setCell(MSF2, row, 3, **denier);
        return true;
    }
    const auto known = act(Title, [&] { return gradeExists(db(), atdisc2->Text()); });
    if (!known) {
        return false;
    }
    if (!*known) {
        MsgBox(QStringLiteral("Invalid Grade Entry . . .\nTry Again . . ."), {}, MsgIcon::Critical);
        return refusedHere();
    }
    return true;
}

bool Frm201Purchase::txtin2_KeyPress(QKeyEvent* event)
{
    const int column = MSF2->currentColumn();
    int key = keyAsciiOf(event);
    if (key < 0) {
        return false;
    }
    if (column == 1 || column == 6) {
        key = DecimalKeyFilter(key, txtin2->text(), 0);
    } else if (column == 5) {
        key = DigitKeyFilter(key);
    }
    if (key != keys::Enter) {
        return replaceTypedKey(txtin2, event, key);
    }
    boxEnter(column);
    return true;
}

void Frm201Purchase::atdisc2_KeyPress(int& keyAscii)
{
    if (keyAscii != keys::Enter) {
        return;
    }
    keyAscii = 0;
    boxEnter(MSF2->currentColumn());
}

void Frm201Purchase::boxEnter(int column)
{
    const int row = MSF2->currentRow();
    // The box text editor's value checked and written, as any leave of it.
    if ((column == 1 || column == 3 || column == 5 || column == 6) && !leaves_->enter(txtin2)) {
        return;
    }
    switch (column) {
    case 1: {
        MSF2->setCurrentCell(row, 2);
        txtin2->hide();
        // A new box takes the lot of the box above; a stored one keeps its own.
        if (row > 0 && cell(MSF2, row, 2).isEmpty()) {
            setCell(MSF2, row, 2, cell(MSF2, row - 1, 2));
        }
        showBoxListEditor(2);
        putBoxListText(cell(MSF2, row, 2));
        atdisc2->textBox()->setFocus(Qt::OtherFocusReason);
        atdisc2->textBox()->selectAll();
        return;
    }
    case 2: {
        if (!leaves_->enter(atdisc2)) {
            return;
        }
        MSF2->setCurrentCell(row, 3);
        atdisc2->hide();
        showBoxTextEditor();
        putBoxText(cell(MSF2, row, 3));
        txtin2->selectAll();
        return;
    }
    case 3:
        MSF2->setCurrentCell(row, 4);
        txtin2->hide();
        if (row > 0 && cell(MSF2, row, 4).isEmpty()) {
            setCell(MSF2, row, 4, cell(MSF2, row - 1, 4));
        }
        showBoxListEditor(4);
        putBoxListText(cell(MSF2, row, 4));
        atdisc2->textBox()->setFocus(Qt::OtherFocusReason);
        atdisc2->textBox()->selectAll();
        return;
    case 4: {
        if (!leaves_->enter(atdisc2)) {
            return;
        }
        MSF2->setCurrentCell(row, 5);
        atdisc2->hide();
        QString cops = cell(MSF2, row, 5);
        if (cops.isEmpty()) {
            cops = row > 0 ? CStr(Val(cell(MSF2, row - 1, 5))) : QStringLiteral("0");
        }
        showBoxTextEditor();
        putBoxText(cops);
        txtin2->selectAll();
        return;
    }
    case 5:
        MSF2->setCurrentCell(row, 6);
        showBoxTextEditor();
        putBoxText(cell(MSF2, row, 6));
        txtin2->selectAll();
        return;
    case 6: {
        if (row == MSF2->rowCount() - 1) {
            MSF2->insertRow(MSF2->rowCount());
        }
        const int next = row + 1;
        MSF2->setCurrentCell(next, 1);
        // The next box number is proposed only on the entry row; a stored
        // box below keeps its number.
        if (cell(MSF2, next, 1).isEmpty()) {
            setCell(MSF2, next, 1, CStr(Val(cell(MSF2, row, 1)) + 1));
            setCell(MSF2, next, 0, CStr(Val(cell(MSF2, row, 0)) + 1));
        }
        atdisc2->hide();
        showBoxTextEditor();
        putBoxText(cell(MSF2, next, 1));
        txtin2->selectAll();
        return;
    }
    default:
        return;
    }
}

void Frm201Purchase::txtin2_Change()
{
    if (settingText_ || !txtin2->isVisible() || MSF2->currentColumn() != 6 || MSF2->currentRow() < 0) {
        return;
    }
    setCell(MSF2, MSF2->currentRow(), 6, txtin2->text());
    boxAmountFollows_ = true;
    recomputeBoxTotals();
}

void Frm201Purchase::MSF2_Click(int row, int column)
{
    // A lot or grade typed over is taken for its own box before the
    // editors move; refused, the list editor stays there.
    if (!leaves_->commitPending()) {
        return;
    }
    MSF2->setCurrentCell(row, column);
    switch (column) {
    case 1:
    case 3:
    case 5:
    case 6:
        showBoxTextEditor();
        putBoxText(cell(MSF2, row, column));
        txtin2->selectAll();
        return;
    case 2:
    case 4:
        txtin2->hide();
        showBoxListEditor(column);
        putBoxListText(cell(MSF2, row, column));
        atdisc2->textBox()->setFocus(Qt::OtherFocusReason);
        return;
    default:
        return;
    }
}

void Frm201Purchase::recomputeBoxTotals()
{
    if (!MSF2) {
        return;
    }
    QList<BoxRow> boxes;
    for (int r = 0; r < MSF2->rowCount(); ++r) {
        boxes.append({{}, {}, {}, {}, {}, cell(MSF2, r, 6)});
    }
    showWhole(qty1, CStr(totalWeight(boxes)));
    if (boxAmountFollows_ && boxMode()) {
        TxtToAmt->setText(CStr(boxAmount(rate1->text(), boxes)));
    }
}

} // namespace mb::purchase
