/*
 * The year-ending screen shows the open company and proposes the next period. Its button asks
 * three things before calling endYear with the chosen dates: the administrator check, a Yes, and a
 * number typed back. endYear's progress is fed into the list and the bar as it runs. On failure
 * the inputs are enabled again; on success the screen reports the year's result and the missing
 * rights, closes, and queues the function given to setAfterYearEnding, which lives in one
 * function-local static shared by every window of this screen.
 */
#include "yearend/screens/Frm002YearEnding.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "yearend/YearEnding.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace mb::yearend {

namespace {

const QString Title = QStringLiteral("Year Endig Prosses");

// The static exists before any window does, and every later call of setAfterYearEnding replaces
// it; an empty function means nothing is queued after a year ending.
std::function<void()>& afterYearEnding()
{
    static std::function<void()> next;
    return next;
}

QDateEdit* datePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

void setAfterYearEnding(std::function<void()> next)
{
    afterYearEnding() = std::move(next);
}

Frm002YearEnding::Frm002YearEnding(QWidget* parent)
    : QWidget(parent)
    , drawNumber([] { return 1000 + static_cast<int>(QRandomGenerator::global()->bounded(1000)); })
{
    setObjectName(QStringLiteral("Frm002YearEnding"));
    setWindowTitle(QStringLiteral("Year Ending "));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* heading = new QLabel(QStringLiteral("Year Ending Prosses"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold"));

    const Globals& g = globals();
    auto* company = new QGroupBox(QStringLiteral("Company"), this);
    LblName = new QLabel(QStringLiteral(" Name : ") + g.CompanyName, company);
    LblCode = new QLabel(g.CompanyCode, company);
    DTPicker1 = datePicker(company);
    DTPicker2 = datePicker(company);
    // The pickers open on the current period moved on by one year, and the user may change either
    // date before starting.
    const Period next = proposedPeriod(g.PeriodFrom, g.PeriodTo);
    DTPicker1->setDate(next.from);
    DTPicker2->setDate(next.to);
    auto* grid = new QGridLayout(company);
    grid->addWidget(LblName, 0, 0, 1, 3);
    grid->addWidget(LblCode, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Financial Year"), company), 1, 0);
    grid->addWidget(DTPicker1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), company), 1, 2, Qt::AlignCenter);
    grid->addWidget(DTPicker2, 1, 3);

    auto* wait = new QLabel(QStringLiteral("Please Wait ...."), this);
    List1 = new QListWidget(this);
    List1->setMinimumHeight(180);
    JeweledButton1 = new QPushButton(QStringLiteral("Start Prossess"), this);
    PB1 = new QProgressBar(this);
    PB1->setRange(0, 100);
    PB1->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(company);
    layout->addWidget(wait);
    layout->addWidget(List1);
    layout->addWidget(JeweledButton1);
    layout->addWidget(PB1);
    // A fixed border: the window keeps the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    List1->setMinimumWidth(420);

    setUpDateBoxes(this);
    setTabOrderOf({DTPicker1, DTPicker2, JeweledButton1});
    DTPicker1->setFocus();

    connect(JeweledButton1, &QPushButton::clicked, this, &Frm002YearEnding::JeweledButton1_Click);
    // A window of its own: in the main window's free area, not over its
    // menu bar.
    placeInMainAreaWhenShown(this, QSize(12000, 8000));
}

void Frm002YearEnding::JeweledButton1_Click()
{
    const Globals& g = globals();
    // The rights check comes before any question, so a user who may not run the year ending is
    // never asked anything; endYear checks again.
    if (!act(Title, [&] { return yearEndingAllowed(data::appDb(), g.LoginUserId); })) {
        return;
    }
    // Cancel stops as No does: only Yes goes on.
    if (MsgBox(QStringLiteral("R U Sure Want Do This Year Ending Prosses "), Title, MsgIcon::Exclamation,
               MsgButtons::YesNoCancel) != Answer::Yes) {
        return;
    }
    // The comparison is an exact string match: with 1437 drawn, only "1437" passes, and a
    // cancelled input (nullopt) fails like a wrong value.
    const int number = drawNumber();
    const std::optional<QString> typed =
        dialogs().input(QStringLiteral(" Enter this Value ") + Str(number), QString(), QString());
    if (!typed || *typed != QString::number(number)) {
        MsgBox(QStringLiteral("Value Incorect !..."), {}, MsgIcon::Information);
        return;
    }

    List1->clear();
    PB1->setValue(0);
    // The button and dates stay disabled for the run, so the period sent to endYear is the one
    // shown while it works.
    JeweledButton1->setEnabled(false);
    DTPicker1->setEnabled(false);
    DTPicker2->setEnabled(false);
    const YearEndRequest request{g.DataFolder, g.CompanyCode, g.LoginUserId, {DTPicker1->date(), DTPicker2->date()}};
    const Progress progress = [this](int percent, const QString& line) {
        List1->addItem(line);
        List1->scrollToBottom();
        PB1->setValue(percent);
        // Repaints the list and the bar during the long synchronous run, while excluding user
        // input so that no click can start the handler again.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    YearEndResult result;
    const Outcome outcome =
        act(Title, [&] { return endYear(data::appDb(), data::companyDb(), request, progress, &result); });
    if (!outcome.ok()) {
        // Nothing was changed: the user may correct and start again.
        PB1->setValue(0);
        JeweledButton1->setEnabled(true);
        DTPicker1->setEnabled(true);
        DTPicker2->setEnabled(true);
        return;
    }
    MsgBox(QStringLiteral("Prosess Complate"), {}, MsgIcon::Information);
    QString last;
    // Amounts below half a cent would print as 0.00, so they get no message; a yearResult of
    // -1234.5 reads "1234.50 Cr (profit)".
    if (std::abs(result.yearResult) >= 0.005) {
        last = QStringLiteral("The trading and profit & loss accounts open the new year at nil. Their balance at "
                              "the end of the year, %1 %2, is in no opening balance of company %3: enter it in the "
                              "opening balance of the capital account.\n\n")
                   .arg(Format(std::abs(result.yearResult), QStringLiteral("0.00")),
                        result.yearResult < 0 ? QStringLiteral("Cr (profit)") : QStringLiteral("Dr (loss)"),
                        result.newCode);
    }
    // No rights are carried into the new company, an administrator's
    // included: until they are granted it refuses every guarded screen.
    last += QStringLiteral("Nobody has rights in company %1 yet, administrators included: grant them in Master, "
                           "UserRights, before working in it.")
                .arg(result.newCode);
    MsgBox(last, QStringLiteral("Year Ending"), MsgIcon::Information);
    // The screen closes before the hook is queued, so the company choice is never shown over it.
    close();
    // After this handler: the company choice closes every screen, this one
    // included.
    if (const std::function<void()> next = afterYearEnding()) {
        // A zero-delay timer runs the hook only after this handler has returned, so closing every
        // screen cannot destroy this widget while its slot is still executing; qApp as the context
        // keeps the timer alive after this window closes.
        QTimer::singleShot(0, qApp, next);
    }
}

} // namespace mb::yearend
