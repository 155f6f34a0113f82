/*
 * Drives the register screens through the main menu the way a user does. Each test opens a screen
 * by its menu entry, clicks options and buttons or types keys, then checks widget state, the
 * dialogs recorded by ScriptedDialogs, or the written report against a golden file. The fixture
 * adds a shown, active menu window to the data fixture. Scripted paths and answers are queued
 * before a button is clicked, and `asked` is cleared when a test needs to count only the dialogs
 * of the next run. Tests that open several screens close them between cases.
 */
#include "RegistersData.h"

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "common/screens/SpLebal.h"
#include "reports/registers/PurchaseReports.h"
#include "reports/registers/screens/Frm301ExciseRpt.h"
#include "reports/registers/screens/frm408RptPurROW.h"
#include "reports/registers/screens/frmSalRptVat.h"
#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace mb::test {
namespace {

using namespace reports::registers;

class RegisterScreens : public RegistersData {
protected:
    // Screens are registered before the menu is built. The menu is then shown and made the active
    // window so that focus and simulated keys reach the screens it opens; the test fails if it
    // never becomes active.
    RegisterScreens()
    {
        app::registerScreens();
        menu = new app::Frm001Menu;
        menu->resize(1100, 800);
        menu->show();
        QApplication::setActiveWindow(menu);
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    // Closes every other visible top-level window (report viewers) before deleting the menu, so
    // none carries over to the next test.
    ~RegisterScreens() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != menu && w->isVisible()) {
                w->close(); // the viewers
            }
        }
        delete menu;
    }
    // Triggers the entry, lets events run so the screen opens, then looks it up by name. The cast
    // gives null if no screen of that name is open or it has another type, which callers check
    // with ASSERT_NE.
    template <class Screen> Screen* open(const char* entry, const char* screen)
    {
        menu->entry(QString::fromLatin1(entry))->trigger();
        QApplication::processEvents();
        return qobject_cast<Screen*>(menu->openedScreen(QString::fromLatin1(screen)));
    }

    // Records each message, question and folder request in `asked`, and answers from the queued
    // `paths` and `answers`.
    ScriptedDialogs dialogs;
    app::Frm001Menu* menu = nullptr;
};

TEST_F(RegisterScreens, PurchaseReportOptionsExcludeEachOther)
{
    auto* s = open<frm408RptPurROW>("purchaser", "frm408RptPurROW");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DT1->date(), QDate::currentDate());
    // The two status strips lie below the frame and show nothing.
    const auto* frame = s->findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    for (const SpLebal* strip : {s->SpLebal2, s->SpLebal3}) {
        SCOPED_TRACE(strip->objectName().toStdString());
        EXPECT_TRUE(strip->isVisible());
        EXPECT_TRUE(strip->Caption().isEmpty());
        EXPECT_GT(strip->geometry().top(), frame->geometry().bottom());
    }
    // The per-box tick is only usable once the denier option is chosen.
    EXPECT_FALSE(s->denbox->isEnabled());
    s->Chden->click();
    s->denbox->click();
    s->AtParty->setText(QStringLiteral("80"));
    EXPECT_TRUE(s->Chden->font().bold());
    // Choosing another option clears the denier choice, its bold and its typed party text. The
    // per-box tick is disabled but keeps its check, so choosing denier again at the later click
    // gives a per-box Denier selection.
    s->Chlot->click();
    EXPECT_FALSE(s->Chden->isChecked());
    EXPECT_FALSE(s->Chden->font().bold());
    EXPECT_TRUE(s->AtParty->Text().isEmpty());
    EXPECT_FALSE(s->AtParty->isEnabled());
    EXPECT_TRUE(s->atlot->isEnabled());
    EXPECT_TRUE(s->lotbox->isEnabled());
    EXPECT_FALSE(s->denbox->isEnabled());
    EXPECT_TRUE(s->denbox->isChecked()); // disabled with its tick kept
    s->ChDatewise->click();
    EXPECT_FALSE(s->Chlot->isChecked());
    EXPECT_FALSE(s->ChDatewise->font().bold());
    EXPECT_FALSE(s->atlot->isEnabled());
    s->ChMoSum->click();
    EXPECT_FALSE(s->ChDatewise->isChecked());
    s->Chden->click();
    EXPECT_TRUE(s->denbox->isEnabled());
    EXPECT_TRUE(s->denbox->isChecked());
    EXPECT_EQ(s->selection().report, PurchaseReport::Denier);
    EXPECT_TRUE(s->selection().perBox);
    // The party reports run in place of the others, in their order.
    s->Check2->click();
    s->Chdensumdet->click();
    EXPECT_EQ(s->selection().report, PurchaseReport::DenierSummary);
    s->ChPartywise->click();
    EXPECT_EQ(s->selection().report, PurchaseReport::Partywise);
}

TEST_F(RegisterScreens, PurchaseReportShowsItsReportOrItsMessage)
{
    auto* s = open<frm408RptPurROW>("purchaser", "frm408RptPurROW");
    ASSERT_NE(s, nullptr);
    s->DT1->setDate(from);
    s->DT2->setDate(to);
    s->ChPartywise->click();
    // Cleared so the golden comparison reads only the file this click writes.
    globals().ReportFile.clear();
    s->JBshow->click();
    expectMatchesGolden(readReportBytes(globals().ReportFile), QStringLiteral("reports/registers/golden/partywise.prn"));
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(s->PB1->isVisible());

    // A period with no bills gives the Partywise report's own critical message and no report.
    s->DT1->setDate(QDate(2020, 1, 1));
    s->DT2->setDate(QDate(2020, 1, 31));
    s->JBshow->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral(" Record Not Found "));
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(s->isEnabled());

    // A failure while building is shown and the screen stays usable.
    run("ALTER TABLE TpurlPoy RENAME TO TpurlPoyAway");
    s->JBshow->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(s->isEnabled());
    run("ALTER TABLE TpurlPoyAway RENAME TO TpurlPoy");
}

TEST_F(RegisterScreens, PurchaseReportNeedsThePurchaseModule)
{
    // With the module revoked, opening the screen shows Access Denied and the screen does not stay
    // open. The short waits let the queued message and the close run.
    session.revoke(3);
    open<frm408RptPurROW>("purchaser", "frm408RptPurROW");
    QTest::qWait(10);
    EXPECT_EQ(dialogs.messages(), QStringList{" You Are Not Authorised To Access This Modul "});
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Access Denied"));
    QTest::qWait(10);
    EXPECT_EQ(menu->openedScreen(QStringLiteral("frm408RptPurROW")), nullptr);
}

TEST_F(RegisterScreens, VatStatementsCheckTheModuleOfTheirSide)
{
    session.revoke(4);
    run("UPDATE commst SET gstno = '24ABCDE5678F1Z1'"); // the company choice copied the company record afresh
    auto* s = open<frmSalRptVat>("mnuSalRptV", "frmSalRptVat");
    ASSERT_NE(s, nullptr);
    // The screen opens on its first statement, all parties, and the period start held in globals.
    EXPECT_TRUE(s->OpS201A->isChecked());
    EXPECT_TRUE(s->OptAll->isChecked());
    EXPECT_EQ(s->DT1->date(), globals().PeriodFrom);
    s->DT1->setDate(from);
    s->DT2->setDate(to);
    s->JBshow->click();
    EXPECT_EQ(dialogs.messages(), QStringList{" You Are Not Authorised To Access This Modul "});
    // The purchase side is still permitted, so this run writes its register, and `asked` stays at
    // the one earlier refusal. The address lines are set first because the output is compared byte
    // for byte with the golden file.
    s->OptPur->click();
    globals().CompanyAddress1 = QStringLiteral("12, RING ROAD");
    globals().CompanyAddress2 = QStringLiteral("UDHNA, SURAT");
    globals().ReportFile.clear();
    s->JBshow->click();
    EXPECT_EQ(dialogs.asked.size(), 1u);
    expectMatchesGolden(readReportBytes(globals().ReportFile),
                        QStringLiteral("reports/registers/golden/vat-purchase-register.prn"));
}

TEST_F(RegisterScreens, TheExciseScreenOpensWithTheFocusOnTheMenusRegister)
{
    // Each menu entry's register, and a Space pressed on the focus at once:
    // the register stays the one the menu chose.
    const struct {
        const char* entry;
        const char* option;
    } cases[] = {{"rg", "R.G.1 Daily Stock Account"},
                 {"rg23partII", "Form R.G. 23 A PART - II"},
                 {"rg23pI", "Form R.G. 23 A PART - I"}};
    // Each case opens its own entry; the focus must land on that entry's register option, and
    // Space must leave that option chosen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        auto* s = open<Frm301ExciseRpt>(c.entry, "Frm301ExciseRpt");
        ASSERT_NE(s, nullptr);
        QApplication::processEvents();
        auto* focused = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(), QString::fromLatin1(c.option));
        QTest::keyClick(focused, Qt::Key_Space);
        EXPECT_TRUE(focused->isChecked());
        s->CmdExit->click();
        QApplication::processEvents();
    }
}

TEST_F(RegisterScreens, ExciseRegisterIsSavedWhereTheUserChooses)
{
    auto* s = open<Frm301ExciseRpt>("rg", "Frm301ExciseRpt");
    ASSERT_NE(s, nullptr);
    // This register needs a denier, so only the denier box is shown.
    EXPECT_TRUE(s->Option6->isChecked()); // the menu's register
    EXPECT_TRUE(s->atxtDen->isVisible());
    EXPECT_FALSE(s->FrameGroup->isVisible());
    EXPECT_FALSE(s->AtxtItem->isVisible());
    EXPECT_TRUE(s->Option5->isEnabled());
    EXPECT_FALSE(s->Option8->isEnabled());
    s->DT1->setDate(QDate(2026, 4, 1));
    s->DT2->setDate(QDate(2026, 4, 30));
    s->JBshow->click();
    // An empty denier refuses the export and puts the caret back in the denier box.
    EXPECT_EQ(dialogs.messages(), QStringList{"Please Enter Denier !...."});
    EXPECT_TRUE(s->atxtDen->hasFocus());

    QTest::keyClicks(s->atxtDen->textBox(), "80");
    QTemporaryDir folder;
    // The queued folder answers the folder request; the file name is fixed by the register.
    dialogs.paths = {folder.path()};
    dialogs.asked.clear();
    s->JBshow->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Export Complete !...."});
    const QString path = QDir(folder.path()).filePath(QStringLiteral("RG_1_DSA.xlsx"));
    ASSERT_TRUE(QFile::exists(path));
    const qint64 size = QFileInfo(path).size();

    // A second export asks before it replaces the first; No keeps it.
    run("DELETE FROM TPacL");
    QFile(path).resize(10);
    dialogs.paths = {folder.path()};
    dialogs.answers = {Answer::No};
    dialogs.asked.clear();
    s->JBshow->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].kind, QStringLiteral("folder"));
    EXPECT_EQ(dialogs.asked[1].text, QDir::toNativeSeparators(path) + QStringLiteral(" already exists. Replace it ?"));
    EXPECT_EQ(dialogs.asked[1].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.asked[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(QFileInfo(path).size(), 10);
    dialogs.paths = {folder.path()};
    dialogs.answers = {Answer::Yes};
    dialogs.asked.clear();
    s->JBshow->click();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Export Complete !...."));
    EXPECT_GT(QFileInfo(path).size(), 10);
    (void)size;

    // Another register from the menu: part II, without inputs of its own.
    dialogs.asked.clear();
    // A second entry reuses the open screen `s` and switches it to part II, whose inputs stay
    // hidden until item option 7 is clicked. Typed item text is upper-cased.
    menu->entry(QStringLiteral("rg23partII"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(s->Option5->isChecked());
    EXPECT_TRUE(s->Option5->isEnabled());
    EXPECT_FALSE(s->Option8->isEnabled()) << "the personal ledger account is not offered";
    EXPECT_FALSE(s->FrameGroup->isVisible());
    EXPECT_FALSE(s->atxtDen->isVisible());
    s->Option7->click();
    EXPECT_TRUE(s->AtxtItem->isVisible());
    QTest::keyClicks(s->AtxtItem->textBox(), "c");
    EXPECT_EQ(s->AtxtItem->Text(), QStringLiteral("C"));
}


// A run that finds nothing leaves the screen as it was laid out: the
// progress strip keeps its place once hidden, so nothing moves and the
// bottom row is not cut.
TEST_F(RegisterScreens, PurchaseReportKeepsItsLayoutAfterRecordNotFound)
{
    auto* s = open<frm408RptPurROW>("purchaser", "frm408RptPurROW");
    ASSERT_NE(s, nullptr);
    QApplication::processEvents();
    // Keys join class, object name and address, so widgets sharing a name stay apart. Qt's
    // internal `qt_` children are skipped, and each rectangle is mapped into screen coordinates so
    // moves inside frames also count.
    const auto layoutOf = [s] {
        QMap<QString, QRect> rects;
        for (QWidget* w : s->findChildren<QWidget*>()) {
            if (w->isVisibleTo(s) && !w->objectName().startsWith(QLatin1String("qt_"))) {
                rects.insert(w->metaObject()->className() + QStringLiteral(":") + w->objectName() +
                                 QStringLiteral("@") + QString::number(quintptr(w)),
                             QRect(w->mapTo(s, QPoint(0, 0)), w->size()));
            }
        }
        return rects;
    };
    s->ChPartywise->click();
    QApplication::processEvents();
    const QMap<QString, QRect> before = layoutOf();
    s->DT1->setDate(QDate(2020, 1, 1));
    s->DT2->setDate(QDate(2020, 1, 31));
    s->JBshow->click();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Record Not Found ")});
    QApplication::processEvents();
    const QMap<QString, QRect> after = layoutOf();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("QProgressBar"))) {
            continue; // hidden after the run, its place kept
        }
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(after.value(it.key()), it.value());
    }
    // The bottom row and both status strips must lie wholly inside the screen.
    for (QWidget* w : {static_cast<QWidget*>(s->JBshow), static_cast<QWidget*>(s->CmdExit),
                       static_cast<QWidget*>(s->SpLebal2), static_cast<QWidget*>(s->SpLebal3)}) {
        EXPECT_TRUE(s->rect().contains(QRect(w->mapTo(s, QPoint(0, 0)), w->size())));
    }
}


// A date is typed into a date box as into any: click into it and type its
// digits, or select it all and type the whole date.
TEST_F(RegisterScreens, PurchaseReportDatesAreTyped)
{
    auto* s = open<frm408RptPurROW>("purchaser", "frm408RptPurROW");
    ASSERT_NE(s, nullptr);
    QApplication::processEvents();
    s->DT1->setDate(QDate(2026, 6, 15));
    // A click 6 pixels in puts the caret in the day section, so typing 03 replaces only the day.
    QTest::mouseClick(s->DT1, Qt::LeftButton, {}, QPoint(6, s->DT1->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(s->DT1->hasFocus());
    ASSERT_EQ(QApplication::focusWidget(), s->DT1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03"));
    EXPECT_EQ(s->DT1->date(), QDate(2026, 6, 3)) << s->DT1->text().toStdString();

    // Ctrl+A selects the whole date so eight digits set day, month and year together.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01042025"));
    EXPECT_EQ(s->DT1->date(), QDate(2025, 4, 1)) << s->DT1->text().toStdString();
}

// The VAT register's From typed whole over a month of 30 days keeps its
// day 31; a day its month has not is refused, the date kept.
TEST_F(RegisterScreens, VatRegisterDateTypedWholeKeepsItsDay)
{
    auto* s = open<frmSalRptVat>("mnuSalRptV", "frmSalRptVat");
    ASSERT_NE(s, nullptr);
    QApplication::processEvents();
    s->DT1->setDate(QDate(2027, 4, 15));
    s->DT1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s->DT1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // The held month has 30 days, yet the whole typed date keeps day 31; the second entry names a
    // day April lacks and leaves the date unchanged.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31032027"));
    EXPECT_EQ(s->DT1->date(), QDate(2027, 3, 31)) << s->DT1->text().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31042027"));
    EXPECT_EQ(s->DT1->date(), QDate(2027, 3, 31)) << s->DT1->text().toStdString();
}

// The registers' dates typed as their eight digits are one date, however
// the caret came into the box: the excise register's To reached with Tab
// from From, the VAT register's From clicked in its month or its year, or
// reached back with Shift+Tab from To. A day its month has not is refused:
// the box keeps its date.
TEST_F(RegisterScreens, RegisterDatesTypedWholeKeepTheirDayHoweverTheBoxIsReached)
{
    struct Case {
        const char* name;
        const char* entry;
        const char* screen;
        // Each case reaches its box in its own way and returns it, so the same typing check runs
        // on every route.
        std::function<QDateEdit*(QWidget*)> reach; // reaches the box and hands it back
        const char* typed;
        QDate expected;
    };
    // The held month has 30 days, so day 31 can only come from the typed text, and a refused date
    // shows as `held`.
    const QDate held(2026, 11, 30);
    const auto excise = [](QWidget* w) { return static_cast<Frm301ExciseRpt*>(w); };
    const auto vat = [](QWidget* w) { return static_cast<frmSalRptVat*>(w); };
    const auto tabIntoTo = [=](QWidget* w) {
        excise(w)->DT2->setDate(held);
        excise(w)->DT1->setFocus();
        tabOutOf(excise(w)->DT1);
        return excise(w)->DT2;
    };
    // `characters` places the click after that many characters of the box's text: 4 lands in the
    // month, 8 in the year.
    const auto clickFromAt = [=](int characters) {
        return [=](QWidget* w) {
            QDateEdit* box = vat(w)->DT1;
            box->setDate(held);
            auto* line = box->findChild<QLineEdit*>();
            QTest::mouseClick(line, Qt::LeftButton, {}, test::pointAfter(line, characters));
            return box;
        };
    };
    // Entering To by Tab focus selects its day, so Shift+Tab leaves To for From.
    const auto backFromTo = [=](QWidget* w) {
        vat(w)->DT1->setDate(held);
        vat(w)->DT2->setFocus(Qt::TabFocusReason); // its day selected: Shift+Tab leaves it
        tabOutOf(vat(w)->DT2, true);
        return vat(w)->DT1;
    };
    const Case cases[] = {
        {"RG 23A part I, To reached by Tab", "rg23pI", "Frm301ExciseRpt", tabIntoTo, "31032027", QDate(2027, 3, 31)},
        {"RG 23A part I, To reached by Tab, 31 April", "rg23pI", "Frm301ExciseRpt", tabIntoTo, "31042027", held},
        {"VAT register, From clicked in its month", "mnuSalRptV", "frmSalRptVat", clickFromAt(4), "31032027",
         QDate(2027, 3, 31)},
        {"VAT register, From clicked in its year", "mnuSalRptV", "frmSalRptVat", clickFromAt(8), "31032027",
         QDate(2027, 3, 31)},
        {"VAT register, From reached back from To", "mnuSalRptV", "frmSalRptVat", backFromTo, "31032027",
         QDate(2027, 3, 31)},
        {"VAT register, From clicked in its month, 31 June", "mnuSalRptV", "frmSalRptVat", clickFromAt(4), "31062027",
         held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* s = open<QWidget>(c.entry, c.screen);
        ASSERT_NE(s, nullptr);
        QApplication::processEvents();
        QDateEdit* box = c.reach(s);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(box));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(box->date(), c.expected) << box->text().toStdString();
        // Closing all windows and flushing deferred deletes makes the next case open a fresh
        // screen and not find the closed one.
        menu->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace mb::test
