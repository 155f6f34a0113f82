// The packing screen's series field and box grid: the floating cell
// editor, the weights of the row being typed, the row save the moment a row
// is complete, the next row with its proposed number, the totals and the
// label of the box just stored.

#include "packing/screens/Frm203Packing.h"
#include "packing/screens/PackingControls.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "packing/BoxNumbers.h"
#include "packing/Weights.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollBar>
#include <QCheckBox>
#include <QTableWidget>
#include <QTimer>

namespace mb::packing {

using namespace controls;

namespace {

// Runs the packing slip's box grid: a series field and a table whose last row is the one being
// typed, with a floating line edit laid over the current cell in place of the table's own editors.
// Enter moves through box number, gross, box weight and spools, then completes the row. Completing
// stores a new box after checks and confirmations, or reconfirms a row that is already stored. A
// stored row gets its serial, a fresh entry row is appended with the next proposed box number, the
// totals are refreshed, and a label is printed when chosen. rows_ runs parallel to the table's
// rows; editorRow_/editorColumn_ locate the editor; settingEditor_ stops programmatic editor text
// from being copied back; keyboardAdvance_ tells keyboard moves from mouse moves.
const QString Title;

// The grid's column widths as designed; a column is never narrower.
constexpr int DesignWidths[] = {40, 80, 90, 70, 60, 80, 100};

// The widest box number: eight digits.
const QString WidestBoxNumber = QStringLiteral("99999999");

} // namespace

void Frm203Packing::buildGrid()
{
    // The series starts as "A"; the filter upper-cases keys and the limit allows one character,
    // and seriesCheck runs when the field is left.
    txtBxSr = new QLineEdit(QStringLiteral("A"), this);
    txtBxSr->setObjectName(QStringLiteral("txtBxSr"));
    setTypingLimit(txtBxSr, 1);
    txtBxSr->setAlignment(Qt::AlignCenter);
    txtBxSr->setMaximumWidth(40);
    installKeyFilter(txtBxSr, KeyFilterKind::UpperCase);

    // The grid starts with a single empty row, which is the entry row; in this file rows are only
    // appended after a box is stored, so rows above the last hold stored boxes.
    MSF = new QTableWidget(1, 7, this);
    MSF->setObjectName(QStringLiteral("MSF"));
    // Column widths follow the headings of the grid's design.
    const char* const headings[] = {"Sr.", "Box No.", "Gross Wt.", "Box Wt.", "Spool", "Tare Wt.", "Net Wt."};
    for (int c = 0; c < 7; ++c) {
        MSF->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(headings[c])));
        MSF->setColumnWidth(c, DesignWidths[c]);
    }
    MSF->verticalHeader()->hide();
    MSF->verticalHeader()->setDefaultSectionSize(24);
    // No built-in editor ever opens; all typing goes through txtin, which enterCell places over
    // the current cell.
    MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSF->setSelectionMode(QAbstractItemView::SingleSelection);
    MSF->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The keyboard works in the cell editor, never in the grid itself.
    MSF->setFocusPolicy(Qt::NoFocus);
    tabLeavesGrid(MSF);

    // As a child of the viewport, txtin is positioned in viewport coordinates, the same ones
    // visualRect returns. It stays hidden until a cell is entered.
    txtin = new QLineEdit(MSF->viewport());
    txtin->setObjectName(QStringLiteral("txtin"));
    typePastedText(txtin);
    txtin->setFrame(false);
    QFont f = txtin->font();
    f.setPointSize(12);
    f.setBold(true);
    txtin->setFont(f);
    QPalette p = txtin->palette();
    p.setColor(QPalette::Base, QColor(255, 224, 192)); // light orange
    txtin->setPalette(p);
    txtin->hide();
    // Twelve characters typed; a weight formatted when its cell is left
    // ("999999999999.000") is put back whole when the editor comes to it.
    setTypingLimit(txtin, 12);
    // Must come after txtin exists, since fitColumn measures the box number in the editor's font.
    designWidths();
}

void Frm203Packing::designWidths()
{
    for (int c = 0; c < MSF->columnCount(); ++c) {
        MSF->setColumnWidth(c, DesignWidths[c]);
    }
    // The box number holds its eight digits in the editor's large type.
    fitColumn(BoxNoCol, WidestBoxNumber);
}

void Frm203Packing::fitColumn(int column, const QString& text)
{
    // A cell shows its text in the grid's type, and in the editor's larger
    // type when the editor lies over it: the column widens to hold both.
    const int needed = std::max(columnWidthFor(MSF, MSF->font(), text), widthToShow(txtin, text) + 1);
    if (needed > MSF->columnWidth(column)) {
        MSF->setColumnWidth(column, needed);
    }
}

void Frm203Packing::connectGrid()
{
    // The series field, the editor and the viewport have their events sent to this form's filter,
    // which gridEventFilter handles.
    txtBxSr->installEventFilter(this);
    leaves_->add(txtBxSr, [this] { return seriesCheck(); });
    txtin->installEventFilter(this);
    MSF->viewport()->installEventFilter(this);
    // The old cell is left (formatted, spools filled) before the new one is entered; the row check
    // skips an old row that is no longer in the grid.
    connect(MSF, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
        if (oldRow >= 0 && oldColumn >= 0 && oldRow < MSF->rowCount()) {
            leaveCell(oldRow, oldColumn);
        }
        if (row >= 0 && column >= 0) {
            enterCell(row, column);
        }
    });
    // Tare and net cells cannot be opened by clicking. A click clears keyboardAdvance_, so a spool
    // cell reached by mouse is not filled from the box before.
    connect(MSF, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == TareCol || column == NetCol) {
            return;
        }
        keyboardAdvance_ = false;
        enterCell(row, column);
    });
    // Scrolling would leave the editor over the wrong cell, so it hides; the next enterCell shows
    // it again.
    connect(MSF->verticalScrollBar(), &QScrollBar::valueChanged, txtin, &QLineEdit::hide);
    connect(MSF->horizontalHeader(), &QHeaderView::sectionResized, this, &Frm203Packing::fitCellEditor);
    connect(txtin, &QLineEdit::textChanged, this, &Frm203Packing::editorChanged);
}

bool Frm203Packing::gridEventFilter(QObject* watched, QEvent* event)
{
    // Enter in the series field runs its leave checks and opens the entry row's box number only if
    // they pass; the key is consumed either way.
    if (watched == txtBxSr && isEnter(event)) {
        if (leaves_->enter(txtBxSr)) {
            moveTo(entryRow(), BoxNoCol);
        }
        return true;
    }
    // A key event already marked as replaced reaches the editor without going through the filter a
    // second time.
    if (watched == txtin && event->type() == QEvent::KeyPress && !isReplacedKeyEvent(event)) {
        return editorKeyPress(static_cast<QKeyEvent*>(event));
    }
    if (watched == MSF->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            keyboardAdvance_ = false;
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            // Resizing or showing the viewport moves the cell rectangle, so the editor is
            // refitted.
            fitCellEditor();
        }
    }
    return false;
}

bool Frm203Packing::seriesCheck()
{
    // When act yields no proposal, leaving the field is allowed and nothing is proposed.
    const auto p = act(Title, [this] { return highestBoxProposal(data::companyDb(), txtBxSr->text()); });
    if (!p) {
        return true;
    }
    // A blank series shows the proposal's outcome and keeps the user in the field; for example "
    // " is trimmed to "" and the check returns false.
    if (txtBxSr->text().trimmed().isEmpty()) {
        showOutcome(Title, p->outcome);
        txtBxSr->setText(txtBxSr->text().trimmed());
        return false;
    }
    proposeInEntryRow(*p);
    return true;
}

int Frm203Packing::entryRow() const
{
    // The last row is always the entry row; this is -1 only for an empty grid.
    return MSF->rowCount() - 1;
}

bool Frm203Packing::isStoredRow(int row) const
{
    // Rows outside rows_ count as not stored, so a missing or negative row never reads past the
    // vector.
    return row >= 0 && row < static_cast<int>(rows_.size()) && rows_[row].stored.has_value();
}

QString Frm203Packing::cell(int row, int column) const
{
    const QTableWidgetItem* item = MSF->item(row, column);
    // A cell without an item reads as an empty string.
    return item ? item->text() : QString();
}

void Frm203Packing::setCell(int row, int column, const QString& text)
{
    // The column is widened before the text is set, so the text fits in both the grid's font and
    // the editor's.
    fitColumn(column, text);
    if (QTableWidgetItem* item = MSF->item(row, column)) {
        item->setText(text);
    } else {
        auto* fresh = new QTableWidgetItem(text);
        // Only new items are styled: the serial column gets the button colour, and weight and
        // spool columns are right-aligned.
        if (column == SrCol) {
            fresh->setBackground(palette().button());
        }
        if (column != BoxNoCol && column != SrCol) {
            fresh->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        MSF->setItem(row, column, fresh);
    }
}

void Frm203Packing::clearGrid()
{
    // With signals blocked, clearing does not fire currentCellChanged, so leaveCell and enterCell
    // do not run on vanishing cells.
    const QSignalBlocker block(MSF);
    txtin->hide();
    MSF->clearContents();
    MSF->setRowCount(1);
    for (int c = 0; c < MSF->columnCount(); ++c) {
        setCell(0, c, {});
    }
    // rows_ shrinks to one entry to match the single row, and the editor position resets to -1 so
    // fitCellEditor and editorChanged do nothing until a cell is entered.
    rows_.assign(1, SlipRow{});
    editorRow_ = -1;
    editorColumn_ = -1;
    designWidths();
}

void Frm203Packing::addGridRow()
{
    const int row = MSF->rowCount();
    MSF->setRowCount(row + 1);
    for (int c = 0; c < MSF->columnCount(); ++c) {
        setCell(row, c, {});
    }
    // rows_ grows in step with the table, so isStoredRow keeps matching grid rows.
    rows_.push_back(SlipRow{});
}

void Frm203Packing::fitCellEditor()
{
    if (editorRow_ >= 0 && editorColumn_ >= 0) {
        txtin->setGeometry(MSF->visualRect(MSF->model()->index(editorRow_, editorColumn_)));
    }
}

void Frm203Packing::placeCellEditor()
{
    // Scrolling first makes visualRect return the cell's visible place. Focus is taken only while
    // the form is shown, and selecting all lets the first key replace the cell.
    MSF->scrollTo(MSF->model()->index(editorRow_, editorColumn_));
    fitCellEditor();
    txtin->show();
    txtin->raise();
    if (isVisible()) {
        txtin->setFocus(Qt::OtherFocusReason);
    }
    txtin->selectAll();
}

void Frm203Packing::moveTo(int row, int column)
{
    // setCurrentCell on the current cell emits no currentCellChanged, so enterCell is called
    // directly to reopen the editor.
    if (MSF->currentRow() == row && MSF->currentColumn() == column) {
        enterCell(row, column);
    } else {
        MSF->setCurrentCell(row, column);
    }
}

void Frm203Packing::enterCell(int row, int column)
{
    // The serial column is not editable; entering it redirects to the same row's box number.
    if (column == SrCol) {
        MSF->setCurrentCell(row, BoxNoCol);
        return;
    }
    editorRow_ = row;
    editorColumn_ = column;
    // The tare and the net weight are computed; a stored box is corrected
    // in the search, so its row is shown as stored.
    txtin->setReadOnly(column == TareCol || column == NetCol || isStoredRow(row));
    // Only a keyboard move into the entry row's spool cell, below the first row, copies the
    // spools; for example, 12 spools in the box above shows 12 here.
    if (row == entryRow() && row > 0 && keyboardAdvance_ && column == SpoolCol && !isStoredRow(row)) {
        // Boxes of a slip mostly hold as many spools as the box before.
        setCell(row, SpoolCol, cell(row - 1, SpoolCol));
    }
    // While set, editorChanged ignores the text change, so loading the editor does not write back
    // into the cell.
    settingEditor_ = true;
    txtin->setText(cell(row, column));
    settingEditor_ = false;
    if (row == entryRow()) {
        recomputeEntryRow(); // the spools may have come from the box before
    }
    placeCellEditor();
}

void Frm203Packing::leaveCell(int row, int column)
{
    if (isStoredRow(row)) {
        return;
    }
    // Gross and box weight are reformatted on leaving, with at least three decimals kept by the
    // pattern "0.000###".
    if (column == GrossCol || column == BoxWtCol) {
        setCell(row, column, Format(cell(row, column), QStringLiteral("0.000###")));
    }
    // Leaving the entry row's box weight sets its spools to the number from the box above,
    // overwriting what the row held.
    if (column == BoxWtCol && row > 0 && row == entryRow()) {
        setCell(row, SpoolCol, cellNumber(cell(row - 1, SpoolCol)));
    }
}

void Frm203Packing::editorChanged()
{
    // Programmatic loads, no cell and read-only cells (tare, net, stored rows) must not change the
    // grid.
    if (settingEditor_ || editorRow_ < 0 || txtin->isReadOnly()) {
        return;
    }
    setCell(editorRow_, editorColumn_, txtin->text());
    if (editorRow_ == entryRow()) {
        recomputeEntryRow();
    }
}

void Frm203Packing::recomputeEntryRow()
{
    const int row = entryRow();
    // A stored row shows its stored weights and is never recomputed.
    if (row < 0 || isStoredRow(row)) {
        return;
    }
    const QString gross = cell(row, GrossCol);
    const QString boxWeight = cell(row, BoxWtCol);
    const QString spools = cell(row, SpoolCol);
    // Until gross, box weight or spools holds something, tare and net stay blank.
    if (gross.isEmpty() && boxWeight.isEmpty() && spools.isEmpty()) {
        return; // nothing typed yet
    }
    // The tube weight field Text3 enters the tare together with the row's own figures.
    const BoxWeights w = rowWeights(gross, boxWeight, spools, Text3->text());
    setCell(row, TareCol, weightText(w.tare));
    setCell(row, NetCol, weightText(w.net));
}

bool Frm203Packing::editorKeyPress(QKeyEvent* event)
{
    // A negative value means the key is not filtered here and goes to the editor unchanged.
    int key = keyAsciiOf(event);
    if (key < 0) {
        return false;
    }
    // Box number and spools accept digits only; the weights accept a decimal number.
    if (editorColumn_ == BoxNoCol || editorColumn_ == SpoolCol) {
        key = DigitKeyFilter(key);
    } else {
        key = DecimalKeyFilter(key, txtin->text(), 0);
    }
    if (key == keys::Enter) {
        editorEnter();
        return true;
    }
    return replaceTypedKey(txtin, event, key);
}

void Frm203Packing::editorEnter()
{
    // No lot number means Enter only sends the user to the lot field; nothing moves in the grid.
    if (AtxtLotno->Text().trimmed().isEmpty()) {
        AtxtLotno->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int row = editorRow_;
    const int column = editorColumn_;
    if (row < 0) {
        return;
    }
    const bool stored = isStoredRow(row);
    // Unsaved gross, box weight and spools are normalised to numbers before the checks below read
    // them.
    if (!stored && (column == GrossCol || column == BoxWtCol || column == SpoolCol)) {
        txtin->setText(cellNumber(txtin->text()));
    }
    switch (column) {
    case BoxNoCol:
        // An empty or duplicate box number keeps the editor in place. Stored rows skip the
        // duplicate lookup, since their own number is in the store.
        if (cell(row, BoxNoCol).isEmpty() || (!stored && isDuplicateBox(row))) {
            placeCellEditor();
            return;
        }
        moveTo(row, GrossCol);
        return;
    case GrossCol:
        // A zero gross keeps the editor on gross; a box number that became a duplicate sends the
        // user back to it.
        if (!stored && isZeroGross(cell(row, GrossCol))) {
            placeCellEditor();
            return;
        }
        if (!stored && isDuplicateBox(row)) {
            moveTo(row, BoxNoCol);
            return;
        }
        moveTo(row, BoxWtCol);
        return;
    case BoxWtCol:
        moveTo(row, SpoolCol);
        return;
    case SpoolCol:
        // The editor rests on the read-only tare cell while completeRow stores or reconfirms;
        // completeRow then moves it on.
        moveTo(row, TareCol);
        completeRow(row);
        return;
    default:
        moveTo(row, BoxNoCol);
        return;
    }
}

bool Frm203Packing::isDuplicateBox(int row)
{
    // With no box number from series and cell, the message names an empty series if the series is
    // blank, otherwise a too-large number.
    const auto boxno = boxNumberOf(txtBxSr->text(), cell(row, BoxNoCol));
    if (!boxno) {
        showOutcome(Title, seriesOf(txtBxSr->text()).isEmpty() ? refuseEmptySeries() : refuseTooLargeBoxNumber());
        return true;
    }
    // A failed lookup counts as a duplicate, so the row cannot move on without an answer from the
    // store.
    const auto exists = act(Title, [&] { return boxExists(data::companyDb(), *boxno); });
    if (!exists) {
        return true;
    }
    if (*exists) {
        showOutcome(Title, refuseDuplicateBox());
        return true;
    }
    return false;
}

void Frm203Packing::completeRow(int row)
{
    if (isStoredRow(row)) {
        reconfirmRow(row);
    } else {
        saveRow(row);
    }
}

void Frm203Packing::saveRow(int row)
{
    // The box stores the tube type its weight makes.
    if (!leaves_->commitPending({Text3})) {
        return;
    }
    const SlipHeader h = header();
    const BoxEntry entry{nextSerial_, cell(row, BoxNoCol), cell(row, GrossCol), cell(row, BoxWtCol),
                         cell(row, SpoolCol)};
    // Every refusal shows its outcome, clears keyboardAdvance_ and moves focus to the field it
    // names; with no field named, it goes to the row's box number.
    auto refusedAt = [&](const Outcome& outcome, std::optional<BoxField> field) {
        showOutcome(Title, outcome);
        keyboardAdvance_ = false;
        switch (field.value_or(BoxField::BoxNumber)) {
        case BoxField::Series: txtBxSr->setFocus(Qt::OtherFocusReason); break;
        case BoxField::Lot: AtxtLotno->setFocus(Qt::OtherFocusReason); break;
        case BoxField::Grade: ComPtype->setFocus(Qt::OtherFocusReason); break;
        case BoxField::Date: DT1->setFocus(Qt::OtherFocusReason); break;
        case BoxField::ProductionType: ComPro->setFocus(Qt::OtherFocusReason); break;
        case BoxField::Twist: TxtSz->setFocus(Qt::OtherFocusReason); break;
        case BoxField::Gross: moveTo(row, GrossCol); break;
        case BoxField::BoxWeight: moveTo(row, BoxWtCol); break;
        case BoxField::Spools: moveTo(row, SpoolCol); break;
        case BoxField::TubeWeight: Text3->setFocus(Qt::OtherFocusReason); break;
        case BoxField::PreparedBy: Atext1->setFocus(Qt::OtherFocusReason); break;
        case BoxField::WeighedBy: Atext2->setFocus(Qt::OtherFocusReason); break;
        case BoxField::CheckedBy: Atext3->setFocus(Qt::OtherFocusReason); break;
        case BoxField::TubeColour: Atext4->setFocus(Qt::OtherFocusReason); break;
        case BoxField::Net:
            // The box number waits with the editor locked, so that a key
            // typed after the message cannot replace it; the weights are
            // corrected in their own cells (Enter moves on to the gross).
            moveTo(row, BoxNoCol);
            txtin->setReadOnly(true);
            break;
        default: moveTo(row, BoxNoCol); break;
        }
    };
    if (const BoxCheck refused = checkBox(h, entry)) {
        refusedAt(refused->outcome, refused->field);
        return;
    }
    // Zero spools needs an explicit Yes, with No as the default. The answer is also stored in
    // globals().MsgAnswer.
    if (hasZeroSpools(entry)) {
        const Answer a = MsgBox(QStringLiteral("Are you Sure You Want to Save With Zero Spool "),
                                QStringLiteral("Zero Cops"), MsgIcon::Question, MsgButtons::YesNo, Answer::No);
        globals().MsgAnswer = static_cast<int>(a);
        if (a != Answer::Yes) {
            refusedAt(Outcome::done(), BoxField::BoxNumber);
            return;
        }
    }
    if (MsgBox(QStringLiteral("Save Details of BoxNo ") + entry.boxNumber + QStringLiteral(" ?"), Title,
               MsgIcon::Question, MsgButtons::YesNo, Answer::Yes) != Answer::Yes) {
        refusedAt(Outcome::done(), BoxField::BoxNumber);
        return;
    }
    // When act yields nothing, the row stays unsaved and the focus returns to its box number.
    const auto saved = act(Title, [&] {
        return saveBox(data::companyDb(), h, entry, globals().LoginUserId, QDateTime::currentDateTime(),
                       globals().RightsArray);
    });
    if (!saved) {
        refusedAt(Outcome::done(), BoxField::BoxNumber);
        return;
    }
    if (!saved->outcome.ok()) {
        refusedAt(saved->outcome, saved->field);
        return;
    }
    // Stored: only now does the slip move on.
    rows_[row].plastic = h.plasticTube;
    rows_[row].stored = saved->box;
    setCell(row, SrCol, QString::number(nextSerial_++));
    showStoredRow(row, saved->box);
    addGridRow();
    keyboardAdvance_ = true;
    // The next number is proposed from the box just stored, not from the series field.
    proposeInEntryRow(nextBoxProposal(*parseBoxNumber(entry.boxNumber)));
    showTotals();
    moveTo(row + 1, BoxNoCol);
    // The label is printed after the move, from the stored row's cells, which no longer change.
    if (op1->isChecked()) {
        printLabel(row);
    }
}

void Frm203Packing::reconfirmRow(int row)
{
    // Nothing is stored again: the row shows its box as it is stored, and
    // the row after it keeps what it holds.
    const PackedBox shown = *rows_[row].stored;
    // Two rows means this stored box plus the empty entry row, so it is the slip's only box.
    const bool onlyRow = MSF->rowCount() == 2;
    const auto r = act(Title, [&] {
        return reconfirmBox(data::companyDb(), shown.boxno, cell(row, BoxNoCol), onlyRow, editRight_);
    });
    if (!r) {
        moveTo(row, BoxNoCol);
        return;
    }
    showOutcome(Title, r->outcome);
    // When the reconfirmation starts a new slip, the form is reset through CmdNewCredit_Click and
    // the grid is left as that leaves it.
    if (r->newSlip) {
        CmdNewCredit_Click();
        return;
    }
    if (r->stored) {
        rows_[row].stored = r->stored;
        showStoredRow(row, *r->stored);
        showTotals();
    }
    keyboardAdvance_ = false;
    moveTo(row + 1, BoxNoCol);
}

void Frm203Packing::showStoredRow(int row, const PackedBox& box)
{
    setCell(row, GrossCol, weightText(box.grwt));
    setCell(row, BoxWtCol, weightText(box.boxwt));
    // Spools are shown through CStr of a double, the same text form other number cells use.
    setCell(row, SpoolCol, CStr(static_cast<double>(box.cops)));
    setCell(row, TareCol, weightText(box.trwt));
    setCell(row, NetCol, weightText(box.ntwt));
}

void Frm203Packing::showTotals()
{
    // Only stored rows count; the entry row being typed never enters the totals.
    QVector<TotalsRow> stored;
    for (int r = 0; r < MSF->rowCount(); ++r) {
        if (isStoredRow(r)) {
            stored.append({cell(r, NetCol), cell(r, SpoolCol), rows_[r].plastic});
        }
    }
    const SlipTotals t = slipTotals(stored);
    const std::pair<QLineEdit*, QString> totals[] = {
        {TxtToAmt, t.net}, {txtToCop, t.spools}, {TxPtk, t.plastic}, {TxPep, t.paper}};
    for (const auto& [box, text] : totals) {
        box->setText(text);
        // A slip's totals outgrow any box: the box widens to its figure.
        if (widthToShow(box, text) > box->minimumWidth()) {
            holdWhole(box, text);
        }
    }
}

void Frm203Packing::proposeInEntryRow(const Proposal& proposal)
{
    const int row = entryRow();
    // A refused proposal shows its reason and leaves the box number blank for the user to type.
    if (!proposal.outcome.ok()) {
        showOutcome(Title, proposal.outcome);
        setCell(row, BoxNoCol, {});
    } else {
        setCell(row, BoxNoCol, QString::number(proposal.number));
    }
    // If the editor sits on that cell, it is reloaded without echoing the text back into the grid.
    if (editorRow_ == row && editorColumn_ == BoxNoCol) {
        settingEditor_ = true;
        txtin->setText(cell(row, BoxNoCol));
        settingEditor_ = false;
    }
}

LabelOptions Frm203Packing::labelOptions() const
{
    LabelOptions o;
    // The last checked of the six layout buttons wins; with none checked, the default layout of
    // LabelOptions stays.
    for (int i = 0; i < 6; ++i) {
        if (Op4[i]->isChecked()) {
            o.layout = i;
        }
    }
    o.printApi = ChPApi->isChecked();
    o.tearIn = tearIn_;
    o.tearOut = tearOut_;
    o.slipHeader1 = globals().SlipHeader1;
    o.slipHeader2 = globals().SlipHeader2;
    return o;
}

void Frm203Packing::printLabel(int row)
{
    // The label combines the stored box, the series and the row's shown texts, as they appear in
    // the grid.
    const SavedBoxLabel label{*rows_[row].stored,     seriesOf(txtBxSr->text()), cell(row, BoxNoCol),
                              cell(row, SpoolCol),    cell(row, GrossCol),       cell(row, TareCol),
                              cell(row, NetCol)};
    act(Title, [&] { return boxLabelPrinter().printSaved(label, labelOptions()); });
}

} // namespace mb::packing
