/*
 * Builds the raw-material purchase screen, turns its ticks and filters into one PurchaseSelection,
 * and on SHOW writes that report from the company database and opens the written file in the
 * viewer. Seven main options untick each other through mainOptionToggled; the denier, merge and
 * grade options each own a list and a Box sub-option, which boxOptionToggled keeps to one at a
 * time. selection() ranks the options in a fixed order, so the party and denier-summary options,
 * which the toggle handlers leave alone, win over the rest.
 */
#include "reports/registers/screens/frm408RptPurROW.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenBusy.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "reports/registers/screens/RegisterScreens.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"
#include "signin/screens/ModuleRight.h"
#include "viewer/screens/ShowReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::reports::registers {

namespace {

constexpr int PurchaseModule = 3;

} // namespace

frm408RptPurROW::frm408RptPurROW(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm408RptPurROW"));
    setWindowTitle(QStringLiteral("  "));
    setProperty("FixedBorder", true);

    Label1 = headingLabel(QStringLiteral("Row Materials Purchase"), this);

    // Each list gets a function that runs its query on data::companyDb() as it stands at each
    // call; every list is capped at 50 characters.
    auto listBox = [this](std::function<QStringList(const QSqlDatabase&)> rows) {
        auto* box = new Atext(this);
        box->setListRows([rows] { return rows(data::companyDb()); });
        box->setMaxLength(50);
        return box;
    };
    ChPartywise = new QCheckBox(QStringLiteral("Partywise"), this);
    Atext1 = listBox(ledgerNames);
    Atext1->setObjectName(QStringLiteral("Atext1"));
    Chden = new QCheckBox(QStringLiteral("Denier Wise"), this);
    denbox = new QCheckBox(QStringLiteral("Box "), this);
    // AtParty holds the denier filter: selection() reads it into s.denier.
    AtParty = listBox(packedDeniers);
    AtParty->setObjectName(QStringLiteral("AtParty"));
    Chlot = new QCheckBox(QStringLiteral("Merge Wise"), this);
    lotbox = new QCheckBox(QStringLiteral("Box "), this);
    atlot = listBox(packedMerges);
    atlot->setObjectName(QStringLiteral("atlot"));
    // Both grade lists use the same query: AtxtGrade, under the merge option, feeds s.mergeGrade,
    // and Atgrade feeds s.grade.
    AtxtGrade = listBox(packedGrades);
    AtxtGrade->setObjectName(QStringLiteral("AtxtGrade"));
    ChGrade = new QCheckBox(QStringLiteral("Grade Wise"), this);
    GrdBox = new QCheckBox(QStringLiteral("Box "), this);
    Atgrade = listBox(packedGrades);
    Atgrade->setObjectName(QStringLiteral("Atgrade"));
    Chbox = new QCheckBox(QStringLiteral("Box Wise"), this);
    ChDtSum = new QCheckBox(QStringLiteral("&Date Wise Summary (Merge)"), this);
    ChDatewise = new QCheckBox(QStringLiteral("&Date Wise Summary"), this);
    ChMoSum = new QCheckBox(QStringLiteral("&Month Wise Summary"), this);
    Chdensumdet = new QCheckBox(QStringLiteral("Denier Summary"), this);
    Check2 = new QCheckBox(QStringLiteral("Denier Summary with Rate"), this);
    // The Box sub-options start disabled; only ticking their main option enables one.
    for (QCheckBox* b : {denbox, lotbox, GrdBox}) {
        b->setEnabled(false);
    }
    DT1 = dateBox(QDate::currentDate(), this);
    DT2 = dateBox(QDate::currentDate(), this);
    JBshow = showButton(this);
    CmdExit = exitButton(this);
    PB1 = new QProgressBar(this);
    PB1->setRange(0, 1);
    PB1->setValue(0);
    PB1->setTextVisible(false);
    // Hidden after a run, the strip keeps its place: the screen is not laid
    // out afresh (and its bottom row cut) after every SHOW.
    QSizePolicy keepPlace = PB1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    PB1->setSizePolicy(keepPlace);
    auto strip = [this](const char* name) {
        auto* label = new SpLebal(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setCaption(QString()); // blank, not its name
        label->setMinimumHeight(24);
        return label;
    };
    SpLebal2 = strip("SpLebal2");
    SpLebal3 = strip("SpLebal3");

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    // row++ on a line's last widget moves to the next row; a listed option takes column 0, its Box
    // column 1 and its list columns 2 and 3.
    int row = 0;
    grid->addWidget(ChPartywise, row, 0);
    grid->addWidget(Atext1, row++, 1, 1, 3);
    grid->addWidget(Chden, row, 0);
    grid->addWidget(denbox, row, 1);
    grid->addWidget(AtParty, row++, 2, 1, 2);
    grid->addWidget(Chlot, row, 0);
    grid->addWidget(lotbox, row, 1);
    grid->addWidget(atlot, row++, 2, 1, 2);
    // The merge grade line has no option of its own: a label in column 1 and AtxtGrade across
    // columns 2 and 3.
    grid->addWidget(new QLabel(QStringLiteral("Grade : "), frame), row, 1);
    grid->addWidget(AtxtGrade, row++, 2, 1, 2);
    grid->addWidget(ChGrade, row, 0);
    grid->addWidget(GrdBox, row, 1);
    grid->addWidget(Atgrade, row++, 2, 1, 2);
    grid->addWidget(Chbox, row++, 0);
    grid->addWidget(ChDtSum, row++, 0, 1, 2);
    grid->addWidget(ChDatewise, row++, 0, 1, 2);
    grid->addWidget(ChMoSum, row++, 0, 1, 2);
    grid->addWidget(Chdensumdet, row++, 0, 1, 2);
    grid->addWidget(Check2, row++, 0, 1, 2);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("From :"), frame));
    period->addWidget(DT1);
    period->addWidget(new QLabel(QStringLiteral("To :"), frame));
    period->addWidget(DT2);
    period->addStretch();
    period->addWidget(JBshow);
    period->addWidget(CmdExit);
    grid->addLayout(period, row++, 0, 1, 4);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(frame);
    auto* strips = new QHBoxLayout;
    strips->addWidget(SpLebal2, 3);
    strips->addWidget(SpLebal3, 1);
    layout->addLayout(strips);
    layout->addWidget(PB1);

    // Partywise and the two denier summaries are not wired here: no other option unticks them, and
    // selection() ranks them first instead.
    for (QCheckBox* b : {Chden, Chlot, ChGrade, Chbox, ChDtSum, ChDatewise, ChMoSum}) {
        connect(b, &QCheckBox::toggled, this, [this, b](bool on) { mainOptionToggled(b, on); });
    }
    // Index i means the same slot in every array here and in the handlers: 0 denier, 1 merge, 2
    // grade.
    const QCheckBox* subs[3] = {denbox, lotbox, GrdBox};
    for (int i = 0; i < 3; ++i) {
        connect(subs[i], &QCheckBox::toggled, this, [this, i](bool on) { boxOptionToggled(i, on); });
    }
    connect(JBshow, &QPushButton::clicked, this, &frm408RptPurROW::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });
    EnterToTab::install(this);
    SetupForm(this);
    signin::guardModuleRight(this, PurchaseModule);
    setTabOrderOf({ChPartywise, Atext1, Chden, denbox, AtParty, Chlot, lotbox, atlot, AtxtGrade, ChGrade, GrdBox, Atgrade,
                   Chbox, ChDtSum, ChDatewise, ChMoSum, Chdensumdet, Check2, DT1, DT2, JBshow, CmdExit});
}

// Ticking one option unticks the others, and each untick re-enters here with on false, enabling
// that option's list before the loop below clears and disables it. Example: with Chden ticked,
// ticking Chlot re-enters for Chden (unbolded, AtParty enabled); then the loop empties and
// disables AtParty and denbox, enables atlot and lotbox, and disables Atgrade and GrdBox.
void frm408RptPurROW::mainOptionToggled(QCheckBox* box, bool on)
{
    QCheckBox* const mains[] = {Chden, Chlot, ChGrade, Chbox, ChDtSum, ChDatewise, ChMoSum};
    Atext* const lists[] = {AtParty, atlot, Atgrade};
    QCheckBox* const subs[] = {denbox, lotbox, GrdBox};
    // This is -1 for the four options with no list, which disable all three lists and Boxes when
    // ticked.
    const int own = box == Chden ? 0 : box == Chlot ? 1 : box == ChGrade ? 2 : -1;
    if (box != ChDatewise) {
        setBold(box, on);
    }
    // Unticking only re-enables the option's own list; its Box keeps its state and its enabled
    // flag.
    if (!on) {
        if (own >= 0) {
            lists[own]->setEnabled(true);
        }
        return;
    }
    for (QCheckBox* other : mains) {
        if (other != box) {
            other->setChecked(false);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (i == own) {
            lists[i]->setEnabled(true);
            subs[i]->setEnabled(true);
        } else {
            lists[i]->setText({});
            lists[i]->setEnabled(false);
            subs[i]->setEnabled(false);
        }
    }
}

// Either way the Box's list ends enabled; ticking unticks the other Boxes, whose re-entry
// re-enables their lists just before the loop disables them again.
void frm408RptPurROW::boxOptionToggled(int index, bool on)
{
    Atext* const lists[] = {AtParty, atlot, Atgrade};
    QCheckBox* const subs[] = {denbox, lotbox, GrdBox};
    setBold(subs[index], on);
    lists[index]->setEnabled(true);
    if (!on) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (i != index) {
            subs[i]->setChecked(false);
            lists[i]->setEnabled(false);
        }
    }
}

PurchaseSelection frm408RptPurROW::selection() const
{
    // All five filters are copied whatever the report; the ones mainOptionToggled cleared read as
    // empty.
    PurchaseSelection s;
    s.from = DT1->date();
    s.to = DT2->date();
    s.party = Atext1->Text();
    s.denier = AtParty->Text();
    s.merge = atlot->Text();
    s.mergeGrade = AtxtGrade->Text();
    s.grade = Atgrade->Text();
    // The party reports run in place of every other one, in this order.
    if (ChPartywise->isChecked()) {
        s.report = PurchaseReport::Partywise;
    } else if (Chdensumdet->isChecked()) {
        s.report = PurchaseReport::DenierSummary;
    } else if (Check2->isChecked()) {
        s.report = PurchaseReport::DenierSummaryWithRate;
    } else if (Chden->isChecked()) {
        // perBox is set only for the three options with a Box; elsewhere it keeps
        // PurchaseSelection's starting value, as s.report does when nothing is ticked.
        s.report = PurchaseReport::Denier;
        s.perBox = denbox->isChecked();
    } else if (Chlot->isChecked()) {
        s.report = PurchaseReport::Merge;
        s.perBox = lotbox->isChecked();
    } else if (ChGrade->isChecked()) {
        s.report = PurchaseReport::Grade;
        s.perBox = GrdBox->isChecked();
    } else if (ChDtSum->isChecked()) {
        s.report = PurchaseReport::DateAndMerge;
    } else if (ChDatewise->isChecked()) {
        s.report = PurchaseReport::Date;
    } else if (Chbox->isChecked()) {
        s.report = PurchaseReport::BoxWise;
    } else if (ChMoSum->isChecked()) {
        s.report = PurchaseReport::Month;
    }
    return s;
}

void frm408RptPurROW::JBshow_Click()
{
    const PurchaseSelection s = selection();
    PB1->setValue(0);
    PB1->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ScreenBusy busy(this);
    QString path;
    // The lambda fills path through its pointer; the returned outcome decides below whether
    // anything opens.
    const Outcome o = act(QString(), [&] { return writePurchaseReport(data::companyDb(), s, globals().CompanyName, &path); });
    QApplication::restoreOverrideCursor();
    // busy is ended here, ahead of its scope's end, so the busy state is over before the viewer
    // opens.
    busy.end();
    PB1->setVisible(false);
    // A failed run, or one that wrote no file, leaves ReportFile as it was and opens nothing.
    if (o.ok() && !path.isEmpty()) {
        globals().ReportFile = path;
        viewer::ShowReport(0);
    }
}

void frm408RptPurROW::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The zero-delay timer runs after this show event has been handled; placed_ keeps later shows
    // from recentring the screen or moving the focus.
    if (!placed_) {
        placed_ = true;
        QTimer::singleShot(0, this, [this] {
            CenterForm(this);
            ChPartywise->setFocus(Qt::OtherFocusReason);
        });
    }
}

} // namespace mb::reports::registers
