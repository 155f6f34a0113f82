/*
 * Lets the user change the grades of one challan's lines or delete that challan. Find loads the
 * lines for a challan number and series into found_ and lists them in MSF, row r matching
 * found_[r], with one empty row after them. Picking a row (click or Enter) shows its old grade and
 * moves focus to txtNewGrade, whose text is copied into that row's New Grade cell as it is typed.
 * Update sends every row with a non-blank new grade to changeGrades and then runs Find again. The
 * two delete buttons share remove, which acts on the first line from the last Find.
 */
#include "challan/entry/screens/frmgradchg.h"

#include "challan/entry/ChallanLists.h"
#include "challan/entry/screens/GridCells.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "masters/production/Grades.h"
#include "signin/screens/AdminScreens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::challan {

namespace {

// Caption shared by this screen's message boxes and passed to act.
const QString Title;

} // namespace

frmgradchg::frmgradchg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmgradchg"));
    setWindowTitle(QStringLiteral("Grade Change"));
    setProperty("FixedBorder", true);

    atxtChano = new Atext(this);
    atxtChano->setObjectName(QStringLiteral("atxtChano"));
    atxtChano->textBox()->setFocusPolicy(Qt::StrongFocus);
    atxtSeries = new Atext(this);
    atxtSeries->setObjectName(QStringLiteral("atxtSeries"));
    atxtSeries->textBox()->setFocusPolicy(Qt::StrongFocus);
    // Series codes are at most three characters.
    atxtSeries->setMaxLength(3);
    cmdFind = new QPushButton(QStringLiteral("&FIND"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    // Seven columns; the untitled last one holds each row's challan line number, as filled in by
    // cmdFind_Click.
    MSF = new QTableWidget(0, 7, this);
    MSF->setObjectName(QStringLiteral("MSF"));
    MSF->setHorizontalHeaderLabels({QStringLiteral("SrNo"), QStringLiteral("ChaNo"), QStringLiteral("Series"),
                                    QStringLiteral("Merge"), QStringLiteral("Old Grade"), QStringLiteral("New Grade"),
                                    QString()});
    MSF->verticalHeader()->hide();
    // Cells never take edits directly: a New Grade cell is written only by the txtNewGrade handler
    // below.
    MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSF->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSF->setSelectionMode(QAbstractItemView::SingleSelection);
    tabLeavesGrid(MSF);
    // Widths in the same order as the header labels above.
    const int widths[] = {44, 70, 50, 120, 110, 100, 30};
    for (int c = 0; c < 7; ++c) {
        MSF->setColumnWidth(c, widths[c]);
    }
    txtOldGrade = new QLineEdit(this);
    txtOldGrade->setObjectName(QStringLiteral("txtOldGrade"));
    txtOldGrade->setReadOnly(true);
    txtOldGrade->setFocusPolicy(Qt::NoFocus);
    txtNewGrade = new QLineEdit(this);
    txtNewGrade->setObjectName(QStringLiteral("txtNewGrade"));
    // New grades are cut to the grade field's width and typed in upper case, matching the stored
    // form.
    setTypingLimit(txtNewGrade, production::GradeWidth);
    installKeyFilter(txtNewGrade, KeyFilterKind::UpperCase);
    cmdUpdate = new QPushButton(QStringLiteral("&UPDATE"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdExit = new QPushButton(QStringLiteral("E&XIT"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    CmdDelete = new QPushButton(QStringLiteral("Delete Challan  With  Production  "), this);
    CmdDelete->setObjectName(QStringLiteral("CmdDelete"));
    // Stays hidden until Check1 is ticked (see the toggled connection below).
    CmdDelete->hide();
    Check1 = new QCheckBox(QStringLiteral("Delete "), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    JeweledButton1 = new QPushButton(QStringLiteral("Delete challan && Invoce not delete poduction"), this);
    JeweledButton1->setObjectName(QStringLiteral("JeweledButton1"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Challan No :"), this));
    top->addWidget(atxtChano);
    top->addWidget(new QLabel(QStringLiteral("Series :"), this));
    top->addWidget(atxtSeries);
    top->addWidget(cmdFind);
    layout->addLayout(top);
    layout->addWidget(MSF, 1);
    auto* grades = new QHBoxLayout;
    grades->addWidget(new QLabel(QStringLiteral("Old Grade"), this));
    grades->addWidget(txtOldGrade);
    grades->addWidget(new QLabel(QStringLiteral("New Grade"), this));
    grades->addWidget(txtNewGrade);
    grades->addWidget(cmdUpdate);
    grades->addWidget(cmdExit);
    layout->addLayout(grades);
    auto* removal = new QHBoxLayout;
    removal->addWidget(Check1);
    removal->addWidget(CmdDelete);
    removal->addStretch(1);
    layout->addLayout(removal);
    layout->addWidget(JeweledButton1);
    resize(570, 393);

    setTabOrderOf({atxtChano, atxtSeries, cmdFind, MSF, txtNewGrade, cmdUpdate});

    atxtChano->setListRows([] { return savedChallanNumbers(data::companyDb()); });
    atxtSeries->setListRows([] { return savedChallanSeries(data::companyDb()); });
    // The challan number accepts only what DigitKeyFilter lets through.
    connect(atxtChano, &Atext::KeyPress, this, [](int& key) { key = DigitKeyFilter(key); });
    // Series keys are turned to upper case; caseTag_ carries the conversion state between key
    // presses.
    connect(atxtSeries, &Atext::KeyPress, this,
            [this](int& key) { ConvertKeyCase(atxtSeries->Text(), key, UpperCase, caseTag_); });
    connect(cmdFind, &QPushButton::clicked, this, &frmgradchg::cmdFind_Click);
    connect(MSF, &QTableWidget::cellClicked, this, [this](int row, int) { MSF_Click(row); });
    // The filter makes Enter on the grid pick the current row, like a click.
    MSF->installEventFilter(this);
    // Copies the typed grade into the current row's New Grade cell. It writes nothing when no row
    // is current (-1) or when the trailing empty row (index found_.size()) is current.
    connect(txtNewGrade, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int row = MSF->currentRow();
        if (row >= 0 && row < found_.size()) {
            MSF->setItem(row, NewGradeCol, new QTableWidgetItem(text));
        }
    });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmgradchg::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });
    // Ticking Check1 shows CmdDelete, and unticking hides it again.
    connect(Check1, &QCheckBox::toggled, CmdDelete, &QWidget::setVisible);
    connect(CmdDelete, &QPushButton::clicked, this, &frmgradchg::CmdDelete_Click);
    connect(JeweledButton1, &QPushButton::clicked, this, &frmgradchg::JeweledButton1_Click);
    // Update writes the grades typed and is pressed on purpose: Enter stops
    // short of the removals and Exit rather than go to it.
    keepEnterOff({cmdExit, CmdDelete, JeweledButton1}, nullptr);
    SetupForm(this);
    EnterToTab::install(this);
}

void frmgradchg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // placed_ makes centring and the first focus happen once only, not on every show. The
    // zero-delay timer runs them after the show has been processed.
    if (!placed_) {
        placed_ = true;
        QTimer::singleShot(0, this, [this] {
            CenterForm(this);
            atxtChano->textBox()->setFocus(Qt::OtherFocusReason);
        });
    }
}

bool frmgradchg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSF && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MSF_Click(MSF->currentRow());
            // Returning true consumes the Enter key, so nothing else acts on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmgradchg::cmdFind_Click()
{
    // Clearing first means a failed or empty search leaves nothing listed that Update or remove
    // could act on.
    MSF->setRowCount(0);
    found_.clear();
    if (atxtChano->Text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Enter Challan No "), Title);
        atxtChano->textBox()->setFocus();
        return;
    }
    const int number = atxtChano->Text().toInt();
    const auto lines = act(Title, [&] { return challanLines(data::companyDb(), number, atxtSeries->Text()); });
    // When act yields no value the search just stops, with the grid already empty.
    if (!lines) {
        return;
    }
    if (lines->isEmpty()) {
        MsgBox(QStringLiteral("Records Not Found"), Title);
        atxtChano->textBox()->setFocus();
        return;
    }
    found_ = *lines;
    // One row more than there are lines. For example, 3 lines give 4 rows: rows 0 to 2 hold data
    // and row 3 stays blank.
    MSF->setRowCount(static_cast<int>(found_.size()) + 1);
    for (int r = 0; r < found_.size(); ++r) {
        const GradeLine& l = found_.at(r);
        // The serial number is 1-based. The lot goes under the Merge header, and New Grade starts
        // empty.
        const QStringList cells{QString::number(r + 1), QString::number(l.number), l.series, l.lot, l.grade,
                                QString(), QString::number(l.line)};
        for (int c = 0; c < cells.size(); ++c) {
            MSF->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    // Parking on the blank row leaves no line picked, so typing a grade does nothing until a row
    // is chosen.
    MSF->setCurrentCell(static_cast<int>(found_.size()), 0);
}

void frmgradchg::MSF_Click(int row)
{
    // Ignores -1 and the trailing blank row, so row always indexes found_.
    if (row < 0 || row >= found_.size()) {
        return;
    }
    // The row must be current before txtNewGrade is cleared. The clear fires textChanged, which
    // writes to the current row.
    MSF->setCurrentCell(row, 0);
    txtOldGrade->setText(cellText(MSF, row, OldGradeCol));
    const QString typed = cellText(MSF, row, NewGradeCol);
    // The box is cleared only when the row has no new grade yet. Otherwise it keeps whatever text
    // it already holds.
    if (typed.isEmpty()) {
        txtNewGrade->clear();
    }
    txtNewGrade->setFocus();
}

void frmgradchg::cmdUpdate_Click()
{
    QVector<GradeChange> changes;
    // Row r pairs with found_[r]. Rows whose new grade is blank or whitespace are left out, so
    // changes can be empty.
    for (int r = 0; r < found_.size(); ++r) {
        const QString grade = cellText(MSF, r, NewGradeCol).trimmed();
        if (!grade.isEmpty()) {
            changes.append({found_.at(r), grade});
        }
    }
    ChangedRows changed;
    const Outcome o =
        act(Title, [&] { return changeGrades(data::companyDb(), changes, globals().RightsArray, &changed); });
    if (!o) {
        if (o.kind == Outcome::Kind::ChangedByOther) {
            // After a failure on txtNewGrade, focus returns to that box so the grade can be
            // corrected.
            cmdFind_Click(); // the challan as it now stands
        } else if (o.field == QLatin1String("txtNewGrade")) {
            txtNewGrade->setFocus();
        }
        return;
    }
    MsgBox(QStringLiteral("Finish.. OK\n%1 lines and %2 boxes changed.").arg(changed.lines).arg(changed.boxes), Title);
    // Searching again shows the new grades as old grades and empties the New Grade column.
    cmdFind_Click();
}

void frmgradchg::remove(bool withBoxes)
{
    // The challan is the one the last Find listed, whatever the boxes
    // hold now.
    if (found_.isEmpty()) {
        MsgBox(QStringLiteral("Find the challan first."), Title);
        atxtChano->textBox()->setFocus();
        return;
    }
    // The first listed line supplies the challan number and series that identify the challan to
    // delete.
    const GradeLine first = found_.constFirst();
    const QString question =
        withBoxes ? QStringLiteral("R U Sure You Want To Delete Or Remove All Carton In Challan ")
                  : QStringLiteral("Delete challan %1 of series %2 and free its boxes ?").arg(first.number).arg(first.series);
    // No is the default answer. Any answer other than Yes shows "Try Again" and changes nothing.
    if (MsgBox(question, Title, MsgIcon::Question, MsgButtons::YesNo, Answer::No) != Answer::Yes) {
        MsgBox(QStringLiteral("Try Again"), QStringLiteral(" "), MsgIcon::Critical);
        return;
    }
    ChangedRows changed;
    const Outcome o = act(Title, [&] {
        return removeChallan(data::companyDb(), first, withBoxes, globals().RightsArray, &changed);
    });
    if (!o) {
        if (o.kind == Outcome::Kind::ChangedByOther) {
            cmdFind_Click(); // the challan as it now stands
        }
        return;
    }
    if (withBoxes) {
        MsgBox(QStringLiteral("Challan & production Deleted \n%1 boxes deleted.").arg(changed.boxes), Title);
        // With its boxes gone, the challan is finished with, so the screen closes.
        signin::closeScreen(this);
        return;
    }
    MsgBox(QStringLiteral("Record Deleted \n%1 boxes freed.").arg(changed.boxes), Title);
    found_.clear(); // the challan is gone: nothing left to remove twice
    MSF->setRowCount(0);
}

void frmgradchg::CmdDelete_Click()
{
    // Deletes the challan together with its boxes.
    remove(true);
}

void frmgradchg::JeweledButton1_Click()
{
    // Deletes the challan but keeps its boxes, which are freed.
    remove(false);
}

} // namespace mb::challan
