/*
 * The sub-group master screen: loaded_ empty means new mode, and loaded_ holding a sub-group means
 * edit mode. Typing in TxtSubgp narrows List1, and a prefix matching nothing hides the list. A
 * click loads the sub-group, shows TxtEdit in place of TxtSubgp and fills the group box with the
 * group's name. The group box (an Atext) offers the group names and is typed in capitals. Save
 * sends the name and the group name as typed to addSubGroup or editSubGroup; a refusal reloads the
 * clicked entry and focuses the refused field, and a success returns to new mode.
 */
#include "masters/accounts/screens/Frm102SubGroupMaster.h"

#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/screens/MasterScreens.h"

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

// Entries: the name, 50 blanks and the code with its sign blank.
constexpr int ListBlanks = 50;

QSqlDatabase db()
{
    return data::companyDb();
}

void upperCaseAtext(Atext* box)
{
    // Each key typed into the Atext is rewritten in place to its capital before the box uses it;
    // the tag filled in by ConvertKeyCase is not read.
    QObject::connect(box, &Atext::KeyPress, box, [](int& key) {
        int tag = 0;
        ConvertKeyCase({}, key, UpperCase, tag);
    });
}

} // namespace

Frm102SubGroupMaster::Frm102SubGroupMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm102SubGroupMaster"));
    setWindowTitle(QStringLiteral("Sub-Group . . . . ."));
    setProperty("FixedBorder", true);

    auto* banner = bannerLabel(QStringLiteral("SUB GROUP MASTER "), this);
    Label5 = modeLabel(this);
    TxtSgCode = codeBox(this, 5);
    TxtSubgp = new QLineEdit(this);
    TxtEdit = new QLineEdit(this);
    TxtEdit->hide();
    // Both name boxes share the 30-character limit, so an edited name can be no longer than a new
    // one.
    for (QLineEdit* e : {TxtSubgp, TxtEdit}) {
        setTypingLimit(e, SubGroupNameWidth);
        e->setMinimumWidth(260);
        installKeyFilter(e, KeyFilterKind::UpperCase);
        e->installEventFilter(this);
    }
    AtxtGname = new Atext(this);
    AtxtGname->setObjectName(QStringLiteral("AtxtGname"));
    // The group list is rebuilt from the database each time it is asked for, so groups added
    // meanwhile appear.
    AtxtGname->setListRows([] { return groupNames(db()); });
    upperCaseAtext(AtxtGname);
    List1 = new QListWidget(this);
    List1->setFont(fixedFont(QStringLiteral("Courier"), 10));
    List1->setToolTip(QStringLiteral("Click For Edit Or Chane Group Name"));
    List1->setMinimumSize(260, 220);
    const MasterButtons buttons = masterButtons(this);
    CmdNew = buttons.newButton;
    CmdSave = buttons.save;
    CmdDEL = buttons.remove;
    CmdExit = buttons.exit;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Sub Group Code :"), this), 0, 0);
    fields->addWidget(TxtSgCode, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Sub Group Name :"), this), 1, 0);
    fields->addWidget(TxtSubgp, 1, 1);
    fields->addWidget(TxtEdit, 1, 1); // shown in place of TxtSubgp while editing
    fields->addWidget(new QLabel(QStringLiteral("Group Name :"), this), 2, 0);
    fields->addWidget(AtxtGname, 2, 1, Qt::AlignTop);
    fields->setRowStretch(3, 1);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Click For Edit Or Change Sub-Group Name"), this));
    listColumn->addWidget(List1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(fields);
    middle->addLayout(listColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addWidget(Label5, 0, Qt::AlignHCenter);
    layout->addLayout(middle);
    layout->addLayout(buttons.row);
    setTabOrderOf({TxtSubgp, TxtEdit, AtxtGname, List1, CmdNew, CmdSave, CmdDEL, CmdExit});

    connect(TxtSubgp, &QLineEdit::textChanged, this, [this] { refreshList(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // Enter in the group box jumps to Save, and keys::Refused keeps the Atext from also acting on
    // that Enter.
    connect(AtxtGname, &Atext::KeyPress, this, [this](int& key) {
        if (key == keys::Enter) {
            CmdSave->setFocus();
            key = keys::Refused;
        }
    });
    connect(CmdNew, &QPushButton::clicked, this, &Frm102SubGroupMaster::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &Frm102SubGroupMaster::CmdSave_Click);
    connect(CmdDEL, &QPushButton::clicked, this, &Frm102SubGroupMaster::CmdDEL_Click);

    SetupForm(this);
    placeWhenShown(this, Placement::Centred);
    // The screen opens in new mode, with a proposed code and the full list.
    CmdNew_Click();
}

void Frm102SubGroupMaster::CmdNew_Click()
{
    loaded_.reset();
    // The code shown is only a proposal; addSubGroup takes the code again inside its transaction.
    if (const auto code = act({}, [] { return proposedSubGroupCode(db()); })) {
        TxtSgCode->setText(QString::number(*code));
    }
    TxtSubgp->show();
    TxtSubgp->setEnabled(true);
    TxtEdit->hide();
    Label5->setText(QStringLiteral("NEW MODE"));
    CmdSave->setEnabled(true);
    // Delete acts on a loaded sub-group only, never on the code proposed here.
    CmdDEL->setEnabled(false);
    // A blank set and then cleared emits textChanged even when the box was already empty, so the
    // full list is reloaded.
    TxtSubgp->setText(QStringLiteral(" "));
    TxtSubgp->clear();
    // Whatever widget holds focus has its text selected, so the next keys replace it.
    if (QWidget* focused = focusWidget()) {
        selectAllText(focused);
    }
}

void Frm102SubGroupMaster::refreshList()
{
    const auto found = act({}, [this] { return findSubGroups(db(), TxtSubgp->text()); });
    fillNameList(List1, found.value_or(QList<NamedCode>{}), ListBlanks, true);
    // A prefix that no sub-group has hides the list.
    List1->setVisible(!found || !found->isEmpty());
}

void Frm102SubGroupMaster::List1_Click()
{
    const qint32 code = entryCode(List1->currentItem());
    auto sub = act({}, [code] { return loadSubGroup(db(), code); });
    // sub is empty when the call fails, and *sub is empty when no sub-group has that code; either
    // way the list is reloaded.
    if (!sub || !*sub) {
        refreshList(); // deleted by another user meanwhile
        return;
    }
    loaded_ = **sub;
    Label5->setText(QStringLiteral("EDIT MODE"));
    TxtEdit->show();
    TxtSubgp->hide();
    TxtEdit->setText(loaded_->name);
    TxtSgCode->setText(QString::number(code));
    // groupName is empty when the sub-group's group no longer exists, leaving the box blank until
    // a group is typed.
    AtxtGname->setText(loaded_->groupName);
    TxtEdit->setFocus();
    TxtEdit->selectAll();
    // Delete stays off while a ledger account is filed under the sub-group.
    CmdDEL->setEnabled(!loaded_->inUse);
}

void Frm102SubGroupMaster::CmdSave_Click()
{
    if (!confirmed(QStringLiteral("Want To Save The Entry"))) {
        return;
    }
    const bool editing = loaded_.has_value();
    // The name comes from the box of the current mode; the group is sent as its name, and the
    // service looks up the code.
    const SubGroupEntry entry{editing ? TxtEdit->text() : TxtSubgp->text(), AtxtGname->Text()};
    // On a refusal List1_Click reloads the entry and focusOn moves to the refused box.
    if (!runMasterAction([&] { return editing ? editSubGroup(db(), *loaded_, entry) : addSubGroup(db(), entry); },
                         [this] { List1_Click(); }, [this](const Outcome& o) { focusOn(o); })) {
        return;
    }
    MsgBox(editing ? QStringLiteral("Edit Seved") : QStringLiteral("Seved.."));
    CmdSave->setEnabled(false);
    CmdNew_Click();
    // The clerk types the next name at once; disabling Save would have left
    // the focus on E X I T, which the first space typed presses.
    TxtSubgp->setFocus();
}

void Frm102SubGroupMaster::CmdDEL_Click()
{
    // Deleting needs a loaded sub-group and the clerk's confirmation; a refusal reloads the entry.
    if (!loaded_ || !confirmed(QStringLiteral("Want To Delete This Entry")) ||
        !runMasterAction([this] { return deleteSubGroup(db(), *loaded_); }, [this] { List1_Click(); })) {
        return;
    }
    MsgBox(QStringLiteral("Deleted....."));
    CmdSave->setEnabled(false);
    CmdNew_Click();
    // Focus returns to the name box for the next entry, as it does after a save.
    TxtSubgp->setFocus();
}

void Frm102SubGroupMaster::focusOn(const Outcome& o)
{
    // Only refusals naming the group or the name move focus. The name box chosen follows the mode.
    if (o.field == field::Group) {
        AtxtGname->setFocus();
    } else if (o.field == field::Name) {
        (loaded_ ? TxtEdit : TxtSubgp)->setFocus();
    }
}

bool Frm102SubGroupMaster::eventFilter(QObject* watched, QEvent* event)
{
    // Only the new-mode name box has Enter moved to the group box. Keys in TxtEdit pass through
    // unchanged.
    if (event->type() == QEvent::KeyPress && watched == TxtSubgp) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            AtxtGname->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mb::accounts
