/*
 * Builds the account list report screen. Three radio buttons choose groups, sub-groups or the
 * ledger list, and only the ledger list enables the frame that holds the filters and column boxes.
 * The group and sub-group boxes are typed in capitals and offer names from the company database,
 * and the sub-group names narrow to the typed group. Show gathers the screen into an
 * AccountListSelection through selection() and has writeAccountList write the report file. It then
 * stores the file's path in the globals and opens the viewer. The constructor ends by choosing
 * "Group", so the frame starts disabled.
 */
#include "masters/accounts/screens/FrmRpt07.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/SubGroups.h"
#include "masters/accounts/screens/MasterScreens.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/screens/ShowReport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mb::accounts {

namespace {

// Every database call on this screen goes to the company database.
QSqlDatabase company()
{
    return data::companyDb();
}

// A ticked box (and the chosen report kind) shows its caption in bold.
void boldWhenChecked(QAbstractButton* b)
{
    // The button itself is the context of the connection, so the connection ends with the button.
    // The font is copied so that only the weight changes and the family and size stay.
    QObject::connect(b, &QAbstractButton::toggled, b, [b](bool on) {
        QFont f = b->font();
        f.setBold(on);
        b->setFont(f);
    });
}

} // namespace

FrmRpt07::FrmRpt07(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRpt07"));
    setWindowTitle(QStringLiteral("Report"));
    setProperty("FixedBorder", true);

    SpLebal1 = new SpLebal(this);
    SpLebal1->setCaption(QStringLiteral("Group / SubGroup / Ledger"));
    SpLebal1->setCaptionStyle(SpLebal::CenteredSingleLine);
    SpLebal1->setMinimumHeight(30);
    QFont headingFont = SpLebal1->font();
    headingFont.setPointSize(12);
    headingFont.setBold(true);
    SpLebal1->setFont(headingFont);
    auto* kinds = new QHBoxLayout;
    // A caption's index is also the index in Op1 and the index passed to Op1_Click (0 groups, 1
    // sub-groups, 2 ledger list), and selection() reads the buttons by that index.
    const char* const captions[3] = {"Group", "Sub Group", "Ledger List"};
    for (int i = 0; i < 3; ++i) {
        Op1[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        boldWhenChecked(Op1[i]);
        kinds->addWidget(Op1[i]);
        // In an exclusive switch the button turning off also emits toggled(false), which is
        // ignored, so each change of kind runs Op1_Click once.
        connect(Op1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                Op1_Click(i);
            }
        });
    }

    Frame2 = new QGroupBox(this);
    ChkGp = new QCheckBox(QStringLiteral("Group"), Frame2);
    AtxtGr = new Atext(Frame2);
    AtxtGr->setObjectName(QStringLiteral("AtxtGr"));
    // The rows are given as a function rather than a fixed list, so the names are read whenever
    // the Atext calls it, not once here.
    AtxtGr->setListRows([] { return groupNames(company()); });
    ChkSGp = new QCheckBox(QStringLiteral("Sub Group"), Frame2);
    AtxtSGr = new Atext(Frame2);
    AtxtSGr->setObjectName(QStringLiteral("AtxtSGr"));
    AtxtSGr->setListRows([this] {
        // With no group typed every sub-group is offered, otherwise only those of the typed group.
        return AtxtGr->Text().isEmpty() ? subGroupNames(company()) : subGroupNamesOf(company(), AtxtGr->Text());
    });
    // Both filter pairs work alike. The name box starts disabled and takes at most 50 characters,
    // and each click on its box enables or disables it and empties it, so unticking leaves no old
    // name for selection() to pass on.
    for (auto [box, name] : {std::pair{ChkGp, AtxtGr}, std::pair{ChkSGp, AtxtSGr}}) {
        name->setMaxLength(50);
        name->setEnabled(false);
        connect(box, &QCheckBox::clicked, this, [box, name] {
            name->setEnabled(box->isChecked());
            name->setText({});
        });
        connect(name, &Atext::KeyPress, this, [](int& key) {
            int tag = 0;
            // ConvertKeyCase rewrites key in place to upper case; tag is a local the call needs
            // and is not read afterwards.
            ConvertKeyCase({}, key, UpperCase, tag);
        });
        boldWhenChecked(box);
    }
    ChkAll = new QCheckBox(QStringLiteral("Select All"), Frame2);
    boldWhenChecked(ChkAll);
    Frame6 = new QGroupBox(QStringLiteral("Ledger Master"), Frame2);
    ChkLedNm = new QCheckBox(QStringLiteral("Ledger Name"), Frame6);
    ChkGr = new QCheckBox(QStringLiteral("Group "), Frame6);
    ChkSGr = new QCheckBox(QStringLiteral("Sub Group"), Frame6);
    ChkOpn = new QCheckBox(QStringLiteral("Opening "), Frame6);
    ChkAdd = new QCheckBox(QStringLiteral("Address"), Frame6);
    ChkPhone = new QCheckBox(QStringLiteral("Phone"), Frame6);
    ChkMob = new QCheckBox(QStringLiteral("Mobile"), Frame6);
    ChkGST = new QCheckBox(QStringLiteral("GST NO"), Frame6);
    ChkCST = new QCheckBox(QStringLiteral("CST NO"), Frame6);
    ChkSTN = new QCheckBox(QStringLiteral("Sale Tax No"), Frame6);
    auto* columns = new QGridLayout(Frame6);
    // Box i goes to row i % 5, column i / 5, which gives two columns of five; for example
    // ChkPhone, at index 5, lands at row 0, column 1.
    const QList<QCheckBox*> boxes = columnBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        columns->addWidget(boxes.at(i), i % 5, i / 5);
        boldWhenChecked(boxes.at(i));
    }
    // clicked is emitted by a click and not by setChecked, so ticking the column boxes here
    // triggers no other handler. Unticking one column box leaves Select All ticked.
    connect(ChkAll, &QCheckBox::clicked, this, [this] {
        for (QCheckBox* b : columnBoxes()) {
            b->setChecked(ChkAll->isChecked());
        }
    });
    auto* selectionGrid = new QGridLayout(Frame2);
    selectionGrid->addWidget(ChkGp, 0, 0);
    selectionGrid->addWidget(AtxtGr, 0, 1, Qt::AlignTop);
    selectionGrid->addWidget(ChkSGp, 1, 0);
    selectionGrid->addWidget(AtxtSGr, 1, 1, Qt::AlignTop);
    selectionGrid->addWidget(ChkAll, 2, 0);
    selectionGrid->addWidget(Frame6, 3, 0, 1, 2);
    selectionGrid->setColumnStretch(1, 1);

    JBshow = new QPushButton(QStringLiteral("S H O &W"), this);
    JBshow->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    CmdExit = new QPushButton(QStringLiteral("    E &X I T"), this);
    CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(JBshow);
    buttons->addWidget(CmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SpLebal1);
    layout->addLayout(kinds);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);

    connect(JBshow, &QPushButton::clicked, this, &FrmRpt07::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });

    SetupForm(this);
    placeWhenShown(this, Placement::Designed);
    // Starting on Group disables Frame2, so the filters and columns can only be used once Ledger
    // List is chosen.
    Op1[0]->setChecked(true);
    Op1_Click(0);
}

QList<QCheckBox*> FrmRpt07::columnBoxes() const
{
    // This order decides the grid place of each box in the constructor and the set that Select All
    // ticks. A box left out of this list is neither laid out nor ticked by Select All.
    return {ChkLedNm, ChkGr, ChkSGr, ChkOpn, ChkAdd, ChkPhone, ChkMob, ChkGST, ChkCST, ChkSTN};
}

void FrmRpt07::Op1_Click(int index)
{
    // Only index 2 (Ledger List) enables the frame. For groups and sub-groups the filters are
    // greyed but keep their ticks and texts.
    Frame2->setEnabled(index == 2);
}

AccountListSelection FrmRpt07::selection() const
{
    AccountListSelection s;
    // After the constructor one of the three buttons is checked; when neither of the first two is,
    // the kind falls to Ledgers.
    s.kind = Op1[0]->isChecked()   ? AccountListSelection::Kind::Groups
             : Op1[1]->isChecked() ? AccountListSelection::Kind::SubGroups
                                   : AccountListSelection::Kind::Ledgers;
    // The texts and ticks are copied whatever the kind and whether or not the boxes are enabled,
    // so whatever they hold is passed on.
    s.group = AtxtGr->Text();
    s.subGroup = AtxtSGr->Text();
    s.byGroup = ChkGp->isChecked();
    s.bySubGroup = ChkSGp->isChecked();
    s.name = ChkLedNm->isChecked();
    s.groupColumn = ChkGr->isChecked();
    s.subGroupColumn = ChkSGr->isChecked();
    s.opening = ChkOpn->isChecked();
    s.address = ChkAdd->isChecked();
    s.phone = ChkPhone->isChecked();
    s.mobile = ChkMob->isChecked();
    s.gst = ChkGST->isChecked();
    s.cst = ChkCST->isChecked();
    s.salesTax = ChkSTN->isChecked();
    return s;
}

void FrmRpt07::JBshow_Click()
{
    const AccountListSelection s = selection();
    QString path;
    // writeAccountList fills path through the pointer. When act's result tests false, the viewer
    // is not opened and the screen stays as it is.
    if (!act({}, [&] { return writeAccountList(company(), s, globals().CompanyName, &path); })) {
        return;
    }
    // The report's path is handed over through globals().ReportFile before the viewer is opened
    // with ShowReport(0).
    globals().ReportFile = path;
    viewer::ShowReport(0);
}

} // namespace mb::accounts
