/*
 * A dialog collects the first administrator's name and password and the first company's code, name
 * and financial period. It gathers them into one FirstRunInput, which firstRunFault checks and
 * createFirstRun then creates in the given data folder. A fault shows its message in a box and
 * puts the caret on the field it names. Success accepts the dialog and Cancel rejects it, so the
 * caller learns the result from exec().
 */
#include "signin/screens/FrmFirstRun.h"

#include "common/screens/Action.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "signin/Administration.h"
#include "signin/Companies.h"
#include "signin/FirstRun.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mb::signin {

namespace {

// The financial year that holds today: 1 April to 31 March.
QDate yearStart()
{
    // Worked case: a day in February of year Y has month 2, which is below 4, so the year starts
    // on 1 April of Y−1. Any day from April onward gives 1 April of Y itself.
    const QDate today = QDate::currentDate();
    return QDate(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
}

} // namespace

FrmFirstRun::FrmFirstRun(const QString& dataFolder, QWidget* parent)
    : QDialog(parent)
    , dataFolder_(dataFolder)
{
    setObjectName(QStringLiteral("FrmFirstRun"));
    setWindowTitle(QStringLiteral("New installation"));
    txtUserName = new QLineEdit(this);
    setTypingLimit(txtUserName, UserNameWidth);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    setTypingLimit(txtPassword, 128);
    txtPasswordAgain = new QLineEdit(this);
    txtPasswordAgain->setEchoMode(QLineEdit::Password);
    setTypingLimit(txtPasswordAgain, 128);
    // The company code starts as "001", and its box takes digits only.
    txtCompanyCode = new QLineEdit(QStringLiteral("001"), this);
    setTypingLimit(txtCompanyCode, CompanyCodeWidth);
    // A number box like every other: digits typed one by one, and a number
    // pasted whole taken as given or refused with a word.
    installKeyFilter(txtCompanyCode, KeyFilterKind::Digits);
    txtCompanyName = new QLineEdit(this);
    setTypingLimit(txtCompanyName, CompanyNameWidth);
    dtFrom = new QDateEdit(yearStart(), this);
    // The end defaults to the day before the next start: 1 April plus one year minus one day,
    // which is 31 March of the following year.
    dtTo = new QDateEdit(yearStart().addYears(1).addDays(-1), this);
    for (QDateEdit* d : {dtFrom, dtTo}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    setUpDateBoxes(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    // OK is the default button, so Enter in a box submits the form.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* form = new QFormLayout(this);
    auto* intro = new QLabel(QStringLiteral("This installation has no user yet. Make its first administrator "
                                            "and its first company."),
                             this);
    intro->setWordWrap(true);
    form->addRow(intro);
    form->addRow(QStringLiteral("Administrator &name:"), txtUserName);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    form->addRow(QStringLiteral("Password &again:"), txtPasswordAgain);
    form->addRow(QStringLiteral("Company &No. :"), txtCompanyCode);
    form->addRow(QStringLiteral("Company Na&me :"), txtCompanyName);
    form->addRow(QStringLiteral("Year &from:"), dtFrom);
    form->addRow(QStringLiteral("Year &to:"), dtTo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &FrmFirstRun::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmFirstRun::cmdOK_Click()
{
    FirstRunInput in{txtUserName->text(),   txtPassword->text(),    txtPasswordAgain->text(),
                     txtCompanyCode->text(), txtCompanyName->text(), dtFrom->date(), dtTo->date()};
    // A non-empty message is the only sign of a fault; the field it names picks the box that gets
    // the caret.
    const FirstRunFault fault = firstRunFault(in);
    if (!fault.message.isEmpty()) {
        MsgBox(fault.message, QStringLiteral("New installation"), MsgIcon::Exclamation);
        // The caret on the field at fault, its text selected to be typed again.
        const std::pair<FirstRunField, QWidget*> boxes[] = {
            {FirstRunField::UserName, txtUserName},       {FirstRunField::Password, txtPassword},
            {FirstRunField::PasswordAgain, txtPasswordAgain}, {FirstRunField::CompanyCode, txtCompanyCode},
            {FirstRunField::CompanyName, txtCompanyName}, {FirstRunField::Period, dtTo}};
        // A Period fault focuses the end date. A field not in the table leaves the caret where it
        // was.
        for (const auto& [field, box] : boxes) {
            if (field != fault.field) {
                continue;
            }
            box->setFocus();
            selectAllText(box);
        }
        return;
    }
    // The lambda returns nothing, so act's result alone tells success. After a failed creation the
    // dialog stays open so the input can be corrected.
    if (act(QStringLiteral("New installation"), [&] { createFirstRun(data::appDb(), dataFolder_, in); })) {
        accept();
    }
}

} // namespace mb::signin
