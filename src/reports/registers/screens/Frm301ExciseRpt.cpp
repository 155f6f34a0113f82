/*
 * Builds the excise register screen: a choice of register, the inputs each register uses, a
 * period, and a button that builds the chosen register as a workbook and saves it in a folder the
 * user picks. Clicking an option, or setting the Tag property, re-reads the choice through
 * selection() and shows only the inputs that register uses. JBshow_Click checks the selection and
 * builds the workbook from the company database and the company's global details. It then asks
 * before replacing an existing file.
 */
#include "reports/registers/screens/Frm301ExciseRpt.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "reports/registers/PurchaseReports.h"
#include "reports/registers/screens/RegisterScreens.h"
#include "signin/screens/AdminScreens.h"

#include <QDateEdit>
#include <QDir>
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::reports::registers {

Frm301ExciseRpt::Frm301ExciseRpt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm301ExciseRpt"));
    setWindowTitle(QStringLiteral("Excise Report . . . ."));
    setProperty("FixedBorder", true);

    Label1 = headingLabel(QStringLiteral("Excise Form Report"), this);
    auto* frame = new QGroupBox(this);
    auto* registers = new QGroupBox(frame);
    Option1 = new QRadioButton(QStringLiteral("Form R.G. 23 A PART - I"), registers);
    Option5 = new QRadioButton(QStringLiteral("Form R.G. 23 A PART - II"), registers);
    Option6 = new QRadioButton(QStringLiteral("R.G.1 Daily Stock Account"), registers);
    Option7 = new QRadioButton(QStringLiteral("FORM - IV Account of Raw Materials And Components"), registers);
    Option8 = new QRadioButton(QStringLiteral("Personal Ledger Account"), registers);
    auto* registerColumn = new QVBoxLayout(registers);
    // A click on any register option reshows the inputs for the new choice.
    for (QRadioButton* b : {Option1, Option5, Option6, Option7, Option8}) {
        registerColumn->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &Frm301ExciseRpt::ShowRegisterInputs);
    }
    // Nothing prepares the records of the personal ledger account.
    Option8->setEnabled(false);
    Option8->setToolTip(ExciseRegisterNotAvailable);

    FrameGroup = new QGroupBox(frame);
    Option2 = new QRadioButton(QStringLiteral("Yarn"), FrameGroup);
    Option3 = new QRadioButton(QStringLiteral("Oil"), FrameGroup);
    Option4 = new QRadioButton(QStringLiteral("Packing"), FrameGroup);
    auto* groupRow = new QHBoxLayout(FrameGroup);
    groupRow->addWidget(Option2);
    groupRow->addWidget(Option3);
    groupRow->addWidget(Option4);

    Label4 = new QLabel(QStringLiteral("Denier"), frame);
    atxtDen = new Atext(frame);
    atxtDen->setObjectName(QStringLiteral("atxtDen"));
    // Both boxes get their lists from the company database through these lambdas, not from a list
    // fixed here.
    atxtDen->setListRows([] { return packedDeniers(data::companyDb()); });
    Label5 = new QLabel(QStringLiteral("Item Name"), frame);
    AtxtItem = new Atext(frame);
    AtxtItem->setObjectName(QStringLiteral("AtxtItem"));
    AtxtItem->setListRows([] { return yarnItems(data::companyDb()); });
    for (Atext* box : {atxtDen, AtxtItem}) {
        box->setMaxLength(50);
        connect(box, &Atext::KeyPress, this, [](int& key) {
            int tag = 0;
            ConvertKeyCase({}, key, UpperCase, tag);
        });
    }

    DT1 = dateBox(QDate(2011, 4, 1), frame);
    DT2 = dateBox(QDate(2011, 4, 30), frame);
    JBshow = showButton(frame);
    CmdExit = exitButton(frame);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(registers, 0, 0, 1, 4);
    grid->addWidget(FrameGroup, 1, 0, 1, 4);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(atxtDen, 2, 1, 1, 3);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(AtxtItem, 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From"), frame), 4, 0);
    grid->addWidget(DT1, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), frame), 4, 2);
    grid->addWidget(DT2, 4, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(JBshow);
    buttons->addWidget(CmdExit);
    grid->addLayout(buttons, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(frame);

    Option1->setChecked(true);
    Option2->setChecked(true);
    connect(JBshow, &QPushButton::clicked, this, &Frm301ExciseRpt::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });
    EnterToTab::install(this);
    SetupForm(this);
    ShowRegisterInputs();
}

ExciseSelection Frm301ExciseRpt::selection() const
{
    ExciseSelection s;
    s.reg = Option5->isChecked()   ? ExciseRegister::Rg23aPartII
            : Option6->isChecked() ? ExciseRegister::Rg1
            : Option7->isChecked() ? ExciseRegister::FormIV
            : Option8->isChecked() ? ExciseRegister::PersonalLedger
                                   : ExciseRegister::Rg23aPartI;
    s.from = DT1->date();
    s.to = DT2->date();
    // The group is Yarn unless Oil or Packing is checked.
    s.group = Option3->isChecked() ? ItemGroup::Oil : Option4->isChecked() ? ItemGroup::Packing : ItemGroup::Yarn;
    // The denier and item texts are read even when their boxes are hidden, so a text typed for
    // another register still travels in the selection.
    s.denier = atxtDen->Text();
    s.item = AtxtItem->Text();
    return s;
}

void Frm301ExciseRpt::ShowRegisterInputs()
{
    const ExciseRegister reg = selection().reg;
    FrameGroup->setVisible(reg == ExciseRegister::Rg23aPartI);
    const bool denier = reg == ExciseRegister::Rg1 || reg == ExciseRegister::FormIV;
    Label4->setVisible(denier);
    atxtDen->setVisible(denier);
    Label5->setVisible(reg == ExciseRegister::FormIV);
    AtxtItem->setVisible(reg == ExciseRegister::FormIV);
}

void Frm301ExciseRpt::chooseRegister(const QString& tag)
{
    const int number = tag.toInt();
    if (number == int(ExciseRegister::Rg23aPartII)) {
        Option5->setChecked(true);
    } else if (number == int(ExciseRegister::Rg1)) {
        Option6->setChecked(true);
    } else if (number == int(ExciseRegister::Rg23aPartI)) {
        Option1->setChecked(true);
    }
    ShowRegisterInputs();
    focusRegister();
}

void Frm301ExciseRpt::focusRegister()
{
    // The focus stands on the register chosen, so that a Space (which
    // selects the option under the focus) keeps it.
    for (QRadioButton* b : {Option1, Option5, Option6, Option7, Option8}) {
        if (b->isChecked()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Frm301ExciseRpt::JBshow_Click()
{
    const ExciseSelection s = selection();
    const Outcome check = checkExciseSelection(s);
    // A refused selection is shown to the user. The focus moves only when the refusal names the
    // denier box; for any other field it stays where it is.
    if (!check.ok()) {
        showOutcome(QString(), check);
        if (check.field == QLatin1String("atxtDen")) {
            atxtDen->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    const auto& g = globals();
    const ExciseCompany company{g.CompanyName,  g.CompanyAddress1,     g.CompanyAddress2, g.CompanyCity,
                                g.CompanyEccNo, g.CompanyCollectorate, g.CompanyDivision, g.CompanyRange};
    // act gives no value when the call failed, and the failure has already been shown. A value
    // that holds no workbook means the register has no row.
    const auto book = act(QString(), [&] { return exciseWorkbook(data::companyDb(), s, company); });
    if (!book) {
        return; // the failure has been shown
    }
    if (!*book) {
        MsgBox(QStringLiteral("Record Not Found !...."), QString(), MsgIcon::Information);
        return;
    }
    // An empty folder name, as from a cancelled dialog, ends the click without saving.
    const QString folder = dialogs().folderName(QStringLiteral("Save the register in"), QDir::homePath());
    if (folder.isEmpty()) {
        return;
    }
    const QString path = QDir(folder).filePath((*book)->fileName);
    // An existing file is replaced only on Yes, and No is the default answer.
    if (QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("%1 already exists. Replace it ?").arg(QDir::toNativeSeparators(path)), QString(),
               MsgIcon::Question, MsgButtons::YesNo, Answer::No) != Answer::Yes) {
        return;
    }
    // Export Complete is shown only when the save ran through act without failing.
    if (act(QString(), [&] { saveWorkbook(**book, path); })) {
        MsgBox(QStringLiteral("Export Complete !...."), QString(), MsgIcon::Information);
    }
}

void Frm301ExciseRpt::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // placed_ limits the centering to the first show. The zero-delay timer runs it after the show
    // event has returned, then puts the focus on the chosen register.
    if (!placed_) {
        placed_ = true;
        QTimer::singleShot(0, this, [this] {
            CenterForm(this);
            focusRegister();
        });
    }
}

bool Frm301ExciseRpt::event(QEvent* event)
{
    // Setting the dynamic property Tag picks the register it names. The event then goes on to
    // QWidget as usual.
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "Tag") {
        chooseRegister(property("Tag").toString());
    }
    return QWidget::event(event);
}

} // namespace mb::reports::registers
