/*
 * The group master screen, which works in one of two modes: loaded_ empty is new mode, and loaded_
 * holding a group is edit mode. Typing in txtgName narrows List1 through refreshList. A click on
 * the list loads that group into loaded_ and swaps TxtEdit in for txtgName. Save and Delete pass
 * loaded_ or the typed entry to the group service; a refusal reloads the clicked group through
 * List1_Click and moves focus to the refused field. A success returns to new mode through
 * CmdNew_Click.
 */
#include "masters/accounts/screens/Frm101GroupMaster.h"

#include "common/screens/Action.h"
#include "common/screens/Arrivals.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "masters/accounts/screens/MasterScreens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mb::accounts {

namespace {

// Entries: the name in capitals, 56 blanks and the code with its sign blank.
constexpr int ListBlanks = 56;

QSqlDatabase db()
{
    return data::companyDb();
}

} // namespace

Frm101GroupMaster::Frm101GroupMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm101GroupMaster"));
    setWindowTitle(QStringLiteral("Group . . . . ."));
    setProperty("FixedBorder", true);

    // Label5 reads NEW MODE or EDIT MODE, following whether loaded_ holds a group.
    auto* banner = bannerLabel(QStringLiteral("GROUP MASTER "), this);
    Label5 = modeLabel(this);
    TxtgCode = codeBox(this, 5);
    txtgName = new QLineEdit(this);
    setTypingLimit(txtgName, GroupNameWidth);
    TxtEdit = new QLineEdit(this);
    // The whole name of a purchase type (35 characters) is shown, so that a
    // change of its class does not cut it; a new name past 30 is refused by
    // the save.
    setTypingLimit(TxtEdit, PurchaseTypeWidth);
    TxtEdit->hide();
    // Both name boxes capitalise letters as they are typed and pass their keys to eventFilter, so
    // Enter moves on to the class box.
    for (QLineEdit* e : {txtgName, TxtEdit}) {
        installKeyFilter(e, KeyFilterKind::UpperCase);
        e->installEventFilter(this);
        e->setMinimumWidth(260);
    }
    Combo1 = new QComboBox(this);
    Combo1->addItems(groupClassNames());
    // No class is picked at first, so the index is -1 until the clerk chooses one. CmdNew_Click
    // does not reset it, so a new group starts with the class last shown.
    Combo1->setCurrentIndex(-1);
    Combo1->installEventFilter(this);
    List1 = new QListWidget(this);
    List1->setSortingEnabled(false); // the service gives the names in order
    List1->setFont(fixedFont(QStringLiteral("Courier"), 10));
    List1->setToolTip(QStringLiteral("Click For Edit Or Chane Group Name"));
    List1->setMinimumSize(260, 220);
    auto* hint = new QLabel(QStringLiteral("Click For Edit Or Chane Group Name"), this);
    const MasterButtons buttons = masterButtons(this);
    CmdNew = buttons.newButton;
    CmdSave = buttons.save;
    CmdDel = buttons.remove;
    CmdExit = buttons.exit;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Group Code :"), this), 0, 0);
    fields->addWidget(TxtgCode, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Group Name :"), this), 1, 0);
    fields->addWidget(txtgName, 1, 1);
    fields->addWidget(TxtEdit, 1, 1); // shown in place of txtgName while editing
    fields->addWidget(Combo1, 2, 1);
    fields->setRowStretch(3, 1);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(List1);
    listColumn->addWidget(hint);
    auto* middle = new QHBoxLayout;
    middle->addLayout(fields);
    middle->addLayout(listColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addWidget(Label5, 0, Qt::AlignHCenter);
    layout->addLayout(middle);
    layout->addLayout(buttons.row);
    setTabOrderOf({txtgName, TxtEdit, Combo1, List1, CmdNew, CmdSave, CmdDel, CmdExit});

    // Every change to the new-mode name re-queries the list, narrowing it to the groups whose
    // names begin with the text typed.
    connect(txtgName, &QLineEdit::textChanged, this, [this] { refreshList(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(CmdNew, &QPushButton::clicked, this, &Frm101GroupMaster::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &Frm101GroupMaster::CmdSave_Click);
    connect(CmdDel, &QPushButton::clicked, this, &Frm101GroupMaster::CmdDel_Click);

    SetupForm(this);
    placeWhenShown(this, Placement::Centred);
    // Form_Activate runs both at construction and whenever the clerk comes back from another
    // window, so both paths start in new mode.
    whenReturnedTo(this, [this] { Form_Activate(); });
    Form_Activate();
}

void Frm101GroupMaster::Form_Activate()
{
    CmdSave->setEnabled(false);
    CmdNew_Click();
}

void Frm101GroupMaster::CmdNew_Click()
{
    // Dropping loaded_ first makes focusOn and CmdSave_Click treat the screen as new mode.
    loaded_.reset();
    forgetClerkChanges(this);
    // The code shown is only a proposal; addGroup takes the code again inside its own transaction.
    if (const auto code = act({}, [] { return proposedGroupCode(db()); })) {
        TxtgCode->setText(QString::number(*code));
    }
    // Setting a blank and then clearing forces two textChanged signals. A clear alone on an
    // already empty box emits none, and the full list would not be reloaded.
    txtgName->setText(QStringLiteral(" "));
    txtgName->clear();
    Label5->setText(QStringLiteral("NEW MODE"));
    txtgName->show();
    TxtEdit->hide();
    TxtEdit->clear();
    txtgName->setFocus();
    CmdSave->setEnabled(true);
    // Delete acts on a loaded group only, never on the code proposed here.
    CmdDel->setEnabled(false);
}

void Frm101GroupMaster::refreshList()
{
    // A failed query leaves groups empty, and the list is then filled with no entries.
    const auto groups = act({}, [this] { return findGroups(db(), txtgName->text()); });
    QList<NamedCode> shown = groups.value_or(QList<NamedCode>{});
    for (NamedCode& g : shown) {
        // Entries are shown in capitals whatever case the names are stored in.
        g.name = g.name.toUpper();
    }
    fillNameList(List1, shown, ListBlanks, true);
}

void Frm101GroupMaster::List1_Click()
{
    const qint32 code = entryCode(List1->currentItem());
    auto group = act({}, [code] { return loadGroup(db(), code); });
    // group is empty when the call itself fails, and *group is empty when no group holds the code;
    // in both cases the list is reloaded.
    if (!group || !*group) {
        refreshList(); // deleted by another user meanwhile
        return;
    }
    loaded_ = **group;
    Label5->setText(QStringLiteral("EDIT MODE"));
    TxtEdit->show();
    txtgName->hide();
    TxtEdit->setText(loaded_->name);
    TxtgCode->setText(QString::number(code));
    CmdSave->setEnabled(true);
    if (const int index = groupClassIndex(loaded_->gtype); index >= 0) {
        Combo1->setCurrentIndex(index);
    }
    // A group whose name is fixed may still change its class, but its name box is locked. Delete
    // stays off while the group is in use.
    TxtEdit->setEnabled(!loaded_->nameFixed);
    CmdDel->setEnabled(!loaded_->inUse);
    // The group loaded (a click, or the reload after a refusal) ends the
    // entry before: brought back with no change since, the screen begins a
    // new entry again.
    forgetClerkChanges(this);
}

void Frm101GroupMaster::CmdSave_Click()
{
    if (!confirmed(QStringLiteral("Want To Save The Entry"))) {
        return;
    }
    // The name comes from TxtEdit in edit mode and from txtgName in new mode. The class is sent as
    // the combo's index.
    const GroupEntry entry{loaded_ ? TxtEdit->text() : txtgName->text(), Combo1->currentIndex()};
    // The mode is captured before the save, so the message and the clearing below follow the mode
    // the save ran in.
    const bool editing = loaded_.has_value();
    // On a refusal the clicked group is reloaded and focus goes to the field the Outcome names.
    if (!runMasterAction([&] { return editing ? editGroup(db(), *loaded_, entry) : addGroup(db(), entry); },
                         [this] { List1_Click(); }, [this](const Outcome& o) { focusOn(o); })) {
        return;
    }
    MsgBox(editing ? QStringLiteral("Edit Seved") : QStringLiteral("Seved"));
    if (editing) {
        txtgName->setText(QStringLiteral(" "));
        txtgName->clear();
    }
    CmdSave->setEnabled(false);
    CmdNew_Click();
}

void Frm101GroupMaster::CmdDel_Click()
{
    // Delete needs a loaded group, the clerk's confirmation and a successful deleteGroup; a
    // refusal reloads the group as Save does.
    if (!loaded_ || !confirmed(QStringLiteral("Want To Delete This Entry")) ||
        !runMasterAction([this] { return deleteGroup(db(), *loaded_); }, [this] { List1_Click(); })) {
        return;
    }
    MsgBox(QStringLiteral("Deleted....."));
    CmdSave->setEnabled(false);
    CmdNew_Click();
}

void Frm101GroupMaster::focusOn(const Outcome& o)
{
    // Only refusals that name the class or the name move focus. Any other refusal leaves focus
    // where it is.
    if (o.field == field::Class) {
        Combo1->setFocus();
    } else if (o.field == field::Name) {
        (loaded_ ? TxtEdit : txtgName)->setFocus();
    }
}

bool Frm101GroupMaster::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter in either name box jumps to the class combo and is consumed, so it reaches no
        // other handler.
        if (enter && (watched == txtgName || watched == TxtEdit)) {
            Combo1->setFocus();
            return true;
        }
        // In the combo, Enter moves to Save and Delete is swallowed; neither key reaches the combo
        // itself.
        if (watched == Combo1 && (enter || key->key() == Qt::Key_Delete)) {
            if (enter) {
                CmdSave->setFocus();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mb::accounts
