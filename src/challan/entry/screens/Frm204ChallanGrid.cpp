// The challan screen's free-box queries, the box grid with its marks and
// keys, the challan lines made by Next and re-opened from the line grid,
// and the invoice computed from the rates on the lines' net weight.

#include "challan/entry/screens/Frm204Challan.h"

#include "challan/entry/ChallanLists.h"
#include "challan/entry/screens/GridCells.h"
#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/Settings.h"
#include "common/WholeNumbers.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "masters/production/Commodities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include <algorithm>

namespace mb::challan {

namespace {

// Free-box queries fill the box grid (MSF), whose rows stay index for index with gridBoxes_, and
// the clerk ticks boxes through the txtin editor laid over the mark cell. Next turns the ticked
// rows into a ChallanLine in lines_, removes them from the grid and shows lines_ in subMSF.
// Clicking a line of a loaded challan puts its boxes back into the grid for another Next.
// computeInvoice prices the lines' total net weight with the typed rates. While filling_ is set,
// the cell-entered and editor handlers ignore the grid, and while loading_ is set no invoice is
// computed.
const QString Title;

// Every weight, amount and rate on this screen goes through this one formatter, so the grid totals
// and the invoice read alike.
QString numberText(double value)
{
    return invoiceNumberText(value);
}

} // namespace

// ---------------------------------------------------------------- queries

FreeBoxQuery Frm204Challan::boxQuery(Query query) const
{
    // Each query narrows the last: Lot and Grade filter by lot, grade and challan date, Twist adds
    // the twist, Spools adds the spool count, and EntryType adds the entry type as well.
    FreeBoxQuery q;
    q.lot = atxtLot->Text();
    q.grade = comboGrade->currentText();
    q.challanDate = DT1->date();
    if (query == Query::Twist || query == Query::Spools || query == Query::EntryType) {
        q.twist = TxtSz->text();
    }
    // A blank spool field leaves q.spools at its default, so the Spools query then filters by
    // twist alone.
    if ((query == Query::Spools || query == Query::EntryType) && !txtCops->text().trimmed().isEmpty()) {
        q.spools = ValInt64(txtCops->text());
    }
    if (query == Query::EntryType) {
        q.entryType = ATentype->Text();
    }
    return q;
}

// For Lot, the lot's free grades are fetched first and the first one is chosen, and then the same
// box query runs for every kind. Focus then moves on field by field: lot, grade, twist, spools.
void Frm204Challan::runQuery(Query query)
{
    auto db = data::companyDb();
    if (query == Query::Lot) {
        if (atxtLot->Text().isEmpty()) {
            return;
        }
        // The header is settled once boxes are chosen by the challan date.
        DT1->setEnabled(false);
        txtChlno->setReadOnly(true);
        atxtChalSr->setEnabled(false);
        // The old lot's boxes are dropped before the grades are fetched, so a failed or empty
        // fetch leaves an empty grid.
        clearGrid();
        const auto grades = act(Title, [&] { return freeGrades(db, atxtLot->Text(), DT1->date()); });
        // A failed call (act gives no value) and a lot with no free grades both send the clerk
        // back to the lot.
        if (!grades || grades->isEmpty()) {
            atxtLot->textBox()->setFocus();
            return;
        }
        comboGrade->clear();
        comboGrade->addItems(*grades);
        comboGrade->setCurrentText(grades->constFirst());
        // The grade is set by the screen, so leaves_ is told it holds a filled value rather than
        // one typed and still pending.
        leaves_->filledByScreen(comboGrade);
    }
    if (query == Query::Grade || query == Query::Twist) {
        clearGrid();
    }
    // A blank twist only moves the focus on; the query below still runs without a twist filter.
    if (query == Query::Twist && TxtSz->text().isEmpty()) {
        txtCops->setFocus();
    }
    if (query == Query::Spools && txtCops->text().trimmed().isEmpty()) {
        ATentype->textBox()->setFocus();
    }
    const FreeBoxQuery q = boxQuery(query);
    const auto boxes = act(Title, [&] { return freeBoxes(db, q); });
    // A failed fetch leaves the grid as cleared above, and its error has already been handled
    // inside act.
    if (!boxes) {
        return;
    }
    // Lot finds nothing silently, while the other kinds say so. The grid was already cleared for
    // Grade and Twist, so it stays empty.
    if (boxes->isEmpty()) {
        switch (query) {
        case Query::Lot:
            atxtLot->textBox()->setFocus();
            break;
        case Query::Grade:
            MsgBox(QStringLiteral("No Records That match Criteria"), Title, MsgIcon::Critical);
            comboGrade->setFocus();
            break;
        case Query::Twist:
            MsgBox(QStringLiteral("Box Not Found....!"), Title);
            break;
        case Query::Spools:
        case Query::EntryType:
            MsgBox(QStringLiteral("No Records that match Criteria"), Title, MsgIcon::Critical);
            break;
        }
        return;
    }
    // The first box found gives the denier and grade shown, so a Lot query shows the grade of the
    // boxes actually listed.
    txtQual->setText(boxes->constFirst().denier);
    comboGrade->setCurrentText(boxes->constFirst().grade);
    leaves_->filledByScreen(comboGrade);
    clearGrid();
    // Every box found starts ticked, and the all-rows totals match the ticked totals at that
    // point.
    fillGrid(*boxes, QStringLiteral("Y"));
    totalSelectedBoxes(true);
    // Still filling: the first mark becomes current without the editor
    // taking the focus from the field whose Enter ran the query.
    filling_ = true;
    MSF->setCurrentCell(0, MarkCol);
    filling_ = false;
    // The editor text is matched to the first row's mark without showing the editor.
    txtin->setText(QStringLiteral("Y"));
    if (MSF->rowCount() == 1) {
        placeGridEditor();
    }
    switch (query) {
    case Query::Lot:
        comboGrade->setFocus();
        break;
    case Query::Grade:
        TxtSz->setFocus();
        break;
    case Query::Twist:
        txtCops->setFocus();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- box grid

void Frm204Challan::clearGrid()
{
    // filling_ keeps the row-count change from reaching the cell-entered and editor handlers. The
    // editor is hidden because no cell lies under it any more.
    filling_ = true;
    MSF->setRowCount(0);
    gridBoxes_.clear();
    txtin->hide();
    filling_ = false;
}

// With append, rows are added after the existing ones. For example, 3 boxes marked Y and then 5
// marked N give rows numbered 1 to 8, with gridBoxes_ appended in the same order so that row r's
// box is gridBoxes_[r].
void Frm204Challan::fillGrid(const QVector<FreeBox>& boxes, const QString& mark, bool append)
{
    filling_ = true;
    if (!append) {
        MSF->setRowCount(0);
        gridBoxes_.clear();
    }
    int row = MSF->rowCount();
    // The row count is set once for the whole batch, and the loop then writes each new row from
    // the old end.
    MSF->setRowCount(row + static_cast<int>(boxes.size()));
    for (const FreeBox& b : boxes) {
        setCellText(MSF, row, BoxNoCol, b.boxno);
        setCellText(MSF, row, CopsCol, QString::number(b.spools));
        setCellText(MSF, row, NetCol, numberText(b.net));
        setCellText(MSF, row, MarkCol, mark);
        setCellText(MSF, row, TwistCol, b.twist);
        gridBoxes_.append(b);
        ++row;
    }
    numberRows();
    filling_ = false;
}

// Rows are renumbered from 1 after every fill or removal, so the serial column never shows gaps.
void Frm204Challan::numberRows()
{
    for (int r = 0; r < MSF->rowCount(); ++r) {
        setCellText(MSF, r, SrCol, QString::number(r + 1));
    }
}

void Frm204Challan::setAllMarks(const QString& mark)
{
    for (int r = 0; r < MSF->rowCount(); ++r) {
        setCellText(MSF, r, MarkCol, mark);
    }
}

// With allRows, every row counts whatever its mark and the S and Z fields are left untouched.
// Otherwise only rows marked Y count. For example, Y 12.345 S, Y 10.000 Z and N 5.000 S give 2
// boxes and 22.345 net, with S 12.345 in 1 box and Z 10.000 in 1 box.
void Frm204Challan::totalSelectedBoxes(bool allRows)
{
    // Weights are added in whole grams, so the totals are the exact sums of
    // the three-decimal weights shown.
    // Spools are counted whole: a box holds up to twelve digits of them.
    int boxes = 0;
    qint64 spools = 0;
    qint64 net = 0;
    if (!allRows) {
        qint64 s = 0, z = 0;
        int sCount = 0, zCount = 0;
        for (int r = 0; r < MSF->rowCount(); ++r) {
            if (cellText(MSF, r, MarkCol) != QLatin1String("Y")) {
                continue;
            }
            const qint64 weight = weightGrams(Val(cellText(MSF, r, NetCol)));
            spools += ValInt64(cellText(MSF, r, CopsCol));
            net += weight;
            boxes += 1;
            const QString twist = cellText(MSF, r, TwistCol);
            // A twist other than S or Z still counts in the box, spool and net totals, but in
            // neither split.
            if (twist == QLatin1String("Z")) {
                z += weight;
                ++zCount;
            } else if (twist == QLatin1String("S")) {
                s += weight;
                ++sCount;
            }
        }
        Ts->setText(numberText(gramsWeight(s)));
        TsB->setText(QString::number(sCount));
        Tz->setText(numberText(gramsWeight(z)));
        TzB->setText(QString::number(zCount));
    } else {
        for (int r = 0; r < MSF->rowCount(); ++r) {
            spools += ValInt64(cellText(MSF, r, CopsCol));
            net += weightGrams(Val(cellText(MSF, r, NetCol)));
        }
        boxes = MSF->rowCount();
    }
    txtBx->setText(QString::number(boxes));
    txtCps->setText(QString::number(spools));
    txtNt->setText(numberText(gramsWeight(net)));
}

// Without a current cell there is nothing to lie over, and the editor keeps its place.
void Frm204Challan::placeGridEditor()
{
    const int row = MSF->currentRow();
    const int column = MSF->currentColumn();
    if (row < 0 || column < 0) {
        return;
    }
    // The grid, its columns fitted to their widest figures, is wider than
    // its room: the cell is scrolled into view before the editor lies over
    // it.
    const QModelIndex cell = MSF->model()->index(row, column);
    MSF->scrollTo(cell);
    txtin->setGeometry(MSF->visualRect(cell));
    txtin->selectAll();
}

// Landing on any column other than the mark column hides the editor. Landing on the mark column
// places it over the cell, loads the cell's mark and gives it the focus.
void Frm204Challan::gridCellEntered(int row, int column)
{
    if (filling_ || row < 0) {
        return;
    }
    if (column != MarkCol) {
        txtin->hide();
        return;
    }
    txtin->hide();
    placeGridEditor();
    // settingEditor_ stops editorChanged from writing this text straight back into the cell it
    // came from.
    settingEditor_ = true;
    txtin->setText(cellText(MSF, row, MarkCol));
    settingEditor_ = false;
    txtin->show();
    txtin->setFocus();
    txtin->selectAll();
}

// Typed text is upper-cased and then written into the current mark cell, and the ticked totals are
// redone. Typing "y" re-sets the text to "Y", and that second pass writes it.
void Frm204Challan::editorChanged()
{
    if (settingEditor_ || filling_ || MSF->currentColumn() != MarkCol || MSF->currentRow() < 0) {
        return;
    }
    const QString upper = txtin->text().toUpper();
    if (upper != txtin->text()) {
        txtin->setText(upper); // comes back here once
        return;
    }
    setCellText(MSF, MSF->currentRow(), MarkCol, upper);
    totalSelectedBoxes(false);
}

// The return value is true when the key is consumed here and false when it is left to the editor.
// Up and Enter are consumed even at the first or last row, where they do not move.
bool Frm204Challan::editorKey(int key)
{
    const int row = MSF->currentRow();
    const int last = MSF->rowCount() - 1;
    // The move happens only when the current mark reads Y or N. Any other mark is blanked, and the
    // cursor stays so the clerk can enter it again.
    auto moveTo = [this](int r) {
        const QString mark = cellText(MSF, MSF->currentRow(), MarkCol).toUpper();
        if (mark == QLatin1String("Y") || mark == QLatin1String("N")) {
            MSF->setCurrentCell(r, MarkCol);
            totalSelectedBoxes(false);
        } else {
            setCellText(MSF, MSF->currentRow(), MarkCol, QString());
            settingEditor_ = true;
            txtin->clear();
            settingEditor_ = false;
            totalSelectedBoxes(false);
        }
    };
    auto editorFromCell = [this] {
        txtin->setText(cellText(MSF, MSF->currentRow(), MarkCol));
        totalSelectedBoxes(false);
    };
    switch (key) {
    case Qt::Key_Up:
        if (row > 0 && MSF->currentColumn() == MarkCol) {
            moveTo(row - 1);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row < last && MSF->currentColumn() == MarkCol) {
            moveTo(row + 1);
        }
        return true;
    case Qt::Key_F9:
        // F9 inverts the marks: a blank or N becomes Y, and anything else becomes N.
        for (int r = 0; r <= last; ++r) {
            const QString m = cellText(MSF, r, MarkCol);
            setCellText(MSF, r, MarkCol,
                        m.isEmpty() || m == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        editorFromCell();
        return true;
    case Qt::Key_F10:
        setAllMarks(QStringLiteral("Y"));
        editorFromCell();
        return true;
    case Qt::Key_F11:
        setAllMarks(QStringLiteral("N"));
        editorFromCell();
        return true;
    case Qt::Key_F12:
        // F12 copies the editor's text from the current row to the last row, or to every row when
        // no row is current.
        for (int r = std::max(row, 0); r <= last; ++r) {
            setCellText(MSF, r, MarkCol, txtin->text());
        }
        editorFromCell();
        return true;
    default:
        return false;
    }
}

// The loop stops at the shorter of the grid and gridBoxes_, and only an exact "Y" is taken.
QVector<FreeBox> Frm204Challan::markedBoxes() const
{
    QVector<FreeBox> boxes;
    for (int r = 0; r < MSF->rowCount() && r < gridBoxes_.size(); ++r) {
        if (cellText(MSF, r, MarkCol) == QLatin1String("Y")) {
            boxes.append(gridBoxes_.at(r));
        }
    }
    return boxes;
}

// Rows are removed from the bottom up so that the indexes still to be visited stay valid.
// gridBoxes_ loses the same index to keep the two lists parallel.
void Frm204Challan::removeMarkedRows()
{
    filling_ = true;
    for (int r = MSF->rowCount() - 1; r >= 0; --r) {
        if (cellText(MSF, r, MarkCol) == QLatin1String("Y")) {
            MSF->removeRow(r);
            if (r < gridBoxes_.size()) {
                gridBoxes_.remove(r);
            }
        }
    }
    numberRows();
    filling_ = false;
    txtin->hide();
}

// Re-running the Spools query lists every free box of the current filters again, all ticked.
void Frm204Challan::cmdAll_Click()
{
    runQuery(Query::Spools);
}

// Only rows marked N are dropped. Blank or other marks stay, and the totals then cover every row
// left.
void Frm204Challan::cmdSelOnly_Click()
{
    placeGridEditor();
    filling_ = true;
    for (int r = MSF->rowCount() - 1; r >= 0; --r) {
        if (cellText(MSF, r, MarkCol) == QLatin1String("N")) {
            MSF->removeRow(r);
            if (r < gridBoxes_.size()) {
                gridBoxes_.remove(r);
            }
        }
    }
    numberRows();
    filling_ = false;
    totalSelectedBoxes(true);
}

// ---------------------------------------------------------------- lines

void Frm204Challan::showLines()
{
    // One blank row follows the lines, and a new challan's Next makes it current. Every cell is
    // blanked first so that text from a longer list does not linger.
    subMSF->setRowCount(static_cast<int>(lines_.size()) + 1);
    for (int r = 0; r <= lines_.size(); ++r) {
        for (int c = 0; c < subMSF->columnCount(); ++c) {
            setCellText(subMSF, r, c, QString());
        }
    }
    for (int r = 0; r < lines_.size(); ++r) {
        const ChallanLine& l = lines_.at(r);
        setCellText(subMSF, r, LotCol, l.lot);
        setCellText(subMSF, r, DenierCol, l.denier);
        setCellText(subMSF, r, GradeCol, l.grade);
        setCellText(subMSF, r, BoxesCol, QString::number(l.boxes.size()));
        setCellText(subMSF, r, SpoolsCol, QString::number(l.totalSpools()));
        setCellText(subMSF, r, WeightCol, numberText(l.totalNet()));
        // Line numbers are shown only for a challan in edit or being loaded.
        if (entryMode_ == QLatin1String("Edit") || loading_) {
            setCellText(subMSF, r, LineNoCol, QString::number(r + 1));
        }
    }
}

void Frm204Challan::CmdNxt_Click()
{
    // Next takes the boxes ticked in the grid under the lot and grade shown:
    // a query field typed over and not yet left lists its boxes first.
    if (!leaves_->commitPending({atxtLot, comboGrade, TxtSz, txtCops, ATentype})) {
        // A query field whose pending value is refused stops Next before anything is taken.
        return;
    }
    ATentype->setText(QString());
    // Next stays disabled until a line is re-opened or the new challan is cleared.
    CmdNxt->setEnabled(false);
    if (entryMode_ == QLatin1String("Edit") && loaded_) {
        const auto made = act(Title, [this] {
            return invoiceMade(data::companyDb(), loaded_->entry.series, loaded_->entry.number);
        });
        // When the invoice check fails, the line is left unchanged and only the commodity and tags
        // are reset.
        if (!made) {
            endOfNext();
            return;
        }
        // An invoiced challan gets neither save nor delete, and the empty entryMode_ makes later
        // Next and line clicks do nothing.
        if (*made) {
            MsgBox(QStringLiteral("Invoice already made for this challan, You cannot change"), Title);
            entryMode_.clear();
            cmdSave->setEnabled(false);
            CmdDELETE->setEnabled(false);
            return;
        }
        totalSelectedBoxes(false);
        // The line re-opened by a click takes precedence over the line grid's cursor.
        const int at = reopenedLine_ >= 0 ? reopenedLine_ : subMSF->currentRow();
        ChallanLine line{atxtLot->Text(), txtQual->text(), comboGrade->currentText(), markedBoxes()};
        // An existing line is replaced even by an empty tick set. An empty set never adds a new
        // line.
        if (at >= 0 && at < lines_.size()) {
            lines_[at] = line;
        } else if (!line.boxes.isEmpty()) {
            lines_.append(line);
        }
        cmdSave->setEnabled(true);
        showLines();
        removeMarkedRows();
        totalSelectedBoxes(true);
        reopenedLine_ = -1;
        computeInvoice();
    } else if (entryMode_ == QLatin1String("AddNew")) {
        totalSelectedBoxes(false);
        const QVector<FreeBox> boxes = markedBoxes();
        // With no box ticked, no line is made, but the invoice and totals are still refreshed.
        if (!boxes.isEmpty()) {
            cmdSave->setEnabled(true);
            lines_.append({atxtLot->Text(), txtQual->text(), comboGrade->currentText(), boxes});
            showLines();
            subMSF->setCurrentCell(static_cast<int>(lines_.size()), 0);
        }
        computeInvoice();
        removeMarkedRows();
        totalSelectedBoxes(true);
    }
    endOfNext();
}

// Each Next puts back the default commodity and the stored transport and octroi rates, over
// whatever was typed.
void Frm204Challan::endOfNext()
{
    if (defaultCommodity_ >= 0 && defaultCommodity_ < comboComdity->count()) {
        comboComdity->setCurrentIndex(defaultCommodity_);
    }
    txtOtherP->setText(transTag_);
    TxtOctroiP->setText(octroiTag_);
    Text1->setFocus();
}

void Frm204Challan::subMSF_Click(int row)
{
    // A line of a new challan is not re-opened: the challan stays as made.
    if (entryMode_ != QLatin1String("Edit") || !loaded_) {
        return;
    }
    // Saving stays off until Next closes the re-opened line.
    cmdSave->setEnabled(false);
    if (row < 0 || row >= lines_.size()) {
        return;
    }
    reopenedLine_ = row;
    const ChallanLine line = lines_.at(row);
    clearGrid();
    if (line.lot.isEmpty()) {
        atxtLot->textBox()->setFocus();
        return;
    }
    atxtLot->setText(line.lot);
    txtQual->setText(line.denier);
    comboGrade->setCurrentText(line.grade);
    leaves_->filledByScreen(atxtLot);
    leaves_->filledByScreen(comboGrade);
    // The query uses only lot and grade, without the challan date. A failed fetch lists just the
    // line's own boxes.
    FreeBoxQuery q;
    q.lot = line.lot;
    q.grade = line.grade;
    listLineBoxes(line.boxes, act(Title, [&] { return freeBoxes(data::companyDb(), q); }).value_or(QVector<FreeBox>()));
}

void Frm204Challan::listLineBoxes(const QVector<FreeBox>& onLine, const QVector<FreeBox>& others)
{
    // The line's own boxes come first, ticked, and the other free boxes of its lot and grade
    // follow, unticked.
    fillGrid(onLine, QStringLiteral("Y"));
    fillGrid(others, QStringLiteral("N"), true);
    totalSelectedBoxes(true);
    if (MSF->rowCount() > 0) {
        MSF->setCurrentCell(0, MarkCol);
        txtin->setText(cellText(MSF, 0, MarkCol));
        if (MSF->rowCount() == 1) {
            placeGridEditor();
        }
    }
    // Each line put back into the box grid is finished by its own Next.
    CmdNxt->setEnabled(true);
}

void Frm204Challan::relistBoxes()
{
    if (entryMode_ == QLatin1String("Edit") && loaded_) {
        reloadChallan(); // its lines' boxes as they now stand
        return;
    }
    if (lines_.isEmpty()) {
        return;
    }
    // The new challan's line goes back into the box grid: the free boxes
    // of its lot and grade as they now stand, its own still ticked, to be
    // made into the line again by Next.
    const ChallanLine line = lines_.constFirst();
    // This query, unlike the re-open of a loaded line, also filters by challan date.
    FreeBoxQuery q;
    q.lot = line.lot;
    q.grade = line.grade;
    q.challanDate = DT1->date();
    const auto free = act(Title, [&] { return freeBoxes(data::companyDb(), q); });
    if (!free) {
        return;
    }
    // Boxes are matched by box number. A box on the line that is no longer free is not listed.
    QSet<QString> picked;
    for (const FreeBox& b : line.boxes) {
        picked.insert(b.boxno);
    }
    QVector<FreeBox> onLine;
    QVector<FreeBox> others;
    for (const FreeBox& b : *free) {
        (picked.contains(b.boxno) ? onLine : others).append(b);
    }
    // Only the first line goes back into the grid, but every line is dropped from lines_ and the
    // line grid.
    lines_.clear();
    showLines();
    cmdSave->setEnabled(false);
    atxtLot->setText(line.lot);
    txtQual->setText(line.denier);
    comboGrade->setCurrentText(line.grade);
    leaves_->filledByScreen(atxtLot);
    leaves_->filledByScreen(comboGrade);
    listLineBoxes(onLine, others);
    // The S and Z split of the boxes ticked again, as Next makes the line
    // of them (a box gone since it was listed counts no more), beside the
    // totals of every box listed.
    totalSelectedBoxes(false);
    totalSelectedBoxes(true);
    computeInvoice();
    MSF->setFocus();
}

void Frm204Challan::cmdClear_Click()
{
    // Clearing works only for a new challan. A loaded challan keeps its lines.
    if (entryMode_ != QLatin1String("AddNew")) {
        return;
    }
    // The lines and the boxes go together, so that what is saved is what
    // the line grid shows.
    lines_.clear();
    showLines();
    clearGrid();
    // The total fields are blanked instead of recomputed, since no grid rows are left.
    for (QLineEdit* e : {txtBx, txtCps, txtNt, Ts, TsB, Tz, TzB}) {
        e->clear();
    }
    cmdSave->setEnabled(false);
    CmdNxt->setEnabled(true);
    computeInvoice();
}

// ---------------------------------------------------------------- invoice

InvoiceRates Frm204Challan::typedRates() const
{
    // Each rate is read from its field at the moment of the call, so the invoice follows whatever
    // is typed.
    InvoiceRates r;
    r.rate = Val(TxtRate->text());
    r.basicPct = Val(txtBasicP->text());
    r.specialPct = Val(txtSpeP->text());
    r.higherCessPct = Val(txtAddP->text());
    r.eduCessPct = Val(txtNccdP->text());
    r.transportPerKg = Val(txtOtherP->text());
    r.vatPct = Val(txtSalTaxP->text());
    r.octroiPct = Val(TxtOctroiP->text());
    r.sgstPct = Val(txtSGstPer->text());
    r.cgstPct = Val(txtCGstPer->text());
    r.igstPct = Val(txtIGstPer->text());
    return r;
}

void Frm204Challan::showRates(const InvoiceRates& r)
{
    // Every digit a stored rate holds, so that a save without a change
    // stores it again.
    auto text = [](double v) { return v == 0 ? QString() : figureText(v); };
    TxtRate->setText(figureText(r.rate));
    txtBasicP->setText(figureText(r.basicPct));
    txtSpeP->setText(figureText(r.specialPct));
    txtAddP->setText(figureText(r.higherCessPct));
    txtNccdP->setText(figureText(r.eduCessPct));
    txtOtherP->setText(figureText(r.transportPerKg));
    txtSalTaxP->setText(figureText(r.vatPct));
    TxtOctroiP->setText(figureText(r.octroiPct));
    txtSGstPer->setText(text(r.sgstPct));
    txtCGstPer->setText(text(r.cgstPct));
    txtIGstPer->setText(text(r.igstPct));
}

void Frm204Challan::computeInvoice()
{
    if (loading_) {
        return;
    }
    // The copy lets typed rates price this display without changing invoice_, which keeps only
    // what applyCommodity set.
    Invoice inv = invoice_;
    inv.rates = typedRates();
    double weight = 0;
    // Only the made lines are weighed. Boxes still in the grid, ticked or not, add nothing until
    // Next.
    for (const ChallanLine& l : lines_) {
        weight += l.totalNet();
    }
    const InvoiceAmounts a = inv.ComputeInvoice(weight);
    txtAssVal->setText(numberText(a.assessable));
    txtBasic->setText(numberText(a.basic));
    txtSpe->setText(numberText(a.special));
    txtAdd->setText(numberText(a.higherCess));
    txtNccd->setText(numberText(a.eduCess));
    txtOther->setText(numberText(a.transport));
    txtSaleTax->setText(numberText(a.vat));
    TxtoctAmt->setText(numberText(a.octroi));
    txtSGstAmt->setText(numberText(a.sgst));
    txtCGstAmt->setText(numberText(a.cgst));
    txtIGstAmt->setText(numberText(a.igst));
    txtBillAmt->setText(numberText(a.bill));
    // The gross rate and the amount per kilogram are blanked when the computation gives none.
    TxtGrossRate->setText(a.grossRate ? numberText(*a.grossRate) : QString());
    lb29->setText(a.billPerKg ? numberText(*a.billPerKg) : QString());
}

QString Frm204Challan::commodityOnScreen() const
{
    return commodityAsLoaded_ && loaded_ ? loaded_->entry.commodity : comboComdity->currentText();
}

void Frm204Challan::applyCommodity()
{
    const QString name = commodityOnScreen();
    // A blank commodity leaves the rates as they are and the focus where it is.
    if (name.trimmed().isEmpty()) {
        return;
    }
    // The rates of the commodity the save takes for the name.
    const auto found =
        act(Title, [&] { return invoiceCommodity(data::companyDb(), name, loaded_ ? &*loaded_ : nullptr); });
    // A failed lookup leaves everything unchanged. A name not found leaves the rates as typed, but
    // the focus still moves on.
    if (!found) {
        return;
    }
    if (*found) {
        const production::Commodity& c = **found;
        // invoice_ takes the commodity's duties, so the duty factor shown comes from them.
        invoice_.ApplyCommodity({c.basic, c.special, c.additional, c.nccd, c.salesTax});
        txtBasicP->setText(numberText(c.basic));
        txtSpeP->setText(numberText(c.special));
        txtAddP->setText(numberText(c.additional));
        txtNccdP->setText(numberText(c.nccd));
        txtSalTaxP->setText(numberText(c.salesTax));
        lb32->setText(numberText(invoice_.DutyFactor()));
    }
    TxtA1->setFocus();
}

bool Frm204Challan::rateFromWithExcise()
{
    // An empty field reports false, so Enter does not move on.
    if (TxtWithExeRate->text().isEmpty()) {
        return false;
    }
    // The conversion works on a copy with the typed rate. When it does not succeed, TxtRate keeps
    // its text, yet true is still returned.
    Invoice inv = invoice_;
    inv.rates.rate = Val(TxtRate->text());
    if (inv.RateFromWithExcise(Val(TxtWithExeRate->text()))) {
        TxtRate->setText(numberText(inv.rates.rate));
    }
    return true;
}

void Frm204Challan::storeDefaults()
{
    // Defaults are stored only while Check1 is ticked.
    if (!Check1->isChecked()) {
        return;
    }
    const QString app = ExeSettingsAppName();
    const QString section = QStringLiteral("invoice");
    // The commodity index is stored only when one is chosen and it differs from the default
    // already held. Transport and octroi are stored only when changed, while the three combo
    // indexes are always stored.
    if (comboComdity->currentIndex() != defaultCommodity_ && comboComdity->currentIndex() != -1) {
        SaveSetting(app, section, QStringLiteral("comodity"), QString::number(comboComdity->currentIndex()));
    }
    if (txtOtherP->text() != transTag_) {
        SaveSetting(app, section, QStringLiteral("Trans"), txtOtherP->text());
    }
    if (TxtOctroiP->text() != octroiTag_) {
        SaveSetting(app, section, QStringLiteral("Octroi"), TxtOctroiP->text());
    }
    SaveSetting(app, section, QStringLiteral("combo1"), QString::number(Combo1->currentIndex()));
    SaveSetting(app, section, QStringLiteral("combo2"), QString::number(Combo2->currentIndex()));
    SaveSetting(app, section, QStringLiteral("combo3"), QString::number(Combo3->currentIndex()));
}

} // namespace mb::challan
