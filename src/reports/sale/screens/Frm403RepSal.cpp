/*
 * Builds the sale report screen and turns what the user leaves on it into a SaleReportRequest. The
 * constructor creates the party and commodity filters, a grid of 24 column check boxes, the
 * summary options, the tax type and tax rate lists and the period, then fills the lists. The
 * summary tick and the chosen option decide which column boxes can be ticked, through
 * optionChosen. SHOW reads every widget into a request, saves the report to a file and opens the
 * viewer on it. Double-clicking the title band offers a separate update of invoice totals.
 */
#include "reports/sale/screens/Frm403RepSal.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/screens/Action.h"
#include "common/screens/Atext.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "reports/sale/SaleColumns.h"
#include "reports/sale/SaleLists.h"
#include "signin/screens/AdminScreens.h"
#include "viewer/screens/ShowReport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::reports::sale {

namespace {

const QString Title = QStringLiteral("Sale Report..");

// Each call asks data::companyDb for the company database again, so the list lambdas and the
// buttons use whatever it returns at that moment.
QSqlDatabase company()
{
    return data::companyDb();
}

// Texts of the checked items, in the list's own order; an empty list or no tick gives an empty
// list.
QStringList ticked(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            out << list->item(i)->text();
        }
    }
    return out;
}

// Replaces the items with checkable ones, all unchecked, so every refill drops earlier ticks.
void fill(QListWidget* list, const QStringList& items)
{
    list->clear();
    for (const QString& t : items) {
        auto* item = new QListWidgetItem(t, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QDateEdit* dateBox(QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

Frm403RepSal::Frm403RepSal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm403RepSal"));
    setWindowTitle(Title);
    setProperty("FixedBorder", true);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(grey);

    Label1 = new QLabel(QStringLiteral("Sale Report"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(QFont(QStringLiteral("Courier New"), 14));
    Label1->setAutoFillBackground(true);
    QPalette band = Label1->palette();
    band.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
    Label1->setPalette(band);
    Label1->setMinimumHeight(30);
    Label1->installEventFilter(this);

    Chkparty = new QCheckBox(QStringLiteral("Party Name"), this);
    AtxtParty = new Atext(this);
    AtxtParty->setObjectName(QStringLiteral("AtxtParty"));
    AtxtParty->setEnabled(false);
    // The party list is built from the commodity box's current text, and the commodity list below
    // from the party box's, so each list follows the other's choice.
    AtxtParty->setListRows([this] { return saleParties(company(), AtxtComm->Text()); });
    connect(AtxtParty, &Atext::KeyPress, this, [](int& key) {
        // The key code 39 is swallowed by setting it to 0; every other key goes through
        // ConvertKeyCase with UpperCase.
        if (key == 39) {
            key = 0;
            return;
        }
        int tag = 0;
        ConvertKeyCase({}, key, UpperCase, tag);
    });
    ChKComm = new QCheckBox(QStringLiteral("Account Head"), this);
    AtxtComm = new Atext(this);
    AtxtComm->setObjectName(QStringLiteral("AtxtComm"));
    AtxtComm->setEnabled(false);
    AtxtComm->setListRows([this] { return saleCommodities(company(), AtxtParty->Text()); });
    connect(AtxtComm, &Atext::KeyPress, this, [](int& key) {
        if (key == 39) {
            key = 0;
        }
    });
    // Unticking clears the name as well as disabling its box, so request() never carries a name
    // whose box is unticked.
    for (auto [box, name] : {std::pair{Chkparty, AtxtParty}, std::pair{ChKComm, AtxtComm}}) {
        connect(box, &QCheckBox::clicked, this, [box, name] {
            name->setEnabled(box->isChecked());
            if (box->isChecked()) {
                name->setFocus();
            } else {
                name->setText({});
            }
        });
    }

    ColumnFrame = new QGroupBox(this);
    auto* columns = new QGridLayout(ColumnFrame);
    for (int i = 0; i < 24; ++i) {
        Chk[i] = new QCheckBox(QString::fromLatin1(saleColumn(i).caption), ColumnFrame);
        // Eight rows by three columns, filled down each column first: index 10 goes to row 2,
        // column 1; the two buttons take row 8.
        columns->addWidget(Chk[i], i % 8, i / 8);
    }
    Command1 = new QPushButton(QStringLiteral("Check All"), ColumnFrame);
    Command2 = new QPushButton(QStringLiteral("Uncheck All"), ColumnFrame);
    columns->addWidget(Command1, 8, 0);
    columns->addWidget(Command2, 8, 1);
    connect(Command1, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : Chk) {
            // Only enabled boxes are ticked, so columns disabled by a summary option stay off.
            if (c->isEnabled()) {
                c->setChecked(true);
            }
        }
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : Chk) {
            c->setChecked(false);
        }
    });

    ChkSummary = new QCheckBox(QStringLiteral("Summary"), this);
    OptionFrame = new QGroupBox(this);
    OpParty = new QRadioButton(QStringLiteral("Party wise"), OptionFrame);
    OpCommCode = new QRadioButton(QStringLiteral("Commodity Wise"), OptionFrame);
    OpDate = new QRadioButton(QStringLiteral("Date Wise"), OptionFrame);
    OpMonthDetail = new QRadioButton(QStringLiteral("Month Wise Detail"), OptionFrame);
    OpMonthSum = new QRadioButton(QStringLiteral("Month Wise"), OptionFrame);
    auto* options = new QVBoxLayout(OptionFrame);
    const std::pair<QRadioButton*, SaleOption> kinds[] = {{OpParty, SaleOption::Party},
                                                           {OpCommCode, SaleOption::Commodity},
                                                           {OpDate, SaleOption::Date},
                                                           {OpMonthDetail, SaleOption::MonthDetail},
                                                           {OpMonthSum, SaleOption::MonthSummary}};
    for (auto [button, option] : kinds) {
        options->addWidget(button);
        // Only the button turning on acts; the one turning off in the same switch is ignored.
        connect(button, &QRadioButton::toggled, this, [this, option = option](bool on) {
            if (on) {
                optionChosen(option);
            }
        });
    }
    OptionFrame->setEnabled(false);
    connect(ChkSummary, &QCheckBox::clicked, this, &Frm403RepSal::ChkSummary_Click);

    LstReg = new QListWidget(this);
    LstSalPer = new QListWidget(this);
    ChKAll = new QCheckBox(QStringLiteral("All Record"), this);
    // Starts ticked, so the tax lists filter nothing until the user unticks it.
    ChKAll->setChecked(true);
    DT1 = dateBox(this);
    DT2 = dateBox(this);
    JOk = new QPushButton(QStringLiteral("&S H O W"), this);
    JOk->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    JeweledButton1 = new QPushButton(QStringLiteral("    E &X I T"), this);
    JeweledButton1->setToolTip(QStringLiteral("Return to Main Menu"));
    connect(JOk, &QPushButton::clicked, this, &Frm403RepSal::JOk_Click);
    connect(JeweledButton1, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });

    auto* filters = new QGridLayout;
    filters->addWidget(Chkparty, 0, 0);
    filters->addWidget(AtxtParty, 0, 1, Qt::AlignTop);
    filters->addWidget(ChKComm, 1, 0);
    filters->addWidget(AtxtComm, 1, 1, Qt::AlignTop);
    filters->setColumnStretch(1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(filters);
    left->addWidget(ColumnFrame);
    auto* right = new QVBoxLayout;
    right->addWidget(ChkSummary);
    right->addWidget(OptionFrame);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 1);

    auto* bottom = new QGridLayout;
    bottom->addWidget(LstReg, 0, 0, 3, 1);
    bottom->addWidget(LstSalPer, 0, 1, 3, 1);
    bottom->addWidget(ChKAll, 0, 2);
    bottom->addWidget(new QLabel(QStringLiteral("From"), this), 1, 2);
    bottom->addWidget(DT1, 1, 3);
    bottom->addWidget(new QLabel(QStringLiteral("To"), this), 2, 2);
    bottom->addWidget(DT2, 2, 3);
    bottom->addWidget(JOk, 1, 4);
    bottom->addWidget(JeweledButton1, 2, 4);
    LstReg->setMaximumHeight(90);
    LstSalPer->setMaximumHeight(90);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // This screen keeps the page length as it was (no SetupForm), but its
    // date boxes take keys and clicks as every date box does.
    setUpDateBoxes(this);

    // Opening: the lists, the period from the company's start to today, and
    // to the period's end once the invoices have a rate.
    DT1->setDate(globals().PeriodFrom);
    DT2->setDate(QDate::currentDate());
    fillLists();
    // Integer division gives a minimum of 536 by 435.
    setMinimumSize(8040 / 15, 6975 / 15 - 30);
}

void Frm403RepSal::fillLists()
{
    // If there are no tax types the rates are not filled and To stays at today; only when both
    // lists have entries does To move to the period's end.
    act(Title, [&] {
        fill(LstReg, saleTaxTypes(company()));
        if (LstReg->count() == 0) {
            return;
        }
        fill(LstSalPer, saleTaxRates(company()));
        if (LstSalPer->count() == 0) {
            return;
        }
        DT2->setDate(globals().PeriodTo);
    });
}

void Frm403RepSal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs once per screen object; the zero-delay timer centres the form after the show event
    // returns to the event loop.
    if (!placed_) {
        placed_ = true;
        QTimer::singleShot(0, this, [this] {
            CenterForm(this);
            Chkparty->setFocus();
        });
    }
}

bool Frm403RepSal::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is consumed here; other events on the label go on as usual.
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        Label1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Frm403RepSal::ChkSummary_Click()
{
    // Party is chosen by default; the direct call applies its column rule even when the button was
    // already checked and toggled does not fire.
    if (ChkSummary->isChecked()) {
        OptionFrame->setEnabled(true);
        OpParty->setChecked(true);
        optionChosen(SaleOption::Party);
        return;
    }
    // With the summary off, every column can be ticked again, but ticks cleared by a summary
    // option stay cleared.
    for (QCheckBox* c : Chk) {
        c->setEnabled(true);
    }
    for (QRadioButton* o : {OpParty, OpCommCode, OpDate, OpMonthDetail, OpMonthSum}) {
        // An auto-exclusive radio button cannot be unchecked alone, so exclusivity is lifted while
        // each is cleared, with signals blocked, leaving no option chosen.
        o->setAutoExclusive(false);
        o->blockSignals(true);
        o->setChecked(false);
        o->blockSignals(false);
        o->setAutoExclusive(true);
    }
    OptionFrame->setEnabled(false);
}

void Frm403RepSal::optionChosen(SaleOption option)
{
    // Month Wise Detail allows every column and always ticks the party column; leaving it for
    // another option disables the detail-only columns again.
    if (option == SaleOption::MonthDetail) {
        for (QCheckBox* c : Chk) {
            c->setEnabled(true);
        }
        Chk[ColParty]->setChecked(true);
        return;
    }
    // Any other option unticks and disables the detail-only columns, so neither the user nor Check
    // All can tick them while it holds.
    for (int i = 0; i < 24; ++i) {
        if (isDetailOnlyColumn(i)) {
            Chk[i]->setChecked(false);
            Chk[i]->setEnabled(false);
        }
    }
}

SaleReportRequest Frm403RepSal::request() const
{
    SaleReportRequest q;
    q.companyName = globals().CompanyName;
    q.from = DT1->date();
    q.to = DT2->date();
    q.partyTicked = Chkparty->isChecked();
    q.party = AtxtParty->Text();
    q.commodityTicked = ChKComm->isChecked();
    q.commodity = AtxtComm->Text();
    q.allRecords = ChKAll->isChecked();
    // What is ticked now, whatever was ticked when the screen last closed.
    q.taxTypes = ticked(LstReg);
    // Rates go as the list shows them, as text; turning them into numbers is left to the report.
    q.taxRates = ticked(LstSalPer);
    for (int i = 0; i < 24; ++i) {
        q.columns[static_cast<size_t>(i)] = Chk[i]->isChecked();
    }
    // Only one button can be checked in the exclusive group, so the order of tests does not
    // matter; with the summary unticked all are cleared and the option is None.
    q.option = OpDate->isChecked()          ? SaleOption::Date
               : OpParty->isChecked()       ? SaleOption::Party
               : OpCommCode->isChecked()    ? SaleOption::Commodity
               : OpMonthDetail->isChecked() ? SaleOption::MonthDetail
               : OpMonthSum->isChecked()    ? SaleOption::MonthSummary
                                            : SaleOption::None;
    return q;
}

void Frm403RepSal::JOk_Click()
{
    const SaleReportRequest q = request();
    const auto report = act(Title, [&] { return saveSaleReport(company(), q); });
    // An empty result from act ends SHOW here, with nothing opened.
    if (!report) {
        return;
    }
    // A refused outcome, such as no invoice in the selection, is shown as a message and no viewer
    // opens.
    if (!report->outcome.ok()) {
        showOutcome(Title, report->outcome);
        return;
    }
    // The viewer is opened after the saved file's path is placed in the globals.
    globals().ReportFile = report->path;
    viewer::ShowReport(0);
}

void Frm403RepSal::Label1_DblClick()
{
    // No is the default answer, so anything but an explicit Yes leaves the invoices unchanged.
    if (MsgBox(QStringLiteral("Set the boxes, cops and net weight of every invoice to the totals of its challan lines ?"),
               Title, MsgIcon::Question, MsgButtons::YesNo, Answer::No) != Answer::Yes) {
        return;
    }
    // The user's rights go with the call, and " OK " appears only when its outcome is ok.
    if (act(Title, [&] { return updateInvoiceTotals(company(), globals().RightsArray); }).ok()) {
        MsgBox(QStringLiteral(" OK "), {}, MsgIcon::Critical);
    }
}

} // namespace mb::reports::sale
