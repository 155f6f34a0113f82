/*
 * Builds the sign-in dialog: it fills the editable name list from the users table, sets login.jpg
 * from the data folder as the background when it exists, and starts a 300 ms timer for the clock
 * and the title greeting. At the first activation it submits the default user and password from
 * the program settings when both are set. OK checks them through signIn; success stores the name
 * and id in globals, emits signedIn and closes. Cancel, Escape and closing the window stop the
 * timer, hide the dialog and emit cancelled.
 */
#include "signin/screens/frm900Login.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "common/screens/FillCombo.h"
#include "data/Db.h"
#include "signin/Users.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <cmath>

namespace mb::signin {

namespace {

const QString LoginTitle = QStringLiteral("Login");

} // namespace

frm900Login::frm900Login(const QString& dataFolder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm900Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    globals().PaperHeightInches = 6;

    Label1 = new QLabel(QStringLiteral("Zentrik Software.."), this);
    QFont title(QStringLiteral("Times New Roman"), 18, QFont::Bold);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    lbtime = new QLabel(this);
    lbtime->setFont(QFont(QStringLiteral("Times New Roman"), 14));
    lblLabels[0] = new QLabel(QStringLiteral("&User Name:"), this);
    lblLabels[1] = new QLabel(QStringLiteral("&Password:"), this);
    ComUName = new QComboBox(this);
    // Editable so that a name not in the list can be typed, while NoInsert keeps typed names out
    // of the list.
    ComUName->setEditable(true);
    ComUName->setInsertPolicy(QComboBox::NoInsert);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    QFont pw = txtPassword->font();
    pw.setBold(true);
    pw.setPointSize(12);
    txtPassword->setFont(pw);
    lblLabels[0]->setBuddy(ComUName);
    lblLabels[1]->setBuddy(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(lbtime, 1, 2, Qt::AlignRight);
    grid->addWidget(lblLabels[0], 2, 0);
    grid->addWidget(ComUName, 2, 1, 1, 2);
    grid->addWidget(lblLabels[1], 3, 0);
    grid->addWidget(txtPassword, 3, 1, 1, 2);
    grid->addWidget(cmdOK, 4, 1);
    grid->addWidget(cmdCancel, 4, 2);
    // The size is fixed before the background below is scaled, so the picture is scaled to exactly
    // 346 by 208.
    setFixedSize(346, 208); // 5190 by 3120 twips

    connect(cmdOK, &QPushButton::clicked, this, &frm900Login::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frm900Login::cmdCancel_Click);

    // Before a company is chosen the company connection is on the
    // application database, where the users are.
    if (const auto names = act(LoginTitle, [] { return userNames(data::companyDb()); })) {
        FillCombo(ComUName, *names);
    }
    ComUName->setCurrentIndex(-1);

    const QPixmap picture(QDir(dataFolder).filePath(QStringLiteral("login.jpg")));
    if (!picture.isNull()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QBrush(picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        setPalette(p);
        setAutoFillBackground(true);
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &frm900Login::Timer1_Timer);
    Timer1->start();
    // One tick straight away, so the clock and the title show before the first 300 ms pass.
    Timer1_Timer();
}

bool frm900Login::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !defaultsTried_) {
        // Only at the first activation: a failed default sign-in shows its
        // message once, and the window becoming active again after that
        // message must not submit it again.
        defaultsTried_ = true;
        const QString user = programSetting(setting::DefaultSignInUser);
        const QString password = programSetting(setting::DefaultSignInPassword);
        if (!user.isEmpty() && !password.isEmpty()) {
            txtPassword->setText(password);
            ComUName->setEditText(user);
            // Queued rather than called, so the submit runs after this activation event is
            // handled.
            QTimer::singleShot(0, this, &frm900Login::cmdOK_Click);
        }
    }
    return QDialog::event(e);
}

void frm900Login::cmdOK_Click()
{
    const QString name = ComUName->currentText();
    // A users table that cannot be read signs nobody in; its failure is shown.
    const std::optional<std::optional<int>> id =
        act(LoginTitle, [&] { return signIn(data::appDb(), name, txtPassword->text()); });
    // The outer optional is empty when act failed, and that failure has already been shown; an
    // empty inner one is a wrong name or password. Either way the password is selected for another
    // try.
    if (id && !*id) {
        MsgBox(QStringLiteral("Invalid Password, try again!"), LoginTitle);
    }
    if (!id || !*id) {
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    globals().UserName = name;
    globals().LoginUserId = **id;
    // Set before close(), because closing leads to reject(), which otherwise takes the Cancel
    // path.
    passed_ = true;
    Timer1->stop();
    emit signedIn();
    close();
}

void frm900Login::cmdCancel_Click()
{
    Timer1->stop();
    hide();
    emit cancelled();
}

void frm900Login::reject()
{
    if (passed_) {
        QDialog::reject(); // the sign-in's own close after OK
        return;
    }
    cmdCancel_Click();
}

void frm900Login::Timer1_Timer()
{
    lbtime->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    // For example, t_ = 0 gives no blanks, t_ = 15.6 gives sin(1.56) × 100, floored to 99, and t_
    // = 30 gives sin(3) × 100, floored to 14, so the greeting swings right and back before t_
    // returns to 1.
    const int blanks = static_cast<int>(std::floor(100.0 * std::sin(t_ / 10.0)));
    setWindowTitle(QString(std::max(blanks, 0), QLatin1Char(' ')) + QStringLiteral("Wel-Come      "));
    t_ += 0.4;
    if (t_ > 30) {
        t_ = 1;
        lblLabels[1]->setText(QStringLiteral("Password :"));
    }
}

} // namespace mb::signin
