/*
 * Builds the user-rights screen: a name list, six pages of module check boxes reached through a
 * two-row grid of tool buttons that stand in for the hidden tab bar, and Save and Exit. Choosing a
 * user loads that user's rights in the open company into loaded_ and ticks the boxes to match.
 * Save gathers, for each of the nineteen modules, the open right, the edit right and the label's
 * caption, and writes them over loaded_. A save refused because another administrator changed them
 * reloads the user. Each show hands the screen to closeUnlessAdministrator.
 */
#include "signin/screens/frm107UserRight.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "common/screens/FillCombo.h"
#include "common/screens/ScreenBusy.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "signin/Administration.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mb::signin {

namespace {

const QString Title = QStringLiteral("User Rights");

void setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

frm107UserRight::frm107UserRight(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm107UserRight"));
    setWindowTitle(Title);
    setProperty("FixedBorder", true);
    auto* heading = new QLabel(Title, this);
    setBold(heading, true);
    ComUName = new QComboBox(this); // a list to choose from, no typing
    SSTab1 = new QTabWidget(this);
    SSTab1->tabBar()->hide();
    // The buttons below stand for the hidden tab bar, which the tab widget
    // would hand the focus to: Tab passes the tab widget by.
    SSTab1->setFocusPolicy(Qt::NoFocus);
    auto* tabRows = new QGridLayout;
    tabRows->setSpacing(0);
    auto* tabGroup = new QButtonGroup(this);
    QHash<QString, QGridLayout*> grids;
    // These captions are also the keys each module's tab is looked up by, so every m.tab in
    // modules() must match one of them exactly, spelling included.
    const char* const tabs[] = {"Execise", "Inventory", "PayRoll", "Account", "Purchase", "Credit"};
    for (int t = 0; t < 6; ++t) {
        const QString caption = QString::fromLatin1(tabs[t]);
        auto* page = new QWidget(SSTab1);
        auto* grid = new QGridLayout(page);
        grid->setAlignment(Qt::AlignTop);
        SSTab1->addTab(page, caption);
        grids.insert(caption, grid);
        TabButton[t] = new QToolButton(this);
        TabButton[t]->setText(caption);
        TabButton[t]->setCheckable(true);
        TabButton[t]->setAutoRaise(false);
        TabButton[t]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tabGroup->addButton(TabButton[t], t);
        // Button t goes to row t / 3, column t % 3: button 4 lands in row 1, column 1, giving two
        // rows of three.
        tabRows->addWidget(TabButton[t], t / 3, t % 3);
    }
    TabButton[0]->setChecked(true);
    // The button ids are the page indexes given in the loop, so a click selects page t, and any
    // page change checks button t back.
    connect(tabGroup, &QButtonGroup::idClicked, SSTab1, &QTabWidget::setCurrentIndex);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int t) { TabButton[t]->setChecked(true); });
    for (const ModuleInfo& m : modules()) {
        QGridLayout* grid = grids.value(QString::fromLatin1(m.tab));
        QWidget* page = grid->parentWidget();
        // The number indexes the nineteen-slot arrays, which showUser and CmdSave_Click read in
        // full, so the modules must cover 0 to 18, each once.
        const int i = m.number;
        Chk1[i] = new QCheckBox(QString::fromLatin1(m.caption), page);
        ChYN[i] = new QCheckBox(QStringLiteral("EDIT / DELETE"), page);
        // Starts as "NO" and keeps it until the edit box is first toggled, after which the toggle
        // handler writes "Yes" or "No".
        LaYN[i] = new QLabel(QStringLiteral("NO"), page);
        LaYN[i]->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
        ChYN[i]->setVisible(m.editBox);
        LaYN[i]->setVisible(m.yesNoLabel);
        const int row = grid->rowCount();
        grid->addWidget(Chk1[i], row, 0);
        grid->addWidget(ChYN[i], row, 1);
        grid->addWidget(LaYN[i], row, 2);
        auto* line = new QFrame(page);
        line->setFrameShape(QFrame::HLine);
        grid->addWidget(line, row + 1, 0, 1, 3);
        connect(Chk1[i], &QCheckBox::toggled, this, [this, i](bool on) { setBold(Chk1[i], on); });
        connect(ChYN[i], &QCheckBox::toggled, this, [this, i](bool on) {
            LaYN[i]->setText(on ? QStringLiteral("Yes") : QStringLiteral("No"));
            setBold(ChYN[i], on);
        });
    }
    CmdSave = new QPushButton(QStringLiteral("&S A V E"), this);
    CmdSave->setToolTip(QStringLiteral("Save Group"));
    CmdExit = new QPushButton(QStringLiteral("    E &X I T"), this);
    CmdExit->setToolTip(QStringLiteral("Return to Main Menu"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("User Name : "), this));
    top->addWidget(ComUName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addLayout(tabRows);
    // The negative spacing cancels the layout's own, so the tab buttons touch the page below.
    layout->addSpacing(-layout->spacing()); // the tabs sit on their pages
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    SetupForm(this);
    if (const auto names = act(Title, [] { return userNames(data::appDb()); })) {
        FillCombo(ComUName, *names);
    }
    // Nothing is chosen at first, and activated fires only on a user's pick, so no rights load
    // until one is made.
    ComUName->setCurrentIndex(-1);
    connect(ComUName, &QComboBox::activated, this, &frm107UserRight::ComUName_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frm107UserRight::CmdSave_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frm107UserRight::CmdExit_Click);
    keepEnterOff({CmdExit}, CmdSave);
}

void frm107UserRight::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    closeUnlessAdministrator(this);
}

void frm107UserRight::ComUName_Click()
{
    const QString name = ComUName->currentText();
    if (name.isEmpty()) {
        return;
    }
    showUser(name);
}

void frm107UserRight::showUser(const QString& name)
{
    ScreenBusy busy(this);
    // When the load fails, the rights fall back to this user's name and the open company with no
    // stored values.
    loaded_ = act(Title, [&] { return loadUserRights(data::appDb(), name, globals().CompanyCode); })
                  .value_or(UserRights{name, std::nullopt, globals().CompanyCode});
    // Clearing first makes every box that ends ticked fire toggled, so its bold text and its Yes
    // or No label follow the loaded rights even when it was already ticked.
    for (int i = 0; i < 19; ++i) {
        Chk1[i]->setChecked(false);
        ChYN[i]->setChecked(false);
    }
    for (int i = 0; i < 19; ++i) {
        Chk1[i]->setChecked(loaded_.choices[i].granted);
        ChYN[i]->setChecked(loaded_.choices[i].editRight);
    }
}

void frm107UserRight::CmdSave_Click()
{
    ModuleChoices choices{};
    for (int i = 0; i < 19; ++i) {
        // The label's caption is what is stored: "NO" until the edit box was
        // first ticked, then "Yes" or "No".
        choices[i] = {Chk1[i]->isChecked(), ChYN[i]->isChecked(), LaYN[i]->text()};
    }
    const Outcome saved =
        act(Title, [&] { return saveUserRights(data::appDb(), globals().LoginUserId, loaded_, choices); });
    // A save refused as changed by someone else shows the user's rights as they now stand, with no
    // success message.
    if (saved.kind == Outcome::Kind::ChangedByOther) {
        // Another administrator saved this user's rights meanwhile: his, as
        // they now stand.
        showUser(loaded_.userName);
        return;
    }
    // Only a successful save is confirmed here.
    if (saved) {
        MsgBox(QStringLiteral("User Rights Updated"), {}, MsgIcon::Information);
    }
}

void frm107UserRight::CmdExit_Click()
{
    closeScreen(this);
}

} // namespace mb::signin
