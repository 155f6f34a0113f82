/*
 * Builds the VAT statements screen: four statement options, three invoice-kind options and a
 * period preset to the global period. selection() maps the checked buttons to a VatSelection. SHOW
 * first checks the right of the module the chosen statement belongs to, then writes the statement
 * with the company name and two address lines and, when a file was written, opens it in the
 * viewer. The screen centres itself and focuses Sale 201A once, after its first show.
 */
#include "reports/registers/screens/frmSalRptVat.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "reports/registers/screens/RegisterScreens.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/screens/ShowReport.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::reports::registers {

frmSalRptVat::frmSalRptVat(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSalRptVat"));
    setWindowTitle(QStringLiteral("Sale/Purchase Register (Vat)"));
    setProperty("FixedBorder", true);

    // The heading is an SpLebal in one centred line, set to the same 14-point bold as
    // headingLabel.
    SpLebal1 = new SpLebal(this);
    SpLebal1->setCaption(QStringLiteral("Sale - Purchase       Register ( VAT )"));
    SpLebal1->setCaptionStyle(SpLebal::CenteredSingleLine);
    SpLebal1->setMinimumHeight(34);
    QFont heading = SpLebal1->font();
    heading.setPointSize(14);
    heading.setBold(true);
    SpLebal1->setFont(heading);

    auto* statements = new QGroupBox(this);
    // The four share the group box as parent, so Qt's auto-exclusive radio buttons keep one
    // checked; the three kinds below work the same way in their own box.
    OptPur = new QRadioButton(QStringLiteral("Purchase Reg."), statements);
    OpSal = new QRadioButton(QStringLiteral("Sale Reg."), statements);
    OpP201B = new QRadioButton(QStringLiteral("Purchase 201 B"), statements);
    OpS201A = new QRadioButton(QStringLiteral("Sale     201 A"), statements);
    auto* statementGrid = new QGridLayout(statements);
    statementGrid->addWidget(OptPur, 0, 0);
    statementGrid->addWidget(OpSal, 0, 1);
    statementGrid->addWidget(OpP201B, 1, 0);
    statementGrid->addWidget(OpS201A, 1, 1);

    auto* kinds = new QGroupBox(this);
    OptTax = new QRadioButton(QStringLiteral("Tax"), kinds);
    OptRet = new QRadioButton(QStringLiteral("Retail "), kinds);
    OptAll = new QRadioButton(QStringLiteral("Both"), kinds);
    auto* kindRow = new QHBoxLayout(kinds);
    for (QRadioButton* b : {OptTax, OptRet, OptAll}) {
        kindRow->addWidget(b);
        // The chosen kind is shown in bold once the user has chosen one.
        connect(b, &QRadioButton::clicked, this, [this] {
            for (QRadioButton* k : {OptTax, OptRet, OptAll}) {
                setBold(k, k->isChecked());
            }
        });
    }

    auto* dates = new QGroupBox(QStringLiteral("Date"), this);
    // The dates start at the bounds of the global period.
    DT1 = dateBox(globals().PeriodFrom, dates);
    DT2 = dateBox(globals().PeriodTo, dates);
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->addWidget(DT1);
    dateRow->addWidget(DT2);

    JBshow = showButton(this);
    CmdExit = exitButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(JBshow);
    buttons->addWidget(CmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SpLebal1);
    layout->addWidget(statements);
    layout->addWidget(kinds);
    layout->addWidget(dates);
    layout->addLayout(buttons);

    // The defaults are Sale 201A and both invoice kinds.
    OpS201A->setChecked(true);
    OptAll->setChecked(true);
    connect(JBshow, &QPushButton::clicked, this, &frmSalRptVat::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });
    EnterToTab::install(this);
    SetupForm(this);
}

VatSelection frmSalRptVat::selection() const
{
    VatSelection s;
    s.from = DT1->date();
    s.to = DT2->date();
    // Sale201A is the fall-through, as Both is for the kind below, matching the defaults set in
    // the constructor.
    s.statement = OptPur->isChecked()    ? VatStatement::PurchaseRegister
                  : OpSal->isChecked()   ? VatStatement::SaleRegister
                  : OpP201B->isChecked() ? VatStatement::Purchase201B
                                         : VatStatement::Sale201A;
    s.kind = OptTax->isChecked() ? InvoiceKind::Tax : OptRet->isChecked() ? InvoiceKind::Retail : InvoiceKind::Both;
    return s;
}

void frmSalRptVat::JBshow_Click()
{
    const VatSelection s = selection();
    // Sales figures need the sales module's right, purchase figures the
    // purchase module's.
    if (!signin::findModuleRight(globals().RightsArray, vatStatementModule(s.statement))) {
        // The check runs on every SHOW, since the statement may change between runs; when it fails
        // nothing is written.
        MsgBox(QStringLiteral(" You Are Not Authorised To Access This Modul "), QStringLiteral("Access Denied"),
               MsgIcon::Critical);
        return;
    }
    const VatDealer dealer{globals().CompanyName, globals().CompanyAddress1, globals().CompanyAddress2};
    QString path;
    const Outcome o = act(QString(), [&] { return writeVatStatement(data::companyDb(), s, dealer, &path); });
    // Nothing opens unless the write succeeded and set a path; ReportFile is set to that path
    // before ShowReport is called.
    if (o.ok() && !path.isEmpty()) {
        globals().ReportFile = path;
        viewer::ShowReport(0);
    }
}

void frmSalRptVat::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        // This runs after the show event is handled; placed_ limits it to the first show, and
        // focus goes to the default statement.
        QTimer::singleShot(0, this, [this] {
            CenterForm(this);
            OpS201A->setFocus(Qt::OtherFocusReason);
        });
    }
}

} // namespace mb::reports::registers
