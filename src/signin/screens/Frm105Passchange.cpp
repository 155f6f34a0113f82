/*
 * One screen serves two jobs, chosen by its "Tag" property: "USER" shows the new-user frame,
 * "CHANGE" shows the password-change frame, and any other value shows neither. event() applies the
 * mode again whenever the tag changes or the window is activated. applyMode then resizes, centres
 * and focuses the screen for the frame it shows. The new-user button checks the fields with
 * checkNewUser before calling createUser. The change button passes the three password boxes to
 * changeOwnPassword and acts on the result it returns. Every way out goes through closeScreen.
 */
#include "signin/screens/Frm105Passchange.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "signin/Administration.h"
#include "signin/screens/AdminScreens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mb::signin {

namespace {

const QString RuleLine = QStringLiteral("PassWord is Case Sensitive  and  Must Be ( 3  TO 12 )");

// Builds a line edit whose typing is capped at maxLength through setTypingLimit. Callers pass the
// column width constants, or 128 for the password-change boxes.
QLineEdit* box(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    setTypingLimit(e, maxLength);
    return e;
}

QLabel* ruleLabel(QWidget* parent)
{
    auto* l = new QLabel(RuleLine, parent);
    l->setStyleSheet(QStringLiteral("color: blue"));
    return l;
}

// Switches every given box between password echo and plain text together, so a password and its
// confirmation are always masked alike.
void maskBoxes(bool masked, std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* b : boxes) {
        b->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    }
}

// Puts the caret in the box with its whole text selected, so the next keystroke replaces the
// refused value.
void focusAndSelect(QLineEdit* b)
{
    b->setFocus();
    b->selectAll();
}

} // namespace

Frm105Passchange::Frm105Passchange(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm105Passchange"));
    setWindowTitle(QStringLiteral("Password Change") + QString(24, QLatin1Char(' ')));
    // The main window reads this property and gives the screen's frame only a title and a close
    // button.
    setProperty("FixedBorder", true);

    FrameUser = new QGroupBox(this);
    TxtUName = box(FrameUser, UserNameWidth);
    TxtPWord = box(FrameUser, PasswordWidth);
    TxtConform = box(FrameUser, PasswordWidth);
    TxtName = box(FrameUser, NameWidth);
    TxtHintQ = box(FrameUser, HintWidth);
    TxtHintA = box(FrameUser, HintWidth);
    DT1 = new QDateEdit(QDate::currentDate(), FrameUser);
    Op1[0] = new QRadioButton(QStringLiteral("User"), FrameUser);
    Op1[1] = new QRadioButton(QStringLiteral("Advace User"), FrameUser);
    Check1 = new QCheckBox(QStringLiteral("Mask PassWord"), FrameUser);
    CmdNewUser = new QPushButton(QStringLiteral("Create  NEW USER"), FrameUser);
    CmdExit = new QPushButton(QStringLiteral(" E &X I T"), FrameUser);
    CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));
    auto* userForm = new QFormLayout(FrameUser);
    userForm->addRow(QStringLiteral("User Name "), TxtUName);
    userForm->addRow(QStringLiteral("User PassWord"), TxtPWord);
    userForm->addRow(QStringLiteral("Conform"), TxtConform);
    userForm->addRow(ruleLabel(FrameUser));
    userForm->addRow(QStringLiteral("Name "), TxtName);
    userForm->addRow(QStringLiteral("Hint Quation"), TxtHintQ);
    userForm->addRow(QStringLiteral("Hint Answer"), TxtHintA);
    userForm->addRow(QStringLiteral("Birth Date"), DT1);
    auto* options = new QHBoxLayout;
    options->addWidget(Op1[0]);
    options->addWidget(Op1[1]);
    options->addWidget(Check1);
    userForm->addRow(options);
    auto* userButtons = new QHBoxLayout;
    userButtons->addWidget(CmdNewUser);
    userButtons->addWidget(CmdExit);
    userForm->addRow(userButtons);

    FPchange = new QGroupBox(this);
    FPchange->setObjectName(QStringLiteral("FPchange"));
    Text1 = box(FPchange, 128);
    Text2 = box(FPchange, 128);
    Text3 = box(FPchange, 128);
    ck1 = new QCheckBox(QStringLiteral("Mask PassWord"), FPchange);
    Command1 = new QPushButton(QStringLiteral("Change PassWord"), FPchange);
    Command2 = new QPushButton(QStringLiteral("Cancel"), FPchange);
    auto* changeForm = new QFormLayout(FPchange);
    changeForm->addRow(QStringLiteral("Type Old PassWord"), Text1);
    changeForm->addRow(QStringLiteral("Type New Password"), Text2);
    changeForm->addRow(QStringLiteral("Re-Type New Password"), Text3);
    changeForm->addRow(ruleLabel(FPchange));
    changeForm->addRow(ck1);
    auto* changeButtons = new QHBoxLayout;
    changeButtons->addWidget(Command1);
    changeButtons->addWidget(Command2);
    changeForm->addRow(changeButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameUser);
    layout->addWidget(FPchange);
    // Both frames start hidden; applyMode shows the one the mode names once the tag is set.
    FrameUser->hide();
    FPchange->hide();

    connect(Check1, &QCheckBox::toggled, this,
            [this](bool on) { maskBoxes(on, {TxtPWord, TxtConform}); });
    connect(ck1, &QCheckBox::toggled, this, [this](bool on) { maskBoxes(on, {Text1, Text2, Text3}); });
    // A toggle of either radio button sets the bold state of both, so the checked option is always
    // the bold one.
    for (int i = 0; i < 2; ++i) {
        connect(Op1[i], &QRadioButton::toggled, this, [this] {
            for (QRadioButton* o : Op1) {
                QFont f = o->font();
                f.setBold(o->isChecked());
                o->setFont(f);
            }
        });
    }
    connect(CmdNewUser, &QPushButton::clicked, this, &Frm105Passchange::CmdNewUser_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm105Passchange::CmdExit_Click);
    connect(Command1, &QPushButton::clicked, this, &Frm105Passchange::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frm105Passchange::Command2_Click);
    keepEnterOff({CmdExit}, CmdNewUser);
    keepEnterOff({Command2}, Command1);

    SetupForm(this);
    EnterToTab::install(this);
    // These calls come after the connections above, so their toggled signals fire: the "User"
    // option starts bold and all five password boxes start masked.
    Op1[0]->setChecked(true);
    Check1->setChecked(true);
    ck1->setChecked(true);
}

QString Frm105Passchange::mode() const
{
    return property("Tag").toString();
}

bool Frm105Passchange::event(QEvent* e)
{
    // The base class handles the event first; the mode is applied on top of that, and the base's
    // result is returned unchanged.
    const bool handled = QWidget::event(e);
    // Only a change of "Tag" applies the mode again, not changes to other dynamic properties.
    // Activation applies it too, which repeats the administrator test each time the user comes
    // back to the screen.
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "Tag") {
        applyMode();
    } else if (e->type() == QEvent::WindowActivate) {
        applyMode();
    }
    return handled;
}

void Frm105Passchange::applyMode()
{
    const QString m = mode();
    if (m == QLatin1String("USER") && !globals().IsAdmin) {
        // The menu refuses the entry to such a user; the screen never serves
        // him in this mode either.
        closeScreen(this);
        return;
    }
    // For "USER" or "CHANGE" exactly one frame is visible; an unknown mode hides both.
    FrameUser->setVisible(m == QLatin1String("USER"));
    FPchange->setVisible(m == QLatin1String("CHANGE"));
    // The screen (and its frame in the main window) takes the size of the
    // frame it shows, then is centred.
    layout()->activate();
    adjustSize();
    // The parent is a frame in the main window only when the screen opened as a child, and only
    // then is that frame resized to the new content.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->adjustSize();
    }
    CenterForm(this);
    // The caret in the frame's first box when a mode is shown, not at every
    // return to the screen (the user may be half-way through the frame).
    if (m != focusedMode_) {
        focusedMode_ = m;
        if (m == QLatin1String("CHANGE")) {
            Text1->setFocus();
        } else if (m == QLatin1String("USER")) {
            TxtUName->setFocus();
        }
    }
}

// The typed fields go into a NewUser record. checkNewUser compares the password with the
// confirmation box and names the first faulty field, if any.
void Frm105Passchange::CmdNewUser_Click()
{
    NewUser u;
    u.uname = TxtUName->text();
    u.password = TxtPWord->text();
    u.Name = TxtName->text();
    u.HintQ = TxtHintQ->text();
    u.HinTA = TxtHintA->text();
    u.dob = DT1->date();
    const NewUserRefusal refused = checkNewUser(u, TxtConform->text());
    // A refusal's message, when it has one, is shown before the caret moves. A mismatch also gets
    // its own critical box, and the password text is selected.
    if (refused.said) {
        showOutcome(QStringLiteral("New User"), Outcome::refused(refused.message));
    }
    // Every fault ends the click with the caret on its field; only None goes on to create the
    // user.
    switch (refused.fault) {
    case NewUserFault::PasswordMismatch:
        MsgBox(QStringLiteral(" MissMatch PassWord "), {}, MsgIcon::Critical);
        focusAndSelect(TxtPWord);
        return;
    case NewUserFault::UserName: TxtUName->setFocus(); return;
    case NewUserFault::Password: TxtPWord->setFocus(); return;
    case NewUserFault::Confirmation: TxtConform->setFocus(); return;
    case NewUserFault::Name: TxtName->setFocus(); return;
    case NewUserFault::HintQ: TxtHintQ->setFocus(); return;
    case NewUserFault::HintA: TxtHintA->setFocus(); return;
    case NewUserFault::BirthDate: DT1->setFocus(); return;
    case NewUserFault::None: break;
    }
    // createUser runs under act with the signed-in user's id. When act reports failure, the user
    // name is selected for retyping and no success message appears.
    if (!act(QStringLiteral("New User"), [&] { return createUser(data::appDb(), globals().LoginUserId, u); })) {
        focusAndSelect(TxtUName);
        return;
    }
    // A successful creation leaves the frame filled in; rights are granted separately, as the
    // message says.
    MsgBox(QStringLiteral(" New User Created... Now You Have To Give User Right "));
}

// changeOwnPassword receives the signed-in id and name plus the old, new and repeated passwords.
// An empty optional from act ends the click with the boxes left as typed.
void Frm105Passchange::Command1_Click()
{
    const std::optional<PasswordChange> result = act(QStringLiteral("PASSWORD"), [&] {
        return changeOwnPassword(data::appDb(), globals().LoginUserId, globals().UserName, Text1->text(),
                                 Text2->text(), Text3->text());
    });
    if (!result) {
        return;
    }
    // Each refusal keeps the screen open; NoStoredPassword returns without any message of its own.
    switch (*result) {
    case PasswordChange::TooShort:
        MsgBox(QStringLiteral("PASSWORD MUST BE 3 TO 12 ..! "), QStringLiteral("PASSWORDS"), MsgIcon::Critical);
        return;
    case PasswordChange::Mismatch:
        Text2->setFocus();
        MsgBox(QStringLiteral("PASSWORD MISSMETCH..! "), QStringLiteral("PASSWORDS ARE NOT SAME..!"),
               MsgIcon::Critical);
        focusAndSelect(Text2);
        return;
    case PasswordChange::NoStoredPassword:
        return;
    case PasswordChange::WrongOldPassword:
        MsgBox(QStringLiteral("OLD PASSWORD NOT CARRECT "), QStringLiteral("PASSWORD"), MsgIcon::Critical);
        focusAndSelect(Text1);
        return;
    case PasswordChange::Changed:
        break;
    }
    MsgBox(QStringLiteral(" Password Sucseesfully Chenged  Please Remmeber New Password. THIS PASSWORD CAN NOT BE "
                          "RECOVERD .."),
           QStringLiteral("PASSWORD CHENGED"), MsgIcon::Information);
    // After a change the button is disabled and all three boxes are emptied before the screen
    // closes.
    Command1->setEnabled(false);
    Text1->clear();
    Text2->clear();
    Text3->clear();
    closeScreen(this);
}

// Cancel and Exit both only close the screen; nothing typed is saved.
void Frm105Passchange::Command2_Click()
{
    closeScreen(this);
}

void Frm105Passchange::CmdExit_Click()
{
    closeScreen(this);
}

} // namespace mb::signin
