/*
 * A sign-in dialog that lists the companies the signed-in user may open and opens the one chosen.
 * fill() asks listCompanies, for all companies once "Show All Company" was clicked, stores whether
 * the user is an administrator in globals().IsAdmin and fills the three-column table. Enter or a
 * double click runs OK_Click, which passes the code of the current row to chooseCompany while
 * UpgradeShown shows a busy window. The owner learns the result only through the companyOpened and
 * endProgram signals, and dismissing the dialog before a company is opened ends the program.
 */
#include "signin/screens/Frm001Compney.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "signin/CompanyChoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace mb::signin {

namespace {

// A missing part counts as 0, and so does a part that is not a number, through toInt: version
// "2.5" gives " 2. 5. 0".
QString versionText()
{
    // Each number with its sign blank: " 0. 1. 0".
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    QStringList out;
    for (int i = 0; i < 3; ++i) {
        out.append(Str(i < parts.size() ? parts.at(i).toInt() : 0));
    }
    return out.join(QLatin1Char('.'));
}

// Drawn again at most this often while a company's database is brought up
// to date (milliseconds): the busy bar moves, and the upgrade loses little.
constexpr int UpgradeRedrawMs = 50;

// While it lives, an upgrade of the chosen company's database (its first
// opening with this build, which may take a minute for a large company) is
// shown in a window of its own with a busy bar, drawn while the upgrade
// runs; keys and clicks wait until it is done.
class UpgradeShown {
public:
    // Hands begin and redraw to data::UpgradeProgress; the window exists only once begin has run.
    UpgradeShown(QWidget* parent, const QString& code)
        : progress_([this, parent, code] { begin(parent, code); }, [this] { redraw(); })
    {
    }

private:
    void begin(QWidget* parent, const QString& code)
    {
        window_ = std::make_unique<QProgressDialog>(parent);
        window_->setObjectName(QStringLiteral("companyUpgrade"));
        window_->setWindowTitle(QStringLiteral("Company"));
        window_->setLabelText(QStringLiteral("Company %1 is being brought up to date for this build of the program.\n"
                                             "This is done once, at its first opening; it may take a minute.")
                                  .arg(code));
        // No cancel button, a range of 0 to 0 for a moving busy bar, application-modal, and shown
        // at once rather than after the usual delay.
        window_->setCancelButton(nullptr);
        window_->setRange(0, 0);
        window_->setWindowModality(Qt::ApplicationModal);
        window_->setMinimumDuration(0);
        window_->show();
        // Invalidated so that the redraw just below draws at once instead of waiting for the
        // interval.
        drawn_.invalidate();
        redraw();
    }
    void redraw()
    {
        // Called 30 ms after the last draw it returns; at 50 ms or later it draws. Before begin
        // there is no window, and nothing is drawn.
        if (!window_ || (drawn_.isValid() && drawn_.elapsed() < UpgradeRedrawMs)) {
            return;
        }
        drawn_.start();
        // Only paint and other non-input events run here; keys and clicks stay queued until the
        // upgrade ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    std::unique_ptr<QProgressDialog> window_;
    QElapsedTimer drawn_;
    // Declared last so that it is built after window_ and drawn_ and destroyed before them, while
    // its callbacks can still reach both.
    data::UpgradeProgress progress_;
};

} // namespace

Frm001Compney::Frm001Compney(const QString& dataFolder, QWidget* parent)
    : QDialog(parent)
    , dataFolder_(dataFolder)
{
    setObjectName(QStringLiteral("Frm001Compney"));
    setWindowTitle(QStringLiteral("<>  Zentrik Software   <>"));
    setFixedSize(603, 398); // 9045 by 5970 twips
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xEA, 0xEA, 0xEA));
    setPalette(p);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Zentrik Software"), this);
    Label1->setFont(QFont(QStringLiteral("Times New Roman"), 24));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Select Companey"), this);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    MSF = new QTableWidget(0, 3, this);
    MSF->setHorizontalHeaderLabels({QStringLiteral(" Company Name"), QStringLiteral("     Accounting Period"),
                                    QStringLiteral("        ID    ")});
    MSF->verticalHeader()->hide();
    MSF->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSF->setSelectionMode(QAbstractItemView::SingleSelection);
    MSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSF->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    MSF->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    MSF->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The filter is how Enter in the table and a click on Label3 reach OK_Click and Label3_Click.
    MSF->installEventFilter(this);
    Label3 = new QLabel(QStringLiteral("Show All Company"), this);
    QFont link = bold;
    link.setPointSizeF(9.75);
    Label3->setFont(link);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);
    Label4 = new QLabel(versionText(), this);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(MSF, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label3);
    bottom->addStretch();
    bottom->addWidget(Label4);
    layout->addLayout(bottom);

    connect(MSF, &QTableWidget::cellDoubleClicked, this, [this] { OK_Click(); });
    globals().PaperHeightInches = 6;
    fill();
}

void Frm001Compney::fill()
{
    // Reset first, so that a failed or refused list leaves nobody treated as administrator.
    globals().IsAdmin = false;
    // A list that cannot be read (its failure shown) lets nobody in.
    const CompanyList list = act(QStringLiteral("Company"), [this] {
                                 return listCompanies(data::appDb(), globals().LoginUserId, showAll_);
                             }).value_or(CompanyList{.accessDenied = true});
    if (list.accessDenied) {
        granted_ = false;
        MsgBox(QStringLiteral("Access Denied"), QStringLiteral("ADMIN"), MsgIcon::Critical);
        emit endProgram();
        return;
    }
    globals().IsAdmin = list.isAdmin;
    // Cleared first, since Label3 refills the same table.
    MSF->setRowCount(0);
    for (const auto& c : list.entries) {
        const int row = MSF->rowCount();
        MSF->insertRow(row);
        MSF->setItem(row, 0, new QTableWidgetItem(c.name));
        MSF->setItem(row, 1, new QTableWidgetItem(c.period));
        MSF->setItem(row, 2, new QTableWidgetItem(c.code));
    }
    // One empty row below the last company.
    MSF->insertRow(MSF->rowCount());
    // An administrator starts on the first company; anybody else on the
    // empty row, so that Enter alone opens nothing.
    MSF->setCurrentCell(list.isAdmin && !list.entries.isEmpty() ? 0 : MSF->rowCount() - 1, 0);
}

void Frm001Compney::Label3_Click()
{
    showAll_ = true;
    fill();
}

bool Frm001Compney::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Label3 && e->type() == QEvent::MouseButtonRelease) {
        Label3_Click();
        return true;
    }
    if (watched == MSF && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void Frm001Compney::OK_Click()
{
    const int row = MSF->currentRow();
    // The empty row has no item in column 2, so it passes an empty code, as does having no current
    // row.
    const QTableWidgetItem* item = row >= 0 ? MSF->item(row, 2) : nullptr;
    const QString code = item ? item->text() : QString();
    const std::optional<ChoiceResult> chosen = act(QStringLiteral("Company"), [&] {
        // Lives only for this call, so any busy window it opened closes when chooseCompany returns
        // or throws.
        const UpgradeShown shown(this, code);
        return chooseCompany(dataFolder_, code, globals().LoginUserId, globals().IsAdmin);
    });
    // When act yields no result, the dialog stays open.
    if (!chosen) {
        return;
    }
    const ChoiceResult& r = *chosen;
    switch (r.outcome) {
    case ChoiceResult::Outcome::NothingChosen:
        return;
    case ChoiceResult::Outcome::Refused:
        MsgBox(r.message, r.title, MsgIcon::Critical);
        return;
    case ChoiceResult::Outcome::EndProgram:
        MsgBox(r.message, r.title, MsgIcon::Critical);
        emit endProgram();
        return;
    case ChoiceResult::Outcome::Opened:
        // Set before close(), because QDialog's close event calls reject(), which would otherwise
        // end the program.
        opened_ = true;
        emit companyOpened();
        close();
        return;
    }
}

void Frm001Compney::reject()
{
    if (opened_) {
        QDialog::reject(); // its own close after a company was opened
        return;
    }
    // Escape or the title bar, before a company is open, hides the dialog and ends the program.
    hide();
    emit endProgram();
}

} // namespace mb::signin
