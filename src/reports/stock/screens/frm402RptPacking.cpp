/*
 * Builds the packing report screen: a grid of report boxes, filter lookups, a box range and a date
 * range. A table of interlocks, run on each click, ticks and unticks the other boxes and enables,
 * empties or disables their controls. JBshow_Click copies the controls into a choices struct and a
 * ticks struct, asks productionRun which reports the ticks call for, and hands a writer for each
 * to runReports. At construction the series combo is filled from the company database, and the
 * screen is guarded by its module right.
 */
#include "reports/stock/screens/frm402RptPacking.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/FillCombo.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "reports/stock/BoxLists.h"
#include "signin/screens/AdminScreens.h"
#include "signin/screens/ModuleRight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::stock {

namespace {

// The rights row of the packing report.
constexpr int PackingReportModule = 3;

// The lambda captures only the column, so the rows are read from the company database each time
// the box calls it, not here.
Atext* lookup(QWidget* parent, BoxColumn column)
{
    auto* box = new Atext(parent);
    box->setListRows([column] { return boxColumnValues(data::companyDb(), column); });
    return box;
}

QDateEdit* datePicker(QWidget* parent)
{
    // Starts on today's date, shown as day/month/year, with a calendar popup.
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

frm402RptPacking::frm402RptPacking(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm402RptPacking"));
    setWindowTitle(QStringLiteral("  "));
    setProperty("FixedBorder", true);

    Label1 = new QLabel(QStringLiteral("R e p o r t   ( P a c k i n g ) "), this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(14.25);
    Label1->setFont(titleFont);

    auto* frame = new QGroupBox(this);
    ComPro = new QComboBox(frame);
    ComPro->addItems({QStringLiteral("Production"), QStringLiteral("Row Mat."), QStringLiteral("RePacking")});
    chooseFromListOnly(ComPro);
    ComSr = new QComboBox(frame);
    ComSr->setEditable(true);
    Chden = new QCheckBox(QStringLiteral("Denier Wise"), frame);
    denbox = new QCheckBox(QStringLiteral("Box "), frame);
    AtParty = lookup(frame, BoxColumn::Denier);
    AtParty->setObjectName(QStringLiteral("AtParty"));
    Chlot = new QCheckBox(QStringLiteral("Merge Wise"), frame);
    lotbox = new QCheckBox(QStringLiteral("Box "), frame);
    Check1 = new QCheckBox(QStringLiteral("Tube"), frame);
    atlot = lookup(frame, BoxColumn::Lot);
    atlot->setObjectName(QStringLiteral("atlot"));
    AtxtGrade = lookup(frame, BoxColumn::Grade);
    AtxtGrade->setObjectName(QStringLiteral("AtxtGrade"));
    ChGrade = new QCheckBox(QStringLiteral("Grade Wise"), frame);
    GrdBox = new QCheckBox(QStringLiteral("Box "), frame);
    Atgrade = lookup(frame, BoxColumn::Grade);
    Atgrade->setObjectName(QStringLiteral("Atgrade"));
    Chsz = new QCheckBox(QStringLiteral("SZ Wise"), frame);
    CBsz = new QCheckBox(QStringLiteral("Box "), frame);
    Cs = new QCheckBox(QStringLiteral("S"), frame);
    CZ = new QCheckBox(QStringLiteral("Z"), frame);
    Chbox = new QCheckBox(QStringLiteral("Box Wise"), frame);
    ChType = new QCheckBox(QStringLiteral("Type"), frame);
    AtType = lookup(frame, BoxColumn::EntryType);
    AtType->setObjectName(QStringLiteral("AtType"));
    OpB[0] = new QRadioButton(QStringLiteral("1"), frame);
    OpB[1] = new QRadioButton(QStringLiteral("2"), frame);
    OpB[0]->setChecked(true);
    ChMAcNo = new QCheckBox(QStringLiteral("M/C"), frame);
    ChDtSum = new QCheckBox(QStringLiteral("&Date Wise Summary"), frame);
    ChMoSum = new QCheckBox(QStringLiteral("&Month Wise Summary"), frame);
    chkboxtobox = new QCheckBox(QStringLiteral("&Box to Box"), frame);
    lblSr = new QLabel(QStringLiteral("Series : "), frame);
    txtSrBx = new QLineEdit(frame);
    // The series takes a single character.
    setTypingLimit(txtSrBx, 1);
    txtBoxNo1 = new QLineEdit(frame);
    // This field starts with a single blank. choices() passes the text as it is, so boxTo is " "
    // unless the user edits it.
    txtBoxNo2 = new QLineEdit(QStringLiteral(" "), frame);
    DT1 = datePicker(frame);
    DT2 = datePicker(frame);
    // These start disabled and are enabled by clicks: denbox by Chden, lotbox by Chlot, GrdBox by
    // ChGrade, CBsz by Chsz, the box range by chkboxtobox, and Cs and CZ by CBsz's own reaction.
    for (QWidget* w : std::initializer_list<QWidget*>{denbox, lotbox, GrdBox, CBsz, Cs, CZ, txtBoxNo1, txtBoxNo2}) {
        w->setEnabled(false);
    }
    // Both twists start ticked, so twistS and twistZ are both true unless the user clears one.
    Cs->setChecked(true);
    CZ->setChecked(true);
    // The series label and field appear only when chkboxtobox's interlock shows them.
    lblSr->hide();
    txtSrBx->hide();

    auto* grid = new QGridLayout(frame);
    // Each row++ sits on the last widget of a grid row. The grade filter AtxtGrade gets a row of
    // its own under the merge row.
    int row = 0;
    auto label = [frame](const char* text) { return new QLabel(QString::fromLatin1(text), frame); };
    grid->addWidget(label("Prod. Type :"), row, 0);
    grid->addWidget(ComPro, row, 1);
    grid->addWidget(label("Series :"), row, 2, Qt::AlignRight);
    grid->addWidget(ComSr, row++, 3);
    grid->addWidget(Chden, row, 0);
    grid->addWidget(denbox, row, 1);
    grid->addWidget(AtParty, row++, 2, 1, 2);
    grid->addWidget(Chlot, row, 0);
    grid->addWidget(lotbox, row, 1);
    grid->addWidget(Check1, row, 2);
    grid->addWidget(atlot, row++, 3);
    grid->addWidget(label("Grade : "), row, 2, Qt::AlignRight);
    grid->addWidget(AtxtGrade, row++, 3);
    grid->addWidget(ChGrade, row, 0);
    grid->addWidget(GrdBox, row, 1);
    grid->addWidget(Atgrade, row++, 2, 1, 2);
    grid->addWidget(Chsz, row, 0);
    grid->addWidget(CBsz, row, 1);
    grid->addWidget(Cs, row, 2);
    grid->addWidget(CZ, row++, 3);
    grid->addWidget(Chbox, row, 0);
    grid->addWidget(ChType, row, 1);
    grid->addWidget(AtType, row, 2);
    auto* layouts = new QHBoxLayout;
    layouts->addWidget(OpB[0]);
    layouts->addWidget(OpB[1]);
    grid->addLayout(layouts, row++, 3);
    grid->addWidget(ChMAcNo, row, 0);
    grid->addWidget(ChDtSum, row, 1);
    grid->addWidget(ChMoSum, row++, 2, 1, 2);
    grid->addWidget(chkboxtobox, row, 0);
    grid->addWidget(lblSr, row, 1, Qt::AlignRight);
    grid->addWidget(txtSrBx, row++, 2);
    grid->addWidget(label("From :"), row, 0, Qt::AlignRight);
    grid->addWidget(txtBoxNo1, row, 1);
    grid->addWidget(label("To :"), row, 2, Qt::AlignRight);
    grid->addWidget(txtBoxNo2, row++, 3);
    grid->addWidget(label("From :"), row, 0, Qt::AlignRight);
    grid->addWidget(DT1, row, 1);
    grid->addWidget(label("To :"), row, 2, Qt::AlignRight);
    grid->addWidget(DT2, row++, 3);
    grid->setColumnStretch(3, 1);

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

    // The interlocks: what a click does, and what a click that leaves the
    // box ticked does besides.
    const QList<Interlock> rules = {
        {Chden, true, {AtParty}, {Chlot, ChMAcNo, ChGrade, ChDtSum, Chbox, ChMoSum, chkboxtobox, Chsz}, {atlot, Atgrade},
         {lotbox, GrdBox}, {denbox}},
        {denbox, true, {AtParty}, {Chlot, ChMAcNo, ChGrade, ChDtSum, Chbox, ChMoSum, lotbox, GrdBox}, {},
         {atlot, Atgrade}, {}},
        {Chlot, true, {atlot}, {ChMAcNo, Chsz, Chden, ChGrade, ChDtSum, Chbox, ChMoSum, chkboxtobox}, {AtParty, Atgrade},
         {denbox, GrdBox}, {lotbox}},
        {lotbox, true, {atlot}, {Chden, ChGrade, ChDtSum, Chbox, ChMoSum, denbox, GrdBox}, {}, {AtParty, Atgrade}, {}},
        {ChMAcNo, false, {}, {Chlot, Chsz, Chden, ChGrade, ChDtSum, Chbox, ChMoSum, chkboxtobox}, {AtParty, Atgrade},
         {denbox, GrdBox}, {lotbox}},
        {ChGrade, true, {Atgrade}, {Chsz, Chden, Chlot, ChMAcNo, ChDtSum, Chbox, ChMoSum, chkboxtobox}, {atlot, AtParty},
         {denbox, lotbox}, {GrdBox}},
        {GrdBox, true, {Atgrade}, {Chlot, ChMAcNo, Chden, ChDtSum, Chbox, ChMoSum, lotbox, denbox}, {}, {atlot, AtParty},
         {}},
        {Chsz, true, {}, {Chlot, ChMAcNo, ChGrade, ChDtSum, Chbox, ChMoSum, chkboxtobox}, {atlot, Atgrade},
         {lotbox, GrdBox}, {CBsz}},
        {Chbox, true, {}, {Chsz, Chden, Chlot, ChMAcNo, ChDtSum, ChMoSum, ChGrade}, {Atgrade, atlot, AtParty},
         {denbox, lotbox, GrdBox}, {}},
        {ChDtSum, true, {}, {Chsz, Chden, Chlot, ChMAcNo, ChGrade, Chbox, ChMoSum, chkboxtobox},
         {Atgrade, atlot, AtParty}, {denbox, lotbox, GrdBox}, {}},
        {ChMoSum, true, {}, {Chsz, Chden, Chlot, ChMAcNo, Chbox, ChDtSum, ChGrade, chkboxtobox},
         {Atgrade, atlot, AtParty}, {denbox, lotbox, GrdBox}, {}},
        {chkboxtobox, false, {}, {Chden, ChGrade, ChDtSum, Chbox, ChMoSum, Chlot, ChMAcNo, Chsz}, {}, {},
         {txtBoxNo1, txtBoxNo2, txtSrBx, lblSr}},
    };
    // Each rule is copied into its lambda, so the local list may end with the constructor.
    for (const Interlock& rule : rules) {
        reactions_.on(rule.box, [this, rule] { react(rule); });
    }
    // CBsz has no interlock: its only reaction makes S and Z choosable exactly while it is ticked.
    reactions_.on(CBsz, [this] {
        Cs->setEnabled(CBsz->isChecked());
        CZ->setEnabled(CBsz->isChecked());
    });
    // The connections are made after Cs and CZ were ticked above, so their captions turn bold only
    // from their next toggle on.
    for (QCheckBox* b : {Cs, CZ}) {
        boldWhenTicked(b);
    }

    // Only a text that maps to a letter changes typeLetter_. Until then the rows use the header's
    // starting letter "R".
    connect(ComPro, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        const QString letter = productionTypeLetter(text);
        if (!letter.isEmpty()) {
            typeLetter_ = letter;
        }
    });
    connect(JBshow, &QPushButton::clicked, this, &frm402RptPacking::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });

    // If reading the series fails, the combo holds only "All". The edit text is set to "ALL",
    // which choices() passes as the series until the user changes it.
    SetupForm(this);
    if (const auto series = act(QString(), [] { return boxSeriesLetters(data::companyDb()); })) {
        FillCombo(ComSr, *series);
    }
    ComSr->addItem(QStringLiteral("All"));
    ComSr->setEditText(QStringLiteral("ALL"));
    // Row 3 of the rights decides whether this screen may be used.
    signin::guardModuleRight(this, PackingReportModule);
    // Deferred to the event loop, so centering and focus happen after construction has finished.
    QTimer::singleShot(0, this, [this] {
        CenterForm(this);
        ComPro->setFocus(Qt::OtherFocusReason);
    });
}

void frm402RptPacking::react(const Interlock& rule)
{
    QCheckBox* box = rule.box;
    const bool on = box->isChecked();
    if (rule.bold) {
        QFont f = box->font();
        f.setBold(on);
        box->setFont(f);
    }
    // This runs whether the click ticked or cleared the box, so clearing Chden still leaves
    // AtParty enabled.
    for (QWidget* w : rule.enableOnClick) {
        w->setEnabled(true);
    }
    // On clearing, only Chsz and chkboxtobox undo what they enabled. Other boxes leave their
    // controls as they were; for example, denbox stays enabled after Chden is cleared.
    if (!on) {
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
    // Unticking comes first because each cleared box's reaction enables its own filter (clearing
    // Chlot enables atlot). The emptying and disabling that follows then turns those filters off
    // again.
    for (QCheckBox* other : rule.unticks) {
        reactions_.untick(other);
    }
    for (Atext* filter : rule.emptyAndDisable) {
        filter->setText({});
        filter->setEnabled(false);
    }
    for (QWidget* w : rule.disable) {
        w->setEnabled(false);
    }
    // Showing matters for lblSr and txtSrBx, which start hidden.
    for (QWidget* w : rule.enable) {
        w->setEnabled(true);
        w->show();
    }
}

// Every control is read whether or not it is enabled; filters that an interlock emptied come back
// as empty text. The merge grade comes from AtxtGrade and the grade report's filter from Atgrade.
PackingChoices frm402RptPacking::choices() const
{
    PackingChoices c;
    c.rows.typeLetter = typeLetter_;
    c.rows.series = ComSr->currentText();
    c.rows.from = DT1->date();
    c.rows.to = DT2->date();
    c.company = globals().CompanyName;
    c.denier = AtParty->Text();
    c.denierBoxes = denbox->isChecked();
    c.mergeLot = atlot->Text();
    c.mergeGrade = AtxtGrade->Text();
    c.mergeBoxes = lotbox->isChecked();
    c.mergeChosen = Chlot->isChecked();
    c.tube = Check1->isChecked();
    c.grade = Atgrade->Text();
    c.gradeBoxes = GrdBox->isChecked();
    c.twistBoxes = CBsz->isChecked();
    c.twistS = Cs->isChecked();
    c.twistZ = CZ->isChecked();
    c.entryType = AtType->Text();
    c.typeColumn = ChType->isChecked();
    c.boxSeries = txtSrBx->text();
    c.boxFrom = txtBoxNo1->text();
    c.boxTo = txtBoxNo2->text();
    return c;
}

PackingTicks frm402RptPacking::ticks() const
{
    PackingTicks t;
    t.machine = ChMAcNo->isChecked();
    t.denier = Chden->isChecked();
    t.merge = Chlot->isChecked();
    t.tube = Check1->isChecked();
    t.grade = ChGrade->isChecked();
    t.date = ChDtSum->isChecked();
    t.month = ChMoSum->isChecked();
    t.boxToBox = chkboxtobox->isChecked();
    t.twist = Chsz->isChecked();
    t.boxList = Chbox->isChecked();
    // True when radio button "1" is chosen, false when "2" is.
    t.boxListOne = OpB[0]->isChecked();
    return t;
}

void frm402RptPacking::JBshow_Click()
{
    const PackingChoices c = choices();
    QList<std::function<Outcome(QString*)>> reports;
    for (ProductionReport r : productionRun(ticks())) {
        // Each writer holds its own copy of the choices taken at the click, and looks up the
        // company database only when it runs.
        reports << [c, r](QString* path) { return runProductionReport(data::companyDb(), r, c, path); };
    }
    // When the ticks call for no report, runReports returns at once, without the busy state.
    runReports(this, PB1, reports);
}

} // namespace mb::stock
