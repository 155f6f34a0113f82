/*
 * Runs the grade master window: a list of stored grades on the right, a grade box and an editable
 * kind combo on the left, and New, Save, Delete and Exit buttons. Clicking a list entry loads that
 * grade into loaded_ through showGrade, sets tag_ to "edit" and locks the grade box, so a save
 * then changes only the kind of the loaded row. New sets tag_ back to "new", so a save adds a
 * grade. Every database step goes through act under the empty Title. After a save, a delete or a
 * clash with another user's change, loadList rebuilds the list and the affected grade is shown
 * again.
 */
#include "masters/production/screens/Frm108GradeMaster.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "masters/production/Guards.h"
#include "masters/production/screens/MasterScreens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mb::production {

namespace {

// Messages of this screen carry the program's title (or, as the screen's
// own, an empty one: the same).
const QString Title;

// Shown both when the table holds no grades at all and when a grade clicked in the list no longer
// exists.
const QString GradeNotFound = QStringLiteral("Grade Not  Found ");

} // namespace

Frm108GradeMaster::Frm108GradeMaster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Frm108GradeMaster"));
    setWindowTitle(QStringLiteral("Grade Master"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, toQColor(0x00808080));
    setPalette(grey);

    AtGrade = new Atext(this);
    AtGrade->setObjectName(QStringLiteral("AtGrade"));
    AtGrade->setMaxLength(GradeWidth);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->addItems(gradeKinds());
    // Index -1 and an empty edit text leave the combo blank at start rather than showing the first
    // kind.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText({});
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));

    auto* fields = new QGridLayout;
    auto* gradeLabel = new QLabel(QStringLiteral("Grade  :"), this);
    auto* typeLabel = new QLabel(QStringLiteral("Type"), this);
    for (QLabel* l : {gradeLabel, typeLabel}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    }
    fields->addWidget(gradeLabel, 0, 0);
    fields->addWidget(AtGrade, 0, 1);
    fields->addWidget(typeLabel, 1, 0);
    fields->addWidget(Combo1, 1, 1);
    fields->setRowStretch(2, 1);

    CmdNew = commandButton("CmdNew", QStringLiteral("&N E W"), this);
    CmdSave = commandButton("CmdSave", QStringLiteral("&S A V E"), this);
    CmdDEL = commandButton("CmdDEL", QStringLiteral("&DELETE"), this);
    CmdExit = commandButton("CmdExit", QStringLiteral("E &X I T"), this);
    QHBoxLayout* buttons = buttonRow({CmdNew, CmdSave, CmdDEL, CmdExit});

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addWidget(List1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleStrip(QStringLiteral("Grade Master"), this));
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(440, 280);

    // Tab goes from the two entry boxes straight to Save, then through the other buttons, and
    // reaches the list last.
    production::setTabOrder({AtGrade, Combo1, CmdSave, CmdNew, CmdDEL, CmdExit, List1});

    connect(List1, &QListWidget::itemClicked, this, &Frm108GradeMaster::List1_Click);
    connect(CmdNew, &QPushButton::clicked, this, &Frm108GradeMaster::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &Frm108GradeMaster::CmdSave_Click);
    connect(CmdDEL, &QPushButton::clicked, this, &Frm108GradeMaster::CmdDEL_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm108GradeMaster::CmdExit_Click);
    keepEnterOff({CmdNew, CmdDEL, CmdExit}, CmdSave);

    SetupForm(this);
    EnterToTab::install(this);
    // The list is filled before the window is shown, so an empty table reports GradeNotFound as
    // the window opens.
    loadList();
    AtGrade->setFocus();
    // A window of its own: in the main window's free area, not over its
    // menu bar.
    placeInMainAreaWhenShown(this, QSize(12000, 8000));
}

void Frm108GradeMaster::showEvent(QShowEvent* event)
{
    // The base handler runs first, so the window is already visible when it is activated.
    QWidget::showEvent(event);
    // A window of its own takes the keyboard when it comes up, as a new
    // window does.
    activateWindow();
}

void Frm108GradeMaster::loadList()
{
    // The list is cleared before anything is checked, so when act yields no list it stays empty
    // rather than keeping rows that may be gone.
    const auto grades = act(Title, [] { return gradeList(data::companyDb()); });
    List1->clear();
    if (!grades) {
        return;
    }
    // A query that succeeded but found no rows is told with GradeNotFound, and the list stays
    // empty.
    if (grades->isEmpty()) {
        MsgBox(GradeNotFound, Title, MsgIcon::Critical);
        return;
    }
    List1->addItems(*grades);
}

bool Frm108GradeMaster::showGrade(const QString& stored)
{
    // There are two kinds of empty here. If act yields nothing, loaded_ is left as it was. If act
    // yields an empty value, there is no such grade, and loaded_ is cleared to match.
    const auto found = act(Title, [&] { return loadStoredGrade(data::companyDb(), stored); });
    if (!found) {
        return false;
    }
    loaded_ = *found;
    if (!loaded_) {
        return false;
    }
    // The boxes take the stored spelling, not the clicked text, so a later save or delete uses the
    // key as it is stored.
    AtGrade->setText(loaded_->grade.detail);
    Combo1->setEditText(loaded_->grade.kind);
    return true;
}

void Frm108GradeMaster::List1_Click()
{
    if (!List1->currentItem()) {
        return;
    }
    if (!showGrade(List1->currentItem()->text())) {
        // Deleted by another user since the list was built.
        MsgBox(GradeNotFound, Title, MsgIcon::Critical);
        loadList();
        return;
    }
    // Edit mode is set only after a successful load. The grade box is locked because an edit save
    // changes only the kind.
    tag_ = QStringLiteral("edit");
    AtGrade->setEnabled(false);
}

void Frm108GradeMaster::CmdNew_Click()
{
    // Only the kind is cleared. The grade box keeps its text and loaded_ is not reset, so tag_
    // alone decides that the next save adds.
    tag_ = QStringLiteral("new");
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText({});
    AtGrade->setEnabled(true);
}

void Frm108GradeMaster::CmdSave_Click()
{
    // The combo's current text counts whether the kind was picked from the list or typed.
    const Grade grade{AtGrade->Text(), Combo1->currentText()};
    // A refusal about the grade focuses AtGrade; a refusal about any other field focuses Combo1.
    const auto fieldBox = [this](GradeField f) -> QWidget* {
        return f == GradeField::Grade ? static_cast<QWidget*>(AtGrade) : Combo1;
    };
    // When the check refuses, its message is shown and its box focused, and nothing is written.
    if (showRefusal(Title, checkGrade(grade), fieldBox)) {
        return;
    }
    const QSqlDatabase db = data::companyDb();
    // The change path needs both the "edit" tag and a loaded row; failing either, the save falls
    // through to adding.
    if (tag_ == QLatin1String("edit") && loaded_) {
        const Outcome o =
            act(Title, [&] { return changeGradeKind(db, *loaded_, grade.kind, globals().RightsArray); });
        // The grade changed is the row loaded, shown again by its key as
        // stored.
        const QString stored = loaded_->grade.detail;
        // On success, and also when another user changed the row first, the list is rebuilt and
        // the stored row shown again; only success reports Record Saved. Any other outcome leaves
        // the screen as it is.
        if (o.ok()) {
            loadList();
            showGrade(stored);
            MsgBox(QStringLiteral("Record Saved"), Title);
        } else if (o.kind == Outcome::Kind::ChangedByOther) {
            loadList();
            showGrade(stored);
        }
        return;
    }
    // On success only the list is rebuilt; the boxes keep what was typed, and tag_ stays "new".
    const Outcome o = act(Title, [&] { return addGrade(db, grade, globals().RightsArray, GradeModule); });
    if (o.ok()) {
        loadList();
        MsgBox(QStringLiteral("Record Updated"), Title);
    }
}

void Frm108GradeMaster::CmdDEL_Click()
{
    // Delete works on the text in the grade box, not on the list selection; a blank box only
    // returns the focus to it.
    const QString grade = AtGrade->Text();
    if (grade.trimmed().isEmpty()) {
        AtGrade->setFocus();
        return;
    }
    const QSqlDatabase db = data::companyDb();
    // The delete check runs before the question, so a grade that cannot be deleted is refused
    // without asking.
    if (!act(Title, [&] { return checkGradeDelete(db, grade, globals().RightsArray); }).ok()) {
        return;
    }
    // The question defaults to No, so Enter alone does not delete.
    if (MsgBox(QStringLiteral("R U Sure Want To Delete This Grade "), Title, MsgIcon::Question, MsgButtons::YesNo,
               Answer::No) != Answer::Yes) {
        return;
    }
    // Only the loaded row's snapshot travels with the delete; with no loaded row, deleteGrade gets
    // an empty snapshot.
    std::optional<data::RowSnapshot> loaded;
    if (loaded_) {
        loaded = loaded_->snapshot;
    }
    const Outcome o = act(Title, [&] { return deleteGrade(db, grade, loaded, globals().RightsArray); });
    // The loaded row is dropped and the list rebuilt, but the boxes keep their text.
    if (o.ok()) {
        loaded_.reset();
        loadList();
        MsgBox(QStringLiteral("Grede Deleted... !"), Title, MsgIcon::Information);
    } else if (o.kind == Outcome::Kind::ChangedByOther) {
        loadList();
        showGrade(grade);
    }
}

void Frm108GradeMaster::CmdExit_Click()
{
    close();
}

} // namespace mb::production
