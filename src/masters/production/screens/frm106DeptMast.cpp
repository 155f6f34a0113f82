/*
 * Runs the department master: six entry boxes with New, Save, Search, Delete, Print and Exit
 * buttons, plus a search frame laid over the boxes that holds a grid of all departments. The first
 * show calls CmdNew_Click, which clears the boxes, proposes the next number and sets CmdSave's
 * "Tag" property to "AddNew". Picking a grid row loads that department into loaded_, sets the tag
 * to "Edit" and enables Delete. A save counts as an edit only when the tag is "Edit" and a row is
 * loaded. A successful save or delete starts over as new, and when another user changed the row
 * first, reloadPicked shows it again.
 */
#include "masters/production/screens/frm106DeptMast.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "common/screens/STxt.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "masters/production/DepartmentList.h"
#include "masters/production/screens/MasterScreens.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/screens/ShowReport.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mb::production {

namespace {

// Messages of this screen carry the program's title unless they name one.
const QString Title;

// The search grid's headings, padded with blanks to the widths of their
// columns.
const QStringList Headings = {QStringLiteral("Sr."), QStringLiteral("DeptCd. "),
                              QStringLiteral(" Dept.                            "),
                              QStringLiteral(" Head                                   ")};

// True only for a key press of Return or the keypad's Enter; any other event, including key
// releases, gives false.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frm106DeptMast::frm106DeptMast(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm106DeptMast"));
    setWindowTitle(QStringLiteral("Department Master"));
    setProperty("FixedBorder", true);

    struct Box {
        STxt** box;
        const char* name;
        const char* label;
        int mode;
        int maxLength;
    };
    const Box boxes[] = {
        {&txtdept_code, "txtdept_code", "Dept Code    :", STxt::Digits, 0},
        {&txtdept_name, "txtdept_name", "Dept Name   :", STxt::Upper, DepartmentNameWidth},
        {&txtdept_head, "txtdept_head", "Dept Head   :", STxt::Proper, DepartmentHeadWidth},
        {&txtlocation, "txtlocation", "Location       :", STxt::Free, DepartmentLocationWidth},
        {&txtphone, "txtphone", "Phone No.    :", STxt::Digits, DepartmentPhoneWidth},
        {&txtemail, "txtemail", "Email            :", STxt::Free, DepartmentEmailWidth},
    };
    auto* fields = new QGridLayout;
    int row = 0;
    for (const Box& b : boxes) {
        auto* box = new STxt(this);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setMasked(b.mode);
        box->setMaxLength(b.maxLength);
        // The filter sits on the inner text box, and eventFilter reaches the STxt as its parent.
        box->textBox()->installEventFilter(this);
        *b.box = box;
        fields->addWidget(new QLabel(QString::fromLatin1(b.label), this), row, 0);
        fields->addWidget(box, row, 1);
        ++row;
    }
    // The code is proposed by CmdNew_Click and locked, so it is never typed here.
    txtdept_code->setLocked(true);
    txtdept_code->setAlignment(2);
    txtdept_code->setMaximumWidth(90);
    txtdept_name->setMaximumWidth(170);
    txtphone->setMaximumWidth(120);
    fields->setColumnStretch(1, 1);
    fields->setColumnMinimumWidth(1, 330);

    CmdNew = commandButton("CmdNew", QStringLiteral("&N E W"), this);
    CmdSave = commandButton("CmdSave", QStringLiteral("&S A V E"), this);
    CmdSearch = commandButton("CmdSearch", QStringLiteral("SEA&RCH"), this);
    CmdDELETE = commandButton("CmdDELETE", QStringLiteral("&DELETE"), this);
    CmdPrint = commandButton("CmdPrint", QStringLiteral("&PRINT"), this);
    CmdExit = commandButton("CmdExit", QStringLiteral("E &X I T"), this);
    QHBoxLayout* buttons = buttonRow({CmdNew, CmdSave, CmdSearch, CmdDELETE, CmdPrint, CmdExit});
    // Save and Delete start disabled. The first show's CmdNew_Click enables Save, and only a pick
    // from the search grid enables Delete.
    CmdSave->setEnabled(false);
    CmdDELETE->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleStrip(QStringLiteral("Department Master..."), this));
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The search frame lies over the entry boxes while it is shown.
    FraSearch = new QFrame(this);
    FraSearch->setObjectName(QStringLiteral("FraSearch"));
    FraSearch->setFrameShape(QFrame::Panel);
    FraSearch->setFrameShadow(QFrame::Raised);
    FraSearch->setAutoFillBackground(true);
    lbltot = new QLabel(QStringLiteral("Total :"), FraSearch);
    lbltot->setObjectName(QStringLiteral("lbltot"));
    JeweledButton1 = commandButton("JeweledButton1", QStringLiteral("&Back<<"), FraSearch);
    JeweledButton1->setToolTip(QStringLiteral("Close"));
    MSF1 = headedGrid("MSF1", Headings, FraSearch);
    MSF1->setToolTip(QStringLiteral("Click On Any Record To Open It In Edit Mode"));
    // The filter on the grid itself turns Space, Return and Enter into a pick.
    MSF1->installEventFilter(this);
    auto* searchTop = new QHBoxLayout;
    searchTop->addWidget(titleStrip(QStringLiteral("Search..."), FraSearch), 1);
    searchTop->addWidget(lbltot);
    searchTop->addWidget(JeweledButton1);
    auto* inSearch = new QVBoxLayout(FraSearch);
    inSearch->addLayout(searchTop);
    inSearch->addWidget(MSF1, 1);
    // The frame stays hidden until CmdSearch_Click lays it over the boxes.
    FraSearch->hide();

    resize(470, 330);

    production::setTabOrder({txtdept_code, txtdept_name, txtdept_head, txtlocation, txtphone, txtemail, CmdSave,
                             CmdNew, CmdSearch, CmdDELETE, CmdPrint, CmdExit});

    connect(CmdNew, &QPushButton::clicked, this, &frm106DeptMast::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frm106DeptMast::CmdSave_Click);
    connect(CmdSearch, &QPushButton::clicked, this, &frm106DeptMast::CmdSearch_Click);
    connect(CmdDELETE, &QPushButton::clicked, this, &frm106DeptMast::CmdDELETE_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frm106DeptMast::CmdPrint_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frm106DeptMast::CmdExit_Click);
    keepEnterOff({CmdNew, CmdDELETE, CmdExit}, CmdSave);
    connect(JeweledButton1, &QPushButton::clicked, this, &frm106DeptMast::JeweledButton1_Click);
    connect(MSF1, &QTableWidget::cellClicked, this, [this](int, int) { MSF1_Pick(); });

    SetupForm(this);
    EnterToTab::install(this);
    centreWhenShown(this);
}

void frm106DeptMast::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // started_ makes this run on the first show only; later show events leave the boxes as they
    // are.
    if (!started_) {
        started_ = true;
        CmdNew_Click();
    }
}

bool frm106DeptMast::eventFilter(QObject* watched, QEvent* event)
{
    // For the grid, only the pick keys are consumed; every other event passes on.
    if (watched == MSF1) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                MSF1_Pick();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    // Each box shows its text in bold while it has the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* box = qobject_cast<STxt*>(watched->parent())) {
            box->setFontBold(event->type() == QEvent::FocusIn);
        }
    }
    // Enter in the name box moves on only past the name test.
    if (watched == txtdept_name->textBox() && isEnter(event) && !txtdept_name->Text().isEmpty() && !namePasses()) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString frm106DeptMast::saveMode() const
{
    // The save mode lives in CmdSave's "Tag" property: "AddNew" or "Edit", and empty before the
    // first New.
    return CmdSave->property("Tag").toString();
}

QWidget* frm106DeptMast::fieldBox(DepartmentField field) const
{
    switch (field) {
    case DepartmentField::Code: return txtdept_code;
    case DepartmentField::Name: return txtdept_name;
    case DepartmentField::Head: return txtdept_head;
    case DepartmentField::Location: return txtlocation;
    case DepartmentField::Phone: return txtphone;
    case DepartmentField::Email: return txtemail;
    }
    // A field outside the listed ones lands on the name box.
    return txtdept_name;
}

bool frm106DeptMast::namePasses()
{
    // The check gets the loaded department's number in edit mode and 0 otherwise.
    const qint32 number = loaded_ && saveMode() == QLatin1String("Edit") ? loaded_->department.number : 0;
    const QString name = txtdept_name->Text();
    const auto check = act(Title, [&] { return checkDepartmentName(data::companyDb(), name, number); });
    if (!check) {
        return false;
    }
    if (showRefusal(Title, *check, [this](DepartmentField f) { return fieldBox(f); })) {
        selectAllText(txtdept_name);
        return false;
    }
    return true;
}

Department frm106DeptMast::department() const
{
    // toInt gives 0 for an empty or non-numeric code, so "" and "abc" both become number 0.
    return {txtdept_code->Text().toInt(), txtdept_name->Text(), txtdept_head->Text(),
            txtlocation->Text(),          txtphone->Text(),     txtemail->Text()};
}

void frm106DeptMast::showDepartment(const LoadedDepartment& d)
{
    // This is the only place loaded_ is set; CmdNew_Click is the only place it is cleared.
    loaded_ = d;
    txtdept_code->setText(QString::number(d.department.number));
    txtdept_name->setText(d.department.name);
    txtdept_head->setText(d.department.head);
    txtlocation->setText(d.department.location);
    txtphone->setText(d.department.phone);
    txtemail->setText(d.department.email);
}

void frm106DeptMast::CmdNew_Click()
{
    ClearTextControls(this);
    // If the proposal fails, the code box stays empty after the clear.
    if (const auto number = act(Title, [] { return proposedDepartmentNumber(data::companyDb()); })) {
        txtdept_code->setText(QString::number(*number));
    }
    loaded_.reset();
    txtdept_code->setFocus();
    CmdSave->setEnabled(true);
    CmdDELETE->setEnabled(false);
    // Delete is disabled again, so a new entry can be deleted only after it is picked from a
    // search.
    CmdSave->setProperty("Tag", QStringLiteral("AddNew"));
}

void frm106DeptMast::CmdSave_Click()
{
    const bool edit = saveMode() == QLatin1String("Edit") && loaded_;
    const Department d = department();
    const QSqlDatabase db = data::companyDb();
    const qint32 number = edit ? loaded_->department.number : 0;
    // The raw code text goes to the check alongside the parsed department, with the loaded number
    // in edit mode and 0 otherwise.
    const auto check = act(Title, [&] { return checkDepartment(db, txtdept_code->Text(), d, number); });
    if (!check) {
        return;
    }
    if (showRefusal(Title, *check, [this](DepartmentField f) { return fieldBox(f); })) {
        // A refused name also has its text selected, as Enter in the name box does.
        if ((*check)->field == DepartmentField::Name) {
            selectAllText(txtdept_name);
        }
        return;
    }
    if (MsgBox(QStringLiteral("Save...?"), QStringLiteral("Confirmation"), MsgIcon::Question, MsgButtons::OkCancel) !=
        Answer::Ok) {
        return;
    }
    const int user = globals().LoginUserId;
    // Only the outcome of addDepartment is used. Each call receives the signed-in user's id.
    const Outcome o = edit ? act(Title, [&] { return updateDepartment(db, *loaded_, d, user); })
                           : act(Title, [&] { return addDepartment(db, d, user).outcome; });
    // A successful save starts a fresh entry with the next proposed number.
    if (o.ok()) {
        CmdNew_Click();
    } else if (o.kind == Outcome::Kind::ChangedByOther && edit) {
        reloadPicked();
    }
}

void frm106DeptMast::reloadPicked()
{
    // The caller must have a loaded row: CmdSave_Click reaches here only in edit mode, and
    // CmdDELETE_Click returns early without one.
    const qint32 picked = loaded_->department.number;
    const auto fresh = act(Title, [&] { return loadDepartment(data::companyDb(), picked); });
    if (fresh && *fresh) {
        showDepartment(**fresh);
    } else if (fresh) {
        CmdNew_Click(); // deleted meanwhile
    }
}

void frm106DeptMast::CmdDELETE_Click()
{
    // Without a loaded row there is nothing to delete, even if the button is somehow enabled.
    if (!loaded_) {
        return;
    }
    if (MsgBox(QStringLiteral("Delete...?"), Title, MsgIcon::Question, MsgButtons::OkCancel) != Answer::Ok) {
        return;
    }
    const QSqlDatabase db = data::companyDb();
    // The delete is given the loaded row as it was read, not the boxes' current text.
    const Outcome o = act(Title, [&] { return deleteDepartment(db, *loaded_); });
    if (o.ok()) {
        CmdNew_Click();
    } else if (o.kind == Outcome::Kind::ChangedByOther) {
        reloadPicked();
    }
}

void frm106DeptMast::CmdSearch_Click()
{
    const auto rows = act(Title, [] { return departments(data::companyDb()); });
    if (!rows) {
        return;
    }
    // found_ keeps the rows in grid order, so grid row r is picked as found_[r].
    found_ = *rows;
    // With no departments the grid and the total label keep their previous contents, but a pick
    // then starts a new entry because found_ is empty.
    if (!found_.isEmpty()) {
        lbltot->setText(QStringLiteral("Total : %1").arg(found_.size()));
        MSF1->clearContents();
        MSF1->setRowCount(int(found_.size()));
        for (int r = 0; r < found_.size(); ++r) {
            const Department& d = found_.at(r);
            const QStringList cells = {QString::number(r + 1), QString::number(d.number), d.name, d.head};
            for (int c = 0; c < cells.size(); ++c) {
                MSF1->setItem(r, c, new QTableWidgetItem(cells.at(c)));
            }
        }
    }
    // Over the entry boxes, the buttons left in view.
    FraSearch->setGeometry(0, 0, width(), CmdNew->y() - 4);
    FraSearch->show();
    FraSearch->raise();
    // The first row is selected with its code cell current, so Enter at once picks it.
    MSF1->setCurrentCell(0, 1);
    MSF1->setFocus();
}

void frm106DeptMast::MSF1_Pick()
{
    const int row = MSF1->currentRow();
    // The frame closes before the row is checked; a current row outside found_ starts a new entry
    // instead.
    FraSearch->hide();
    if (found_.isEmpty() || row < 0 || row >= found_.size()) {
        CmdNew_Click();
        return;
    }
    // The department is loaded afresh by its number rather than from the search copy.
    const qint32 number = found_.at(row).number;
    const auto picked = act(Title, [&] { return loadDepartment(data::companyDb(), number); });
    if (!picked || !*picked) {
        // Deleted by another user since the search.
        CmdNew_Click();
        return;
    }
    showDepartment(**picked);
    CmdSave->setProperty("Tag", QStringLiteral("Edit"));
    CmdDELETE->setEnabled(true);
    txtdept_code->setFocus();
}

void frm106DeptMast::JeweledButton1_Click()
{
    FraSearch->hide();
}

void frm106DeptMast::CmdPrint_Click()
{
    // The list is chosen by the company name held in globals.
    const DepartmentListSelection selection{globals().CompanyName};
    // A list that cannot be written is told under the title the screen
    // has always given that failure.
    const auto path =
        act(QStringLiteral("Record Not FOUND"), [&] { return saveDepartmentList(data::companyDb(), selection); });
    if (!path) {
        return;
    }
    // The viewer is given the saved list through the global ReportFile path.
    globals().ReportFile = *path;
    viewer::ShowReport(0);
}

void frm106DeptMast::CmdExit_Click()
{
    signin::closeScreen(this);
}

} // namespace mb::production
