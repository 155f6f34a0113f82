/*
 * Builds the octroi report screen: a date picker, a checkable list of invoices and the SHOW and
 * EXIT buttons. Filllistbox1 fills the list widget and the private invoices_ list together, so row
 * i of the widget is always invoices_[i]. chosen() relies on that pairing to turn ticked rows back
 * into invoices. Changing the date refills both lists. SHOW writes the statement for the ticked
 * invoices and, only on success, records the file in the globals and opens the viewer.
 */
#include "reports/dispatch/screens/FrmOctRpt.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "signin/screens/AdminScreens.h"
#include "signin/screens/ModuleRight.h"
#include "viewer/screens/ShowReport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::dispatch {

namespace {

// The octroi statement is a dispatch report: the dispatch module's right.
constexpr int DispatchModule = 4;

} // namespace

FrmOctRpt::FrmOctRpt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmOctRpt"));
    setWindowTitle(QStringLiteral("Octroi Report . . . . "));
    setProperty("FixedBorder", true);

    Label1 = new SpLebal(this);
    Label1->setCaption(QStringLiteral("O c t r o i  R e p o r t"));
    Label1->setCaptionStyle(SpLebal::CenteredSingleLine);
    Label1->setMinimumHeight(30);
    QFont titleFont = Label1->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    Label1->setFont(titleFont);

    auto* dateLabel = new QLabel(QStringLiteral("Date :"), this);
    DT1 = new QDateEdit(QDate::currentDate(), this);
    DT1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT1->setCalendarPopup(true);
    List1 = new QListWidget(this);
    List1->setMinimumHeight(200);
    JBshow = new QPushButton(QStringLiteral("S H O &W"), this);
    JBshow->setToolTip(QStringLiteral("Display Page Wise  Print View "));
    CmdExit = new QPushButton(QStringLiteral("    E &X I T"), this);
    CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(DT1);
    dateRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(JBshow);
    buttons->addWidget(CmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(dateRow);
    layout->addWidget(List1);
    layout->addLayout(buttons);

    // The date edit is created with today's date before this connection, so that first value
    // raises no signal here.
    connect(DT1, &QDateEdit::dateChanged, this, [this] { Filllistbox1(); });
    connect(JBshow, &QPushButton::clicked, this, &FrmOctRpt::JBshow_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { signin::closeScreen(this); });

    SetupForm(this);
    signin::guardModuleRight(this, DispatchModule);
    // Fills the list for today's date, because the connection above has not fired for the initial
    // value.
    Filllistbox1();
}

void FrmOctRpt::Filllistbox1()
{
    List1->clear();
    // Clearing before the query means a failed lookup leaves an empty list, never the previous
    // date's invoices paired with new rows.
    invoices_.clear();
    if (const auto found = act({}, [this] { return octroiInvoices(data::companyDb(), DT1->date()); })) {
        invoices_ = *found;
    }
    for (const OctroiInvoice& inv : invoices_) {
        auto* item = new QListWidgetItem(inv.itemText(), List1);
        // Each row gets a check box that starts unticked, so SHOW with nothing ticked passes an
        // empty list on.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QList<OctroiInvoice> FrmOctRpt::chosen() const
{
    QList<OctroiInvoice> ticked;
    // Both counts bound the loop, so a widget row without a matching invoice is skipped rather
    // than read past the end of invoices_.
    for (int i = 0; i < List1->count() && i < invoices_.size(); ++i) {
        if (List1->item(i)->checkState() == Qt::Checked) {
            ticked << invoices_.at(i);
        }
    }
    return ticked;
}

void FrmOctRpt::JBshow_Click()
{
    const QList<OctroiInvoice> invoices = chosen();
    const QDate date = DT1->date();
    QString path;
    // The lambda captures by reference so the statement's file path, passed in by address, can be
    // read into path after the call.
    const Outcome o = act({}, [&] {
        return writeOctroiStatement(data::companyDb(), date, invoices,
                                    reportHead(data::companyDb(), globals().CompanyName), &path);
    });
    // The report file and the viewer are touched only when writing succeeded, so a failure keeps
    // the previous ReportFile.
    if (o.ok()) {
        globals().ReportFile = path;
        viewer::ShowReport(0);
    }
}

void FrmOctRpt::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // placed_ limits the centring and the list focus to the first showing; later re-shows keep the
    // user's position.
    if (!placed_) {
        placed_ = true;
        // The zero-delay timer runs after this show event returns, so the window is centred once
        // it is actually shown.
        QTimer::singleShot(0, this, [this] {
            CenterForm(this);
            List1->setFocus(Qt::OtherFocusReason);
        });
    }
}

} // namespace mb::dispatch
