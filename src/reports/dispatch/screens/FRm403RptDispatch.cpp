/*
 * Builds the dispatch report screen and runs the reports chosen on it. Each report checkbox sits
 * in a grid row with its filter lookups, and the date range and buttons sit below. A click on a
 * report box is handled through the interlocks_ table. It unticks the other report boxes except
 * those the clicked box keeps, disables filters, runs the box's own handler and bolds its label.
 * SHOW turns the ticks into a DispatchTicks and the filter texts into a DispatchSelection, asks
 * reportsToRun which reports to write, and opens the viewer on each one that is written. A
 * double-click on the title strip is caught by eventFilter, checks the challan module right and
 * asks the screen opener for the grade tool.
 */
#include "reports/dispatch/screens/FRm403RptDispatch.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenBusy.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"
#include "signin/screens/ModuleRight.h"
#include "viewer/screens/ShowReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::dispatch {

namespace {

// The module of this screen's right, and of the challan grade tool's.
constexpr int DispatchModule = 4;
constexpr int ChallanModule = 1;

// When a list is given, the lookup's rows come from a function that queries the company database
// for that list. The list is copied into the function by value. With upperCase, each key press is
// passed by reference through ConvertKeyCase, which can change the key before the box takes it;
// the tag is a throwaway.
Atext* lookup(QWidget* parent, std::optional<LookupList> list, bool upperCase)
{
    auto* box = new Atext(parent);
    if (list) {
        box->setListRows([l = *list] { return lookupValues(data::companyDb(), l); });
    }
    if (upperCase) {
        QObject::connect(box, &Atext::KeyPress, box, [](int& key) {
            int tag = 0;
            ConvertKeyCase({}, key, UpperCase, tag);
        });
    }
    return box;
}

QDateEdit* dateBox(QWidget* parent)
{
    // Both date boxes start at today, so a fresh screen's period runs from today to today.
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

FRm403RptDispatch::FRm403RptDispatch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRm403RptDispatch"));
    setWindowTitle(QStringLiteral("Report (Dispatch)"));
    setProperty("FixedBorder", true);

    Label1 = new QLabel(QStringLiteral("R e p o r t   ( D i s p a t c h ) "), this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Raised);
    Label1->setMinimumHeight(30);
    // The title label's events pass through this widget's eventFilter, which is how a double-click
    // reaches Label1_DblClick.
    Label1->installEventFilter(this);

    chParty = new QCheckBox(QStringLiteral("Praty Wise(Invoice)"), this);
    AtParty = lookup(this, LookupList::Parties, true);
    AtParty->setObjectName(QStringLiteral("AtParty"));
    Chgrd = new QCheckBox(QStringLiteral("Party Wise(Challan)"), this);
    atgrd = lookup(this, LookupList::Parties, true);
    atgrd->setObjectName(QStringLiteral("atgrd"));
    Check1 = new QCheckBox(QStringLiteral("Detail"), this);
    Chden = new QCheckBox(QStringLiteral("Denier Wise"), this);
    Atden = lookup(this, LookupList::Deniers, false);
    Atden->setObjectName(QStringLiteral("Atden"));
    Chlot = new QCheckBox(QStringLiteral("Merge Wise"), this);
    atlot = lookup(this, LookupList::Merges, false);
    atlot->setObjectName(QStringLiteral("atlot"));
    chkBx = new QCheckBox(QStringLiteral("Box"), this);
    auto* gradeLabel = new QLabel(QStringLiteral("Grade : "), this);
    AtxtGrade = lookup(this, LookupList::Grades, true);
    AtxtGrade->setObjectName(QStringLiteral("AtxtGrade"));
    ChGrade = new QCheckBox(QStringLiteral("Grade Wise"), this);
    Atgrade = lookup(this, LookupList::Grades, true);
    Atgrade->setObjectName(QStringLiteral("Atgrade"));
    Chbox = new QCheckBox(QStringLiteral("Box Wise"), this);
    ChDtSum = new QCheckBox(QStringLiteral("&Date Wise Summary"), this);
    ChDaily = new QCheckBox(QStringLiteral("Daily Report - With Address,Excise"), this);
    AtdenD = lookup(this, LookupList::Deniers, false);
    AtdenD->setObjectName(QStringLiteral("AtdenD"));
    ChDSummary = new QCheckBox(QStringLiteral("Summary"), this);
    CheOct = new QCheckBox(QStringLiteral("Octroi Report"), this);
    // The challan range lookups get no list, so they have no rows to pick from.
    Atchal1 = lookup(this, std::nullopt, false);
    Atchal1->setObjectName(QStringLiteral("Atchal1"));
    auto* chalTo = new QLabel(QStringLiteral("To :"), this);
    Atchal2 = lookup(this, std::nullopt, false);
    Atchal2->setObjectName(QStringLiteral("Atchal2"));
    chkboxtobox = new QCheckBox(QStringLiteral("&Box to Box"), this);
    lblSr = new QLabel(QStringLiteral("Series : "), this);
    txtSrBx = new QLineEdit(this);
    setTypingLimit(txtSrBx, 1);
    txtSrBx->setMaximumWidth(40);
    auto* boxFrom = new QLabel(QStringLiteral("From :"), this);
    txtBoxNo1 = new QLineEdit(this);
    auto* boxTo = new QLabel(QStringLiteral("To :"), this);
    txtBoxNo2 = new QLineEdit(QStringLiteral(" "), this);
    // Both box-number fields take digits only and stay disabled until the box-to-box handler turns
    // them on.
    for (QLineEdit* e : {txtBoxNo1, txtBoxNo2}) {
        installKeyFilter(e, KeyFilterKind::Digits);
        e->setEnabled(false);
    }
    // The series label and field stay hidden until Box to Box is ticked.
    lblSr->hide();
    txtSrBx->hide();
    ChExcDuty = new QCheckBox(QStringLiteral("Invoice - Excise Duty"), this);
    Check2 = new QCheckBox(QStringLiteral("Transport"), this);
    Atext1 = lookup(this, LookupList::Transports, true);
    Atext1->setObjectName(QStringLiteral("Atext1"));
    ChDenSumm = new QCheckBox(QStringLiteral("Denior Wise Sale Summary"), this);
    Check3 = new QCheckBox(QStringLiteral("Velmor Report"), this);
    // This box shows only when the last three characters of CompanyPlaNo match a fixed code.
    // ticks() ignores it while it is hidden, even if it is checked.
    Check3->setVisible(globals().CompanyPlaNo.right(3) == QLatin1String("ZQP"));

    auto* fromLabel = new QLabel(QStringLiteral("From :"), this);
    DT1 = dateBox(this);
    auto* toLabel = new QLabel(QStringLiteral("To :"), this);
    DT2 = dateBox(this);
    JBshow = new QPushButton(QStringLiteral("S H O &W"), this);
    JBshow->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    CmdExit = new QPushButton(QStringLiteral("    E &X I T"), this);
    CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Each widget goes into the current row, in the column given by its index, and a nullptr
    // leaves that cell empty. In the box-number row, for example, column 0 stays blank, so From
    // starts under the series label. Every call moves on one row.
    auto place = [&](QList<QWidget*> widgets) {
        for (int c = 0; c < widgets.size(); ++c) {
            if (widgets[c]) {
                grid->addWidget(widgets[c], row, c);
            }
        }
        ++row;
    };
    place({chParty, AtParty});
    place({Chgrd, atgrd, Check1});
    place({Chden, Atden});
    place({Chlot, atlot, chkBx, gradeLabel, AtxtGrade});
    place({ChGrade, Atgrade});
    place({Chbox});
    place({ChDtSum});
    place({ChDaily, AtdenD, ChDSummary});
    place({CheOct, Atchal1, chalTo, Atchal2});
    place({chkboxtobox, lblSr, txtSrBx});
    place({nullptr, boxFrom, txtBoxNo1, boxTo, txtBoxNo2});
    place({ChExcDuty});
    place({Check2, Atext1});
    place({ChDenSumm, Check3});
    // Columns 1 and 4 hold the lookups and number fields, so they take the spare width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(fromLabel);
    dates->addWidget(DT1);
    dates->addSpacing(20);
    dates->addWidget(toLabel);
    dates->addWidget(DT2);
    dates->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(JBshow);
    buttons->addWidget(CmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    // These are the five filter lookups that the summary-style reports switch off.
    const QList<QWidget*> allFilters{atlot, Atgrade, AtParty, Atden, atgrd};
    // enable(w) makes a handler that turns w on at every click, ticked or not, so unticking leaves
    // the lookup enabled.
    auto enable = [](QWidget* w) { return [w](bool) { w->setEnabled(true); }; };
    // Each entry holds the box, the report boxes it leaves ticked, the widgets it disables, a
    // handler for every click, and whether the label goes bold. For example, ticking Chden unticks
    // every report box but ChDaily, ChExcDuty and Check3. It disables atlot, Atgrade, AtParty and
    // atgrd, enables Atden and bolds "Denier Wise".
    interlocks_ = {
        {chParty, {ChExcDuty, Check3}, {atlot, Atgrade, atgrd, Atden}, enable(AtParty), true},
        {Chgrd, {ChExcDuty, Check3}, {atlot, Atgrade, AtParty, Atden}, enable(atgrd), true},
        {Chden, {ChDaily, ChExcDuty, Check3}, {atlot, Atgrade, AtParty, atgrd}, enable(Atden), true},
        {Chlot,
         {ChDaily, ChExcDuty, Check3},
         {Atden, Atgrade, AtParty, atgrd},
         [this](bool ticked) {
             atlot->setEnabled(true);
             // Unticking Merge Wise also clears the Box tick that belongs to it.
             if (!ticked) {
                 chkBx->setChecked(false);
             }
         },
         true},
        {ChGrade, {ChExcDuty, Check3}, {atlot, atgrd, AtParty, Atden}, enable(Atgrade), true},
        {Chbox, {chkboxtobox, ChExcDuty, Check3}, allFilters, {}, true},
        {ChDtSum, {ChExcDuty, Check3}, allFilters, {}, true},
        {ChDaily, {ChExcDuty, Check3}, {atlot, Atgrade, atgrd, Atden}, {}, false},
        {CheOct, {Check3}, {atlot, Atgrade, atgrd, Atden}, {}, false},
        {chkboxtobox,
         {ChDaily, Check3},
         {},
         [this](bool ticked) {
             // The number fields and the series field are usable only while Box to Box is ticked.
             txtBoxNo1->setEnabled(ticked);
             txtBoxNo2->setEnabled(ticked);
             lblSr->setVisible(ticked);
             txtSrBx->setVisible(ticked);
         },
         false},
        {ChExcDuty, {ChDaily, Check3}, allFilters, {}, true},
        {Check2,
         {ChDaily, Check3},
         {atlot, Atgrade, atgrd, Atden},
         [this](bool ticked) {
             // The transport lookup is on only while its box is ticked, and it is cleared at each
             // click so an earlier name is not carried over.
             Atext1->setEnabled(ticked);
             Atext1->setText({});
         },
         true},
        {ChDenSumm, {Check3}, {atlot, Atgrade, atgrd, Atden}, {}, false},
    };
    // These connections need the filled table, since each click looks its box up in interlocks_.
    // The clicked signal comes only from the user, not from setChecked.
    for (const Interlock& i : interlocks_) {
        connect(i.box, &QCheckBox::clicked, this, [this, box = i.box] { reportBoxClicked(box); });
    }

    connect(JBshow, &QPushButton::clicked, this, &FRm403RptDispatch::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });

    SetupForm(this);
    signin::guardModuleRight(this, DispatchModule);
}

void FRm403RptDispatch::untick(QCheckBox* box)
{
    // Clearing a box in code emits no clicked signal, so the handler is called directly. This runs
    // the unticked box's own handler and removes its bold. The handler is called with ticked
    // false, so it unticks nothing further. Boxes already clear are left alone.
    if (box->isChecked()) {
        box->setChecked(false);
        reportBoxClicked(box);
    }
}

void FRm403RptDispatch::reportBoxClicked(QCheckBox* box)
{
    const auto it = std::find_if(interlocks_.cbegin(), interlocks_.cend(),
                                 [box](const Interlock& i) { return i.box == box; });
    // A box with no table entry does nothing.
    if (it == interlocks_.cend()) {
        return;
    }
    const Interlock lock = *it;
    const bool ticked = box->isChecked();
    // Only a tick unticks other boxes and disables filters. Unticking enables nothing but what the
    // box's own handler turns on.
    if (ticked) {
        for (const Interlock& other : interlocks_) {
            if (other.box != box && !lock.keep.contains(other.box)) {
                untick(other.box);
            }
        }
        for (QWidget* w : lock.disable) {
            w->setEnabled(false);
        }
    }
    // The handler runs on both ticks and unticks.
    if (lock.everyClick) {
        lock.everyClick(ticked);
    }
    if (lock.bold) {
        QFont f = box->font();
        f.setBold(ticked);
        box->setFont(f);
    }
}

// Every field is read whatever is ticked, and unticked boxes still give their filter text.
DispatchSelection FRm403RptDispatch::selection() const
{
    DispatchSelection s;
    s.from = DT1->date();
    s.to = DT2->date();
    s.party = AtParty->Text();
    s.challanParty = atgrd->Text();
    s.challanDetail = Check1->isChecked();
    s.denier = Atden->Text();
    s.lot = atlot->Text();
    s.lotGrade = AtxtGrade->Text();
    s.lotBoxes = chkBx->isChecked();
    s.grade = Atgrade->Text();
    s.transport = Atext1->Text();
    s.dailyDenier = AtdenD->Text();
    s.dailySummaryOnly = ChDSummary->isChecked();
    s.challanFrom = Atchal1->Text();
    s.challanTo = Atchal2->Text();
    s.boxSeries = txtSrBx->text();
    s.boxFrom = txtBoxNo1->text();
    s.boxTo = txtBoxNo2->text();
    return s;
}

DispatchTicks FRm403RptDispatch::ticks() const
{
    DispatchTicks t;
    t.partyInvoices = chParty->isChecked();
    t.challanParty = Chgrd->isChecked();
    t.denier = Chden->isChecked();
    t.merge = Chlot->isChecked();
    t.grade = ChGrade->isChecked();
    t.boxes = Chbox->isChecked();
    t.date = ChDtSum->isChecked();
    t.daily = ChDaily->isChecked();
    t.octroi = CheOct->isChecked();
    t.boxToBox = chkboxtobox->isChecked();
    t.excise = ChExcDuty->isChecked();
    t.transport = Check2->isChecked();
    t.denierSale = ChDenSumm->isChecked();
    // A hidden Check3 never asks for the invoice register.
    t.invoiceRegister = !Check3->isHidden() && Check3->isChecked();
    return t;
}

void FRm403RptDispatch::JBshow_Click()
{
    // With no report to run, SHOW does nothing and shows no message.
    const QList<DispatchReport> run = reportsToRun(ticks(), Check1->isChecked());
    if (run.isEmpty()) {
        return;
    }
    const DispatchSelection s = selection();
    ScreenBusy busy(this);
    // No path leaves between here and restoreOverrideCursor, so the cursor and busy state are
    // always undone, even when no head is read.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The report head is read once and shared by every report. If act yields none, no report is
    // written.
    const auto head = act({}, [] { return reportHead(data::companyDb(), globals().CompanyName); });
    if (head) {
        for (DispatchReport report : run) {
            QString path;
            // A report that fails is skipped and the loop goes on. Each report that succeeds sets
            // ReportFile before the viewer opens, so the viewer shows that report's file.
            const Outcome o = act({}, [&] { return writeDispatchReport(data::companyDb(), report, s, *head, &path); });
            if (o.ok()) {
                globals().ReportFile = path;
                viewer::ShowReport(0);
            }
        }
    }
    QApplication::restoreOverrideCursor();
    busy.end();
}

void FRm403RptDispatch::Label1_DblClick()
{
    // The grade tool changes challans: it needs the challan module with
    // its edit right, not only this report's right.
    const auto right = signin::findModuleRight(globals().RightsArray, ChallanModule);
    // Both a missing right and a false one are refused.
    if (!right || !*right) {
        MsgBox(QStringLiteral(" You Are Not Authorised To Access This Modul "), QStringLiteral("Access Denied"),
               MsgIcon::Critical);
        return;
    }
    // With no opener set, or one that returns nullptr, the user gets a message instead.
    QWidget* tool = opener_ ? opener_(this, QStringLiteral("frmgradchg")) : nullptr;
    if (!tool) {
        MsgBox(QStringLiteral("The challan grade tool is not available."), QStringLiteral("Report (Dispatch)"),
               MsgIcon::Information);
    }
}

void FRm403RptDispatch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring and focus happen on the first show only. The zero timer runs them after the show
    // has finished, when the widget has its laid-out size.
    if (!placed_) {
        placed_ = true;
        QTimer::singleShot(0, this, [this] {
            CenterForm(this);
            chParty->setFocus(Qt::OtherFocusReason);
        });
    }
}

bool FRm403RptDispatch::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the title is consumed. Every other event goes on to the default handling.
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        Label1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mb::dispatch
