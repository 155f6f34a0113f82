/*
 * Shows the stock report screen. Ticking one report unticks the other report choices and clears
 * the listed Box options. Extra controls are enabled only for "SZ Wise" (its Box option) and "Box
 * to Box" (the range and series fields). SHOW reads every widget into a StockChoices, reads the
 * six ticks into a StockTicks, and runs each report of stockRun in turn through runReports, which
 * is given the progress bar. The lookup boxes get their lists from the company database through
 * boxColumnValues.
 */
#include "reports/stock/screens/Frm405RptStock.h"

#include "common/Globals.h"
#include "common/screens/Atext.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "reports/stock/BoxLists.h"
#include "signin/screens/AdminScreens.h"
#include "signin/screens/ModuleRight.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::stock {

namespace {

// The rights row of the stock reports.
constexpr int StockModule = 5;

Atext* lookup(QWidget* parent, BoxColumn column)
{
    auto* box = new Atext(parent);
    // The list comes from a lambda that queries data::companyDb() when it runs, not at
    // construction. The screen therefore holds no copy of the values.
    box->setListRows([column] { return boxColumnValues(data::companyDb(), column); });
    return box;
}

} // namespace

Frm405RptStock::Frm405RptStock(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm405RptStock"));
    setWindowTitle(QStringLiteral("  "));
    setProperty("FixedBorder", true);

    Label1 = new QLabel(QStringLiteral("R e p o r t   (S t o c k ) "), this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPointSize(14);
    Label1->setFont(titleFont);

    auto* frame = new QGroupBox(this);
    TxtType = lookup(frame, BoxColumn::EntryType);
    TxtType->setObjectName(QStringLiteral("TxtType"));
    Chden = new QCheckBox(QStringLiteral("Denier Wise"), frame);
    chkDenBx = new QCheckBox(QStringLiteral("Box"), frame);
    Atden = lookup(frame, BoxColumn::Denier);
    Atden->setObjectName(QStringLiteral("Atden"));
    Chlot = new QCheckBox(QStringLiteral("Merge Wise"), frame);
    chkMergeBx = new QCheckBox(QStringLiteral("Box"), frame);
    atlot = lookup(frame, BoxColumn::Lot);
    atlot->setObjectName(QStringLiteral("atlot"));
    AtxtGrade = lookup(frame, BoxColumn::Grade);
    AtxtGrade->setObjectName(QStringLiteral("AtxtGrade"));
    ChGrade = new QCheckBox(QStringLiteral("Grade Wise"), frame);
    chkGradeBx = new QCheckBox(QStringLiteral("Box"), frame);
    Atgrade = lookup(frame, BoxColumn::Grade);
    Atgrade->setObjectName(QStringLiteral("Atgrade"));
    Chsz = new QCheckBox(QStringLiteral("SZ Wise"), frame);
    CBsz = new QCheckBox(QStringLiteral("Box "), frame);
    // CBsz stays disabled until "SZ Wise" is ticked. S and Z start ticked but disabled until CBsz
    // is ticked, so a twist box list lists both twists by default.
    CBsz->setEnabled(false);
    Cs = new QCheckBox(QStringLiteral("S"), frame);
    CZ = new QCheckBox(QStringLiteral("Z"), frame);
    for (QCheckBox* b : {Cs, CZ}) {
        b->setChecked(true);
        b->setEnabled(false);
    }
    chkboxtobox = new QCheckBox(QStringLiteral("&Box to Box"), frame);
    txtBoxNo1 = new QLineEdit(frame);
    // The To box starts with a blank. This matches the StockChoices default, and parseBoxRange
    // reads it as 0.
    txtBoxNo2 = new QLineEdit(QStringLiteral(" "), frame);
    txtBoxNo1->setEnabled(false);
    txtBoxNo2->setEnabled(false);
    lblSr = new QLabel(QStringLiteral("Series : "), frame);
    txtSrBx = new QLineEdit(frame);
    // The series is limited to one character typed, and it stays hidden until "Box to Box" is
    // ticked.
    setTypingLimit(txtSrBx, 1);
    lblSr->hide();
    txtSrBx->hide();
    chkStocStment = new QCheckBox(QStringLiteral("&Stock Statemnet"), frame);
    DT1 = new QDateEdit(QDate::currentDate(), frame);
    DT1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT1->setCalendarPopup(true);

    auto* grid = new QGridLayout(frame);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Type :"), frame), row, 0);
    grid->addWidget(TxtType, row++, 1, 1, 3);
    grid->addWidget(Chden, row, 0);
    grid->addWidget(chkDenBx, row, 1);
    grid->addWidget(Atden, row++, 2, 1, 2);
    grid->addWidget(Chlot, row, 0);
    grid->addWidget(chkMergeBx, row, 1);
    grid->addWidget(atlot, row++, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Grade : "), frame), row, 1);
    grid->addWidget(AtxtGrade, row++, 2, 1, 2);
    grid->addWidget(ChGrade, row, 0);
    grid->addWidget(chkGradeBx, row, 1);
    grid->addWidget(Atgrade, row++, 2, 1, 2);
    grid->addWidget(Chsz, row, 0);
    grid->addWidget(CBsz, row, 1);
    grid->addWidget(Cs, row, 2);
    grid->addWidget(CZ, row++, 3);
    grid->addWidget(chkboxtobox, row, 0);
    grid->addWidget(lblSr, row, 1);
    grid->addWidget(txtSrBx, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("From :"), frame), row, 0, Qt::AlignRight);
    grid->addWidget(txtBoxNo1, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("To:"), frame), row, 2, Qt::AlignRight);
    grid->addWidget(txtBoxNo2, row++, 3);
    grid->addWidget(chkStocStment, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Date :"), frame), row, 0, Qt::AlignRight);
    grid->addWidget(DT1, row++, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    PB1 = new QProgressBar(this);
    PB1->hide();
    JBshow = new QPushButton(QStringLiteral("S H O &W"), this);
    JBshow->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    CmdExit = new QPushButton(QStringLiteral("    E &X I T"), this);
    CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(JBshow);
    buttons->addWidget(CmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(frame);
    layout->addWidget(PB1);
    layout->addLayout(buttons);

    // Clicks: each report choice clears the others and the Box options its
    // row names; "SZ Wise" and "&Box to Box" have effects of their own.
    const QList<std::pair<QCheckBox*, QList<QCheckBox*>>> clears = {
        {Chden, {chkGradeBx, chkMergeBx}},          {Chlot, {chkDenBx, chkGradeBx}},
        {ChGrade, {chkDenBx, chkMergeBx}},          {Chsz, {chkGradeBx, chkMergeBx}},
        {chkboxtobox, {chkDenBx, chkMergeBx, chkGradeBx}}, {chkStocStment, {chkDenBx, chkGradeBx}}};
    for (const auto& [box, boxOptions] : clears) {
        // The tick itself, not the click, decides the branch. Unticking reverses only what SZ Wise
        // and Box to Box enabled. Every other report just returns.
        reactions_.on(box, [this, box = box, boxOptions = boxOptions] {
            if (box == Chsz) {
                // The "SZ Wise" label turns bold while it is ticked and plain when it is not.
                QFont f = Chsz->font();
                f.setBold(Chsz->isChecked());
                Chsz->setFont(f);
            }
            if (!box->isChecked()) {
                if (box == Chsz) {
                    CBsz->setEnabled(false);
                } else if (box == chkboxtobox) {
                    txtBoxNo1->setEnabled(false);
                    txtBoxNo2->setEnabled(false);
                    lblSr->hide();
                    txtSrBx->hide();
                }
                return;
            }
            // Ticking a report unticks every other report. It clears only the Box options listed
            // for it; for example, Denier Wise clears the merge and grade Box options but keeps
            // its own.
            for (QCheckBox* other : reportBoxes()) {
                if (other != box) {
                    reactions_.untick(other);
                }
            }
            for (QCheckBox* option : boxOptions) {
                option->setChecked(false);
            }
            ticked(box);
        });
    }
    connect(CBsz, &QCheckBox::clicked, this, [this] {
        // S and Z follow the twist Box option. They are usable only in the twist box list, where
        // stockReportSql reads them.
        Cs->setEnabled(CBsz->isChecked());
        CZ->setEnabled(CBsz->isChecked());
    });
    connect(JBshow, &QPushButton::clicked, this, &Frm405RptStock::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });

    SetupForm(this);
    signin::guardModuleRight(this, StockModule);
    // The centring and first focus are deferred to the event loop, so they run after the
    // constructor and SetupForm have returned.
    QTimer::singleShot(0, this, [this] {
        CenterForm(this);
        TxtType->setFocus(Qt::OtherFocusReason);
    });
}

QList<QCheckBox*> Frm405RptStock::reportBoxes() const
{
    return {Chden, Chlot, ChGrade, Chsz, chkboxtobox, chkStocStment};
}

void Frm405RptStock::ticked(QCheckBox* box)
{
    // SZ Wise empties and disables the lot and grade lookups. The twist summary therefore reads
    // c.grade as empty, and the merge filter stays off until another report is ticked.
    if (box == Chsz) {
        atlot->setText({});
        Atgrade->setText({});
        atlot->setEnabled(false);
        Atgrade->setEnabled(false);
        CBsz->setEnabled(true);
        return;
    }
    // The merge and grade filters that "SZ Wise" took away serve the other
    // reports again.
    atlot->setEnabled(true);
    Atgrade->setEnabled(true);
    if (box == chkboxtobox) {
        txtBoxNo1->setEnabled(true);
        txtBoxNo2->setEnabled(true);
        lblSr->show();
        txtSrBx->show();
    }
}

// Every widget is read whatever is ticked. Each report then uses only its own fields from
// StockChoices.
StockChoices Frm405RptStock::choices() const
{
    StockChoices c;
    c.date = DT1->date();
    c.entryType = TxtType->Text();
    c.company = globals().CompanyName;
    c.denier = Atden->Text();
    c.denierBoxes = chkDenBx->isChecked();
    c.mergeLot = atlot->Text();
    c.mergeGrade = AtxtGrade->Text();
    c.mergeBoxes = chkMergeBx->isChecked();
    c.grade = Atgrade->Text();
    c.gradeBoxes = chkGradeBx->isChecked();
    c.twistBoxes = CBsz->isChecked();
    c.twistS = Cs->isChecked();
    c.twistZ = CZ->isChecked();
    c.boxSeries = txtSrBx->text();
    c.boxFrom = txtBoxNo1->text();
    c.boxTo = txtBoxNo2->text();
    return c;
}

StockTicks Frm405RptStock::ticks() const
{
    StockTicks t;
    t.denier = Chden->isChecked();
    t.merge = Chlot->isChecked();
    t.grade = ChGrade->isChecked();
    t.twist = Chsz->isChecked();
    t.boxToBox = chkboxtobox->isChecked();
    t.statement = chkStocStment->isChecked();
    return t;
}

void Frm405RptStock::JBshow_Click()
{
    const StockChoices c = choices();
    QList<std::function<Outcome(QString*)>> reports;
    for (StockReport r : stockRun(ticks())) {
        // Each closure holds its own copy of the choices. It opens the company database only when
        // runReports calls it.
        reports << [c, r](QString* path) { return runStockReport(data::companyDb(), r, c, path); };
    }
    runReports(this, PB1, reports);
}

} // namespace mb::stock
