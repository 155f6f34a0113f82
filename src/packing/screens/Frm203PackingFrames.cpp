// The packing screen's frames over stored boxes: the search with its
// single-field correction, the range delete and the label reprint.

#include "packing/screens/Frm203Packing.h"
#include "packing/screens/PackingControls.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "packing/BoxRanges.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace mb::packing {

using namespace controls;

namespace {

// The caption passed to every message and every act call in these frames.
const QString Title;

// The search frame is 10665 x 6570 twips; the screen grows to 10755 twips
// while it is open.
constexpr int SearchFrameWidth = 711;
// Each pixel figure is the twip figure of the comment above divided by 15: 10665 / 15 = 711, 6570
// / 15 = 438, 10755 / 15 = 717.
constexpr int SearchFrameHeight = 438;
// The least width widen(true) gives the screen while searching; a screen already wider keeps its
// width.
constexpr int SearchScreenWidth = 717;

// Puts the focus on the field of a range that a refusal is about.
void focusRangeField(std::optional<RangeField> field, QLineEdit* series, QLineEdit* from, QLineEdit* to)
{
    // An empty optional equals none of the three fields, so a refusal that names no field leaves
    // the focus where it was.
    if (field == RangeField::Series) {
        series->setFocus(Qt::OtherFocusReason);
    } else if (field == RangeField::From) {
        from->setFocus(Qt::OtherFocusReason);
    } else if (field == RangeField::To) {
        to->setFocus(Qt::OtherFocusReason);
    }
}

// The delete and print frames: a series, "Enter Box No :" over From and
// To, and the frame's two buttons.
void layRangeFrame(QGroupBox* frame, const QString& seriesCaption, QLineEdit* series, QLineEdit* from, QLineEdit* to,
                   QPushButton* run, QPushButton* close)
{
    // The layout belongs to the frame. Captions sit in column 0 and fields in column 1; the
    // buttons share row 4.
    auto* g = new QGridLayout(frame);
    // With an empty caption, cell (0,0) stays empty and the series field stands alone in column 1,
    // as in the print frame.
    if (!seriesCaption.isEmpty()) {
        g->addWidget(new QLabel(seriesCaption, frame), 0, 0);
    }
    g->addWidget(series, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Enter Box No :"), frame), 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("From"), frame), 2, 0);
    g->addWidget(from, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("To"), frame), 3, 0);
    g->addWidget(to, 3, 1);
    g->addWidget(run, 4, 0);
    g->addWidget(close, 4, 1);
}

} // namespace

// Builds the search frame hidden over the screen. The criteria go in a grid above the result grid
// and the buttons go below it. Each criterion's field is switched on and off by its tick through
// criterionClicked.
void Frm203Packing::buildSearchFrame()
{
    FramSrchBox = overlay("FramSrchBox", "Search Box", this);
    txtSrcSr = lineField("txtSrcSr", 1, FramSrchBox);
    // The series starts as "A"; the upper-case key filter keeps what is typed in capitals.
    txtSrcSr->setText(QStringLiteral("A"));
    txtSrcSr->setAlignment(Qt::AlignCenter);
    txtSrcSr->setMaximumWidth(40);
    installKeyFilter(txtSrcSr, KeyFilterKind::UpperCase);
    chkSlip = checkBox("chkSlip", "SlipNo Wise :", FramSrchBox);
    atxtfSlipNo = textField("atxtfSlipNo", 0, FramSrchBox);
    // Disabled here, and connectFrames gives chkSlip no click handler.
    chkSlip->setEnabled(false);
    atxtfSlipNo->setEnabled(false);
    chkEtp = checkBox("chkEtp", "Entry Type Wise :", FramSrchBox);
    atxtfentp = textField("atxtfentp", 0, FramSrchBox);
    chkLot = checkBox("chkLot", "Merge Wise :", FramSrchBox);
    atxtfLot = textField("atxtfLot", 0, FramSrchBox);
    // Enabled only once chkLot is ticked (criterionClicked).
    atxtfLot->setEnabled(false);
    chkDt = checkBox("chkDt", "Date Wise", FramSrchBox);
    framDate = new QGroupBox(FramSrchBox);
    framDate->setObjectName(QStringLiteral("framDate"));
    // The date pair stays disabled until chkDt is ticked. CmdSearch_Click ticks it and enables it
    // each time the search opens.
    framDate->setEnabled(false);
    Dtet1 = new QDateEdit(framDate);
    Dtet1->setObjectName(QStringLiteral("Dtet1"));
    Dtet2 = new QDateEdit(framDate);
    Dtet2->setObjectName(QStringLiteral("Dtet2"));
    auto* dates = new QHBoxLayout(framDate);
    dates->setContentsMargins(4, 2, 4, 2);
    dates->addWidget(new QLabel(QStringLiteral("From"), framDate));
    dates->addWidget(Dtet1);
    dates->addSpacing(16);
    dates->addWidget(new QLabel(QStringLiteral("To  :"), framDate));
    dates->addWidget(Dtet2);
    dates->addStretch(1);
    chkBoxwise = checkBox("chkBoxwise", "Box No Wise :", FramSrchBox);
    atxtfBoxno = textField("atxtfBoxno", 0, FramSrchBox);
    ChsTOCK = checkBox("ChsTOCK", "In Stock", FramSrchBox);
    // Ticked at build, so a search is limited to boxes in stock (s.inStock) unless the clerk
    // clears it.
    ChsTOCK->setChecked(true);
    Chedit = checkBox("Chedit", "Edit ", FramSrchBox);
    cmdFind = button("cmdFind", "&Find", FramSrchBox);
    cmdSrchClose = button("cmdSrchClose", "&Close", FramSrchBox);
    // Text4 holds the number of the result column last clicked. The AtEdit handlers and
    // correctCell read it back with toInt(). It is disabled so the clerk cannot type in it.
    Text4 = lineField("Text4", 0, FramSrchBox);
    Text4->setText(QStringLiteral("Text4"));
    Text4->setEnabled(false);
    Text4->setMaximumWidth(50);

    // The row count is reset by CmdSearch_Click and cmdFind_Click: one row when empty, else one
    // row per found box plus an empty last row.
    gridResult = new QTableWidget(2, SearchColumns, FramSrchBox);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    // Headings come as one '|'-separated string. value(c) gives an empty heading for a column the
    // string lacks.
    const QStringList headings = searchHeadings().split(QLatin1Char('|'));
    for (int c = 0; c < SearchColumns; ++c) {
        const QString h = headings.value(c);
        gridResult->setHorizontalHeaderItem(c, new QTableWidgetItem(h.trimmed()));
        // Heading text width plus 18 pixels of padding; cmdFind_Click never narrows a column below
        // this.
        gridResult->setColumnWidth(c, gridResult->fontMetrics().horizontalAdvance(h.trimmed()) + 18);
    }
    gridResult->verticalHeader()->hide();
    gridResult->verticalHeader()->setDefaultSectionSize(22);
    // The cells take no edits of their own; a correction goes through the AtEdit overlay only.
    gridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridResult->setSelectionMode(QAbstractItemView::SingleSelection);
    gridResult->setFocusPolicy(Qt::ClickFocus);
    tabLeavesGrid(gridResult);
    // AtEdit is a child of the viewport, so visualRect(), which is in viewport coordinates, places
    // it straight over a cell.
    AtEdit = new Atext(gridResult->viewport());
    AtEdit->setObjectName(QStringLiteral("AtEdit"));
    AtEdit->hide();

    auto* criteria = new QGridLayout;
    criteria->addWidget(new QLabel(QStringLiteral("Series : "), FramSrchBox), 0, 0);
    criteria->addWidget(txtSrcSr, 0, 1, Qt::AlignLeft);
    criteria->addWidget(chkSlip, 0, 2);
    criteria->addWidget(atxtfSlipNo, 0, 3);
    criteria->addWidget(chkEtp, 1, 0);
    criteria->addWidget(atxtfentp, 1, 1);
    criteria->addWidget(chkLot, 1, 2);
    criteria->addWidget(atxtfLot, 1, 3);
    criteria->addWidget(chkDt, 2, 0);
    criteria->addWidget(framDate, 2, 1, 1, 3);
    criteria->addWidget(chkBoxwise, 3, 0);
    criteria->addWidget(atxtfBoxno, 3, 1);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(ChsTOCK);
    ticks->addWidget(Chedit);
    ticks->addWidget(Text4);
    criteria->addLayout(ticks, 3, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdSrchClose);
    auto* v = new QVBoxLayout(FramSrchBox);
    v->addLayout(criteria);
    v->addWidget(gridResult, 1);
    v->addLayout(buttons);
    // Placed at a fixed spot 450 twips down, at the size of the constants above.
    FramSrchBox->setGeometry(3, twipsToPixels(450), SearchFrameWidth, SearchFrameHeight);
}

void Frm203Packing::buildDeleteFrame()
{
    framBxDetail = overlay("framBxDetail", "Box Details For Delete ", this);
    txtDelsr = lineField("txtDelsr", 1, framBxDetail);
    txtDelsr->setMaximumWidth(40);
    txt1 = lineField("txt1", 0, framBxDetail);
    txt2 = lineField("txt2", 0, framBxDetail);
    cmdBxDel = button("cmdBxDel", "Delete", framBxDetail);
    cmdBxCancel = button("cmdBxCancel", "Close", framBxDetail);
    // Series, From and To feed the BoxRange of cmdBxDel_Click in that order.
    layRangeFrame(framBxDetail, QStringLiteral("Enter Series : "), txtDelsr, txt1, txt2, cmdBxDel, cmdBxCancel);
    framBxDetail->setGeometry(twipsToPixels(4800), twipsToPixels(900), twipsToPixels(3090), twipsToPixels(2400));
}

void Frm203Packing::buildPrintFrame()
{
    framPrintBox = overlay("framPrintBox", "Print ", this);
    txtPrnSr = lineField("txtPrnSr", 1, framPrintBox);
    txtPrnSr->setText(QStringLiteral("A"));
    txtPrnSr->setMaximumWidth(40);
    txtprint1 = lineField("txtprint1", 0, framPrintBox);
    txtprint2 = lineField("txtprint2", 0, framPrintBox);
    // Only digits reach the From and To box numbers of the reprint.
    installKeyFilter(txtprint1, KeyFilterKind::Digits);
    installKeyFilter(txtprint2, KeyFilterKind::Digits);
    cmdPrintBox = button("cmdPrintBox", "Print", framPrintBox);
    cmdClosePrint = button("cmdClosePrint", "Close", framPrintBox);
    // The series field's label is hidden in the design: the field shows no
    // caption.
    layRangeFrame(framPrintBox, QString(), txtPrnSr, txtprint1, txtprint2, cmdPrintBox, cmdClosePrint);
    framPrintBox->setGeometry(twipsToPixels(1680), twipsToPixels(3270), twipsToPixels(3120), twipsToPixels(2280));
}

void Frm203Packing::connectFrames()
{
    // Wires the buttons of the three frames, the search criteria ticks, the result grid's clicks
    // and the cell editor's change and keys.
    connect(CmdSearch, &QPushButton::clicked, this, &Frm203Packing::CmdSearch_Click);
    connect(CmdDELETE, &QPushButton::clicked, this, &Frm203Packing::CmdDELETE_Click);
    connect(JeweledButton1, &QPushButton::clicked, this, &Frm203Packing::JeweledButton1_Click);
    connect(cmdFind, &QPushButton::clicked, this, &Frm203Packing::cmdFind_Click);
    connect(cmdSrchClose, &QPushButton::clicked, this, &Frm203Packing::cmdSrchClose_Click);
    connect(cmdBxDel, &QPushButton::clicked, this, &Frm203Packing::cmdBxDel_Click);
    connect(cmdBxCancel, &QPushButton::clicked, this, &Frm203Packing::cmdBxCancel_Click);
    connect(cmdPrintBox, &QPushButton::clicked, this, &Frm203Packing::cmdPrintBox_Click);
    connect(cmdClosePrint, &QPushButton::clicked, this, &Frm203Packing::cmdClosePrint_Click);
    // clicked fires on the clerk's clicks only, not on setChecked. That is why CmdSearch_Click
    // calls criterionClicked itself after ticking chkDt.
    connect(chkEtp, &QCheckBox::clicked, this, [this] { criterionClicked(chkEtp, atxtfentp); });
    connect(chkLot, &QCheckBox::clicked, this, [this] { criterionClicked(chkLot, atxtfLot); });
    connect(chkDt, &QCheckBox::clicked, this, [this] { criterionClicked(chkDt, framDate); });
    connect(chkBoxwise, &QCheckBox::clicked, this, [this] { criterionClicked(chkBoxwise, atxtfBoxno); });
    connect(gridResult, &QTableWidget::cellClicked, this, &Frm203Packing::gridResult_Click);
    // Mirrors each change in the editor into the cell under it, whose column is taken from Text4.
    // A change while the editor is hidden is ignored.
    connect(AtEdit, &Atext::Change, this, [this] {
        const int row = gridResult->currentRow();
        const int column = Text4->text().toInt();
        if (AtEdit->isVisible() && row >= 0) {
            if (QTableWidgetItem* item = gridResult->item(row, column)) {
                item->setText(AtEdit->Text());
            }
        }
    });
    connect(AtEdit, &Atext::KeyPress, this, &Frm203Packing::AtEdit_KeyPress);
    // Refused blank as the clerk moves on to another field; closing the
    // search or the screen, a button or another screen says nothing.
    leaves_->add(txtSrcSr, [this] { return searchSeriesGiven(); }, LeaveActions::AtSave::Runs,
                 LeaveActions::Blank::Checked);
}

// "  " is refused and emptied, while " A" passes because only the trimmed text must be non-empty.
bool Frm203Packing::searchSeriesGiven()
{
    if (!txtSrcSr->text().trimmed().isEmpty()) {
        return true;
    }
    showOutcome(Title, refuseEmptySeries());
    txtSrcSr->clear();
    return false;
}

void Frm203Packing::criterionClicked(QCheckBox* box, QWidget* field)
{
    // The tick and its field move together: a ticked criterion shows in bold and its field is
    // enabled.
    setBold(box, box->isChecked());
    field->setEnabled(box->isChecked());
}

void Frm203Packing::widen(bool searching)
{
    // Hosted in an MDI subwindow, the subwindow is resized. extra is its frame around this widget,
    // e.g. 700 - 690 = 10.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const int extra = frame->width() - width();
    if (searching) {
        // E.g. a 600-wide screen is remembered as 600 and grows to max(717, 600) + 10 = 727
        // pixels.
        normalWidth_ = width();
        frame->resize(std::max(SearchScreenWidth, normalWidth_) + extra, frame->height());
    } else if (normalWidth_ > 0) {
        frame->resize(normalWidth_ + extra, frame->height());
    }
    // Re-centres after the change in width.
    CenterForm(this);
}

void Frm203Packing::CmdSearch_Click()
{
    // Each list is handed a function that reads its rows from the company database: the lots and
    // entry types boxes carry.
    atxtfLot->setListRows([] { return boxLots(data::companyDb()); });
    atxtfentp->setListRows([] { return boxEntryTypes(data::companyDb()); });
    FramSrchBox->show();
    FramSrchBox->raise();
    // Hides the lot frame so it does not cover the search.
    framlotmst->hide();
    AtEdit->hide();
    // The grid and found_ are emptied together, so a grid row index always matches the same index
    // in found_.
    gridResult->clearContents();
    gridResult->setRowCount(1);
    found_.clear();
    // Every opening starts on today's date with the date criterion ticked and its fields enabled.
    Dtet1->setDate(QDate::currentDate());
    Dtet2->setDate(QDate::currentDate());
    chkDt->setChecked(true);
    criterionClicked(chkDt, framDate);
    widen(true);
    txtSrcSr->setFocus(Qt::OtherFocusReason);
}

void Frm203Packing::cmdSrchClose_Click()
{
    AtEdit->hide();
    FramSrchBox->hide();
    widen(false);
}

// Every criterion value is copied whether or not it is ticked. The by... flags tell searchBoxes
// which ones apply.
void Frm203Packing::cmdFind_Click()
{
    BoxSearch s;
    s.series = txtSrcSr->text();
    s.inStock = ChsTOCK->isChecked();
    s.byEntryType = chkEtp->isChecked();
    s.entryType = atxtfentp->Text();
    s.byLot = chkLot->isChecked();
    s.lot = atxtfLot->Text();
    s.byDate = chkDt->isChecked();
    s.from = Dtet1->date();
    s.to = Dtet2->date();
    s.byBoxNumber = chkBoxwise->isChecked();
    s.boxNumber = atxtfBoxno->Text();

    // Cleared before the search, so a refused or failed search leaves an empty grid and no stale
    // boxes in found_.
    AtEdit->hide();
    gridResult->clearContents();
    gridResult->setRowCount(1);
    found_.clear();
    // An empty result from act ends the method here without showing anything further.
    const auto found = act(Title, [&] { return searchBoxes(data::companyDb(), s); });
    if (!found) {
        return;
    }
    if (!found->outcome.ok()) {
        showOutcome(Title, found->outcome);
        // Moves the focus to the field the refusal is about, if it names the series or the box
        // number.
        if (found->field == SearchField::Series) {
            txtSrcSr->setFocus(Qt::OtherFocusReason);
        } else if (found->field == SearchField::BoxNumber) {
            atxtfBoxno->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    found_ = found->boxes;
    // One row for each box plus an empty last row; clicks on that row are ignored by
    // gridResult_Click.
    gridResult->setRowCount(found_.size() + 1);
    for (int r = 0; r < found_.size(); ++r) {
        showFoundBox(r, found_.at(r));
    }
    // Every value shows whole ("13/12/2026", a lot of ten characters): a
    // column widens to its longest value, never narrower than its heading.
    for (int c = 0; c < SearchColumns; ++c) {
        // The width before resizing to contents is at least the heading width set at build.
        const int heading = gridResult->columnWidth(c);
        gridResult->resizeColumnToContents(c);
        gridResult->setColumnWidth(c, std::max(heading, gridResult->columnWidth(c)));
    }
    gridResult->setCurrentCell(0, 0);
}

void Frm203Packing::showFoundBox(int row, const PackedBox& box)
{
    // A cell the list lacks shows empty. Items are made only where setRowCount left none and are
    // reused otherwise.
    const QStringList cells = searchCells(box);
    for (int c = 0; c < SearchColumns; ++c) {
        if (QTableWidgetItem* item = gridResult->item(row, c)) {
            item->setText(cells.value(c));
        } else {
            gridResult->setItem(row, c, new QTableWidgetItem(cells.value(c)));
        }
    }
}

void Frm203Packing::gridResult_Click(int row, int column)
{
    // The column is recorded even when no edit follows; the editor's handlers and correctCell read
    // it.
    Text4->setText(QString::number(column));
    AtEdit->hide();
    // Opens the editor only with Edit ticked, on a row holding a found box (not the empty last
    // row), and in a column isCorrectable allows for that box.
    if (!Chedit->isChecked() || row < 0 || row >= found_.size() || !isCorrectable(found_.at(row), column)) {
        return;
    }
    gridResult->setCurrentCell(row, column);
    const QModelIndex index = gridResult->model()->index(row, column);
    // Lays the editor exactly over the clicked cell's rectangle in the viewport.
    AtEdit->setGeometry(gridResult->visualRect(index));
    AtEdit->setText(gridResult->item(row, column) ? gridResult->item(row, column)->text() : QString());
    AtEdit->show();
    AtEdit->raise();
    AtEdit->setFocus(Qt::OtherFocusReason);
    // All text is selected, so typing replaces the value instead of adding to it.
    selectAllText(AtEdit);
}

void Frm203Packing::AtEdit_KeyPress(int& keyAscii)
{
    // In weight columns the keys pass through DecimalKeyFilter with the editor's current text.
    if (isWeightColumn(Text4->text().toInt())) {
        keyAscii = DecimalKeyFilter(keyAscii, AtEdit->Text(), 0);
    }
    if (keyAscii == keys::Enter) {
        // Enter is swallowed. correctCell is queued to run after the key press returns, so its
        // message box and the hiding of the editor happen outside the key handler.
        keyAscii = 0;
        QTimer::singleShot(0, this, &Frm203Packing::correctCell);
    }
}

void Frm203Packing::correctCell()
{
    const int row = gridResult->currentRow();
    const int column = Text4->text().toInt();
    // The editor may have been hidden, or the grid refilled, before the queued call runs; a row
    // outside found_ ends it too.
    if (!AtEdit->isVisible() || row < 0 || row >= found_.size()) {
        return;
    }
    // The default answer is No, so a stray Enter on the question changes nothing.
    if (MsgBox(QStringLiteral("R U Sure U Want To Change The Velue ...???"), Title, MsgIcon::Question,
               MsgButtons::YesNo, Answer::No) != Answer::Yes) {
        return;
    }
    // The box as found, the column and the typed text go to correctBox.
    const auto c = act(Title, [&] { return correctBox(data::companyDb(), found_.at(row), column, AtEdit->Text()); });
    if (!c) {
        return;
    }
    showOutcome(Title, c->outcome);
    // A refusal that asks for no reload keeps the editor open with the typed text, which the
    // Change handler already put in the cell.
    if (!c->outcome.ok() && !c->reload) {
        return; // a value refused: the editor stays open with it
    }
    AtEdit->hide();
    // A box given back replaces the row both in found_ and in the grid.
    if (c->box) {
        found_[row] = *c->box;
        showFoundBox(row, *c->box);
    } else {
        // With no box given back, the row keeps only its box number in column 0; every other cell
        // is emptied and found_ is left as it was.
        for (int col = 0; col < SearchColumns; ++col) {
            if (QTableWidgetItem* item = gridResult->item(row, col)) {
                item->setText(col == 0 ? found_.at(row).boxno : QString());
            }
        }
    }
}

void Frm203Packing::CmdDELETE_Click()
{
    // Opening the range delete needs the screen's edit right from the last activation.
    if (!editRight_) {
        MsgBox(QStringLiteral("Access Denied"), QStringLiteral("You Have No Right"), MsgIcon::Critical);
        return;
    }
    framBxDetail->show();
    framBxDetail->raise();
    txtDelsr->setFocus(Qt::OtherFocusReason);
}

void Frm203Packing::cmdBxCancel_Click()
{
    framBxDetail->hide();
}

void Frm203Packing::cmdBxDel_Click()
{
    // The series and the From and To box numbers, as typed.
    const BoxRange range{txtDelsr->text(), txt1->text(), txt2->text()};
    auto focusOn = [this](std::optional<RangeField> field) { focusRangeField(field, txtDelsr, txt1, txt2); };
    // The range is checked against the database and the user's rights before the question. The
    // clerk is never asked to confirm a range that would be refused.
    const auto checked =
        act(Title, [&] { return checkRangeDelete(data::companyDb(), range, globals().RightsArray); });
    if (!checked) {
        return;
    }
    if (!checked->outcome.ok()) {
        showOutcome(Title, checked->outcome);
        // Moves the focus to the field the check refused, if it names one.
        focusOn(checked->field);
        return;
    }
    if (MsgBox(QStringLiteral("Delete Boxes ? "), Title, MsgIcon::None, MsgButtons::YesNo) != Answer::Yes) {
        return;
    }
    // The delete works on the checked range, not on the raw text.
    const auto deleted =
        act(Title, [&] { return deleteBoxRange(data::companyDb(), *checked, globals().RightsArray); });
    if (!deleted) {
        return;
    }
    if (!deleted->outcome.ok()) {
        showOutcome(Title, deleted->outcome);
        focusOn(deleted->field);
        return;
    }
    MsgBox(QStringLiteral("Deleted "), Title);
    framBxDetail->hide();
    // After a delete, the same handler as the New button is run.
    CmdNewCredit_Click();
}

void Frm203Packing::JeweledButton1_Click()
{
    framPrintBox->show();
    framPrintBox->raise();
    // The focus opens on From, as the series field already starts at "A".
    txtprint1->setFocus(Qt::OtherFocusReason);
}

void Frm203Packing::cmdClosePrint_Click()
{
    framPrintBox->hide();
}

void Frm203Packing::cmdPrintBox_Click()
{
    const BoxRange range{txtPrnSr->text(), txtprint1->text(), txtprint2->text()};
    // Checks the typed range itself with no database call; a refusal focuses the field it names.
    const CheckedRange checked = checkBoxRange(range);
    if (!checked.outcome.ok()) {
        showOutcome(Title, checked.outcome);
        focusRangeField(checked.field, txtPrnSr, txtprint1, txtprint2);
        return;
    }
    // The frame is hidden before the reprint runs, whether or not the reprint succeeds.
    framPrintBox->hide();
    // The labels get the options the screen's print choices give at the moment of the click.
    act(Title, [&] { return boxLabelPrinter().reprint(data::companyDb(), range, labelOptions()); });
}

} // namespace mb::packing
