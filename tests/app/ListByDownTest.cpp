// On every screen the menu opens, every name box with a list: the clerk types
// the start two names share, goes down into the list with the Down arrow and
// takes the highlighted name with Enter. The box then holds the first of the
// names, and the caret is back in the box: no check of the box, run as its
// focus went into its own list, hid the list or moved the caret away. Each
// box is tried on a screen opened for it alone, after what a clerk does to
// reach it (a search frame opened, a check box ticked, a tab chosen).

#include "MenuScreens.h"

#include "common/screens/Atext.h"
#include "data/Db.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <vector>

namespace {

using namespace mb;

class ListByDown : public test::MenuScreens {
protected:
    void SetUp() override
    {
        MenuScreens::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Names two of which begin alike in the lists the screens read:
        // ledgers (parties, brokers, accounts, places), groups, lots and
        // items. The start the first two share is no name of its own, so
        // that a check of the box, run as the focus goes into its list,
        // finds it unknown.
        const QSqlDatabase db = session.company();
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'ASHA SYNTHETICS'), "
                                      "(103, 'ASHA TEXTILES')"));
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, Ltype) VALUES (104, 'KANTI & CO', 'BK'), "
                                      "(105, 'KAMAL AGENCY', 'BK')"));
        // Each party names a broker, and its bank's place.
        data::exec(db, QStringLiteral("UPDATE TMLedgr SET Broker = ledcd + 2, bnknm = CASE ledcd WHEN 102 THEN 'SURAT' "
                                      "ELSE 'SURENDRANAGAR' END WHERE ledcd IN (102, 103)"));
        // Groups, a second purchase type and a second sub-group of creditors.
        data::exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES "
                                      "('CASH IN HAND', 5, 'BL', NULL), ('GENERIC STORES', 6, 'TR', 2)"));
        data::exec(db, QStringLiteral("INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES ('BROKERS LOCAL', 6, 3)"));
        data::exec(db, QStringLiteral("INSERT INTO regcol (RegisterColman) VALUES ('POLY CHIPS'), ('POLYESTER')"));
        data::exec(db, QStringLiteral("INSERT INTO TMItem (ITENO, ITENM, IteGp, ITEUN) VALUES "
                                      "(1, 'POLYESTER FIBRE', 'YARN', 'KG'), (2, 'POLYESTER YARN', 'YARN', 'KG')"));
        data::exec(db, QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES ('L-101', '75/36', 'SD'), "
                                      "('L-102', '75/72', 'SEMI DULL')"));
        // Two free boxes: lots, deniers, grades, entry types and the names
        // the packing screen keeps.
        data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, entp, lot, denno, qual, grade, nm1, nm2, nm3, "
                                      "pcolor, chano) VALUES "
                                      "('A1', '2024-04-02', 'PACKING', 'L-101', '75/36', 'SD', 'AA', 'RAMESH', 'SURESH', "
                                      "'MAHESH', 'RED', 0), "
                                      "('A2', '2024-04-02', 'PACKED', 'L-102', '75/72', 'SEMI DULL', 'AB', 'RAMAN', "
                                      "'SUNIL', 'MANOJ', 'ROSE', 0)"));
        // Challans with their transporters, and two series.
        data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl, TrasNm) VALUES "
                                      "(90, 'Z', 1, 'RAJ ROADWAYS'), (91, 'Z', 1, 'RAJDHANI TRANSPORT')"));
        data::exec(db, QStringLiteral("INSERT INTO NoMst (TYPE, SERIES) VALUES ('CHA', 'ZA'), ('CHA', 'ZB')"));
        // Invoices of two commodities to the two parties.
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'POLYESTER TWISTED YARN', 5402, 0, 0, 0, 0, 0), "
                                      "(2, 'POLYESTER YARN', 5403, 0, 0, 0, 0, 0)"));
        data::exec(db, QStringLiteral("INSERT INTO TInvM (invno, sr, invdt, ledcd, commcode, BillAmt) VALUES "
                                      "(90, 'Z', '2024-04-03', 102, 5402, 100), (91, 'Z', '2024-04-03', 103, 5403, 100)"));
        // Purchase bills from two places, and payments with two remarks.
        data::exec(db, QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt, Place) VALUES "
                                      "(1, 'GENERAL', '7', '2024-04-02', 102, 'ASHA SYNTHETICS', 10, 'SURAT'), "
                                      "(2, 'GENERAL', '8', '2024-04-02', 103, 'ASHA TEXTILES', 10, 'SURENDRANAGAR')"));
        data::exec(db, QStringLiteral("INSERT INTO TPayRec (EntNo, AccCd, PtyCd, EntTy, TrnDt, Descr) VALUES "
                                      "(1, 102, 103, 'P', '2024-04-02', 'CASH PAID'), "
                                      "(2, 102, 103, 'R', '2024-04-02', 'CASH RECEIVED')"));
        data::exec(db, QStringLiteral("INSERT INTO TpurmEx (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt) VALUES "
                                      "(1, 'GENERAL', '7', '2024-04-02', 102, 'ASHA SYNTHETICS', 10), "
                                      "(2, 'GENERAL', '8', '2024-04-02', 103, 'ASHA TEXTILES', 10)"));
        // Two paid vouchers, one to each party, listed by the payment's
        // search.
        data::exec(db, QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, TrnDt, Descr) VALUES "
                                      "(3, 3, 102, 102, 'PAY', 'PAY', '2024-04-02', 'CASH PAID'), "
                                      "(4, 4, 102, 103, 'PAY', 'PAY', '2024-04-02', 'CASH PAID')"));
        // Challans of two more series, sharing their first letter, for the
        // grade change's lists.
        data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl, TrasNm) VALUES "
                                      "(92, 'XA', 1, 'RAJ ROADWAYS'), (93, 'XB', 1, 'RAJ ROADWAYS')"));
        // Tubes sent to a party, listed by the tube account's search.
        data::exec(db, QStringLiteral("INSERT INTO TubeAcc (PDate, Destype, ledcd, Tube, SLIP) VALUES "
                                      "(date('now'), 'Dispech', 102, 5, 1)"));
    }
};

// The longest start the first two names share (their first letter at least
// when they share none).
QString sharedStart(const QString& a, const QString& b)
{
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) {
        ++n;
    }
    return a.left(std::max(n, 1));
}

// Clicks the shown button of the kind whose caption, without its Alt mark,
// is `caption`.
template <class Button>
void press(QWidget* screen, const QString& caption)
{
    for (Button* b : screen->findChildren<Button*>()) {
        if (b->isVisible() && b->isEnabled() && b->text().remove(u'&').trimmed() == caption.trimmed()) {
            b->click();
            QTest::qWait(10);
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString() << " on " << screen->objectName().toStdString();
}

// Enter in the named box.
void enterIn(QWidget* screen, const QString& box)
{
    QLineEdit* text = screen->findChild<Atext*>(box)->textBox();
    text->setFocus(Qt::TabFocusReason);
    QTest::qWait(10);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::qWait(10);
}

// Clicks a cell of the grid that hosts the named box as its editor.
void clickCellUnder(QWidget* screen, const QString& box, int row, int column)
{
    auto* grid = qobject_cast<QTableWidget*>(screen->findChild<Atext*>(box)->parentWidget()->parentWidget());
    ASSERT_TRUE(grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
    QTest::qWait(10);
}

void newLot(QWidget* screen)
{
    screen->findChild<Atext*>(QStringLiteral("AtxtLotno"))->setText(QStringLiteral("L-999"));
    enterIn(screen, QStringLiteral("AtxtLotno"));
}

// What a clerk does before the box can be typed in.
using Step = std::function<void(QWidget* screen)>;

const std::map<QString, Step>& stepsBefore()
{
    static const std::map<QString, Step> steps = {
        {QStringLiteral("FrmRpt07.AtxtGr"),
         [](QWidget* s) {
             press<QRadioButton>(s, QStringLiteral("Ledger List"));
             press<QCheckBox>(s, QStringLiteral("Group"));
         }},
        {QStringLiteral("FrmRpt07.AtxtSGr"),
         [](QWidget* s) {
             press<QRadioButton>(s, QStringLiteral("Ledger List"));
             press<QCheckBox>(s, QStringLiteral("Sub Group"));
         }},
        {QStringLiteral("Frm403RepSal.AtxtParty"), [](QWidget* s) { press<QCheckBox>(s, QStringLiteral("Party Name")); }},
        {QStringLiteral("Frm403RepSal.AtxtComm"), [](QWidget* s) { press<QCheckBox>(s, QStringLiteral("Account Head")); }},
        {QStringLiteral("Frm301ExciseRpt.atxtDen"),
         [](QWidget* s) { press<QRadioButton>(s, QStringLiteral("R.G.1 Daily Stock Account")); }},
        {QStringLiteral("Frm301ExciseRpt.AtxtItem"),
         [](QWidget* s) {
             press<QRadioButton>(s, QStringLiteral("FORM - IV Account of Raw Materials And Components"));
         }},
        {QStringLiteral("Frm407RptPay.AtParty"), [](QWidget* s) { press<QCheckBox>(s, QStringLiteral("Ledger Name >>")); }},
        // The sub-groups offered are those of the group chosen.
        {QStringLiteral("frm103LedMaster.AtxtSubGNmae"),
         [](QWidget* s) { s->findChild<Atext*>(QStringLiteral("AtGroup"))->setText(QStringLiteral("SUNDRY CREDITORS")); }},
        {QStringLiteral("Frm207JVE.Atext1"),
         [](QWidget* s) {
             press<QPushButton>(s, QStringLiteral("SEARCH"));
             press<QCheckBox>(s, QStringLiteral("Party"));
         }},
        {QStringLiteral("Frm204Challan.atxtSrcParty"),
         [](QWidget* s) {
             press<QPushButton>(s, QStringLiteral("SEARCH"));
             press<QCheckBox>(s, QStringLiteral("Party : "));
         }},
        {QStringLiteral("Frm209PT.atxtSrcParty"),
         [](QWidget* s) {
             press<QPushButton>(s, QStringLiteral("SEARCH"));
             press<QCheckBox>(s, QStringLiteral("Party : "));
         }},
        {QStringLiteral("Frm203Packing.atxtfLot"),
         [](QWidget* s) {
             press<QPushButton>(s, QStringLiteral("SEARCH"));
             press<QCheckBox>(s, QStringLiteral("Merge Wise :"));
         }},
        // A lot the master lacks opens the lot master's frame.
        {QStringLiteral("Frm203Packing.Atextlot"), [](QWidget* s) { newLot(s); }},
        {QStringLiteral("Frm203Packing.Atextden"), [](QWidget* s) { newLot(s); }},
        {QStringLiteral("Frm203Packing.Atextqual"), [](QWidget* s) { newLot(s); }},
        {QStringLiteral("Frm201PurchaseITEM.AtPtype"), [](QWidget* s) { press<QCheckBox>(s, QStringLiteral("Pur Type Set")); }},
        {QStringLiteral("Frm201PurchaseITEM.AtPurtp"), [](QWidget* s) { press<QCheckBox>(s, QStringLiteral("Pur Type Set")); }},
        // The bill's lines: Enter from the last field of the header, where
        // the item cell takes its list.
        {QStringLiteral("Frm201PurchaseITEM.AtDisc"), [](QWidget* s) { enterIn(s, QStringLiteral("AtCity")); }},
        {QStringLiteral("Frm201PurchaseExice.AtDisc"),
         [](QWidget* s) {
             press<QCheckBox>(s, QStringLiteral("Box To Box.."));
             enterIn(s, QStringLiteral("AtPurtp"));
         }},
        // A box number typed in the boxes' grid: its lot cell takes the list.
        {QStringLiteral("Frm201PurchaseExice.atdisc2"),
         [](QWidget* s) {
             enterIn(s, QStringLiteral("AtPurtp"));
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("101"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QTest::qWait(10);
         }},
        // A party of the search's list, changed in place ("ChEdit").
        {QStringLiteral("Frm209PT.AtLednm"),
         [](QWidget* s) {
             press<QPushButton>(s, QStringLiteral("SEARCH"));
             press<QCheckBox>(s, QStringLiteral("ChEdit"));
             press<QPushButton>(s, QStringLiteral("OK"));
             clickCellUnder(s, QStringLiteral("AtLednm"), 0, 3);
         }},
        {QStringLiteral("Frm209PT.AtDisc"), [](QWidget* s) { clickCellUnder(s, QStringLiteral("AtDisc"), 0, 1); }},
        {QStringLiteral("Frm203Packing.atxtfentp"), [](QWidget* s) { press<QPushButton>(s, QStringLiteral("SEARCH")); }},
        {QStringLiteral("Frm104ItemMaster.AtxtItemED"), [](QWidget* s) { press<QPushButton>(s, QStringLiteral("E D I T")); }},
        {QStringLiteral("Frm206PayrecEdit.AtPartyName"),
         [](QWidget* s) { press<QCheckBox>(s, QStringLiteral("Party Name")); }},
        {QStringLiteral("Frm201PurDel.AtPartyName"), [](QWidget* s) { press<QCheckBox>(s, QStringLiteral("Party Name   >>")); }},
        {QStringLiteral("Frm1041ItemEdit.AtPartyName"), [](QWidget* s) { press<QCheckBox>(s, QStringLiteral("Item Name   >>")); }},
    };
    return steps;
}

// Brings forward the tab page the box stands on.
void showPageOf(QWidget* box)
{
    for (QWidget* w = box; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            if (tabs->indexOf(w) >= 0) {
                tabs->setCurrentWidget(w);
            }
        }
    }
}

bool canType(const Atext* box)
{
    return box->isVisible() && box->isEnabled() && box->textBox()->isEnabled() && !box->textBox()->isReadOnly();
}

void settleEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// What the walk over the boxes found.
struct Walk {
    QStringList tried;
    QStringList withoutTwoNames;
    QStringList notReached;
    QStringList plainBoxes;
};

// A box shown read-only, where nothing is typed: the challan's series,
// proposed by the challan type.
const QStringList& readOnlyBoxes()
{
    static const QStringList boxes = {QStringLiteral("Frm204Challan.atxtChalSr")};
    return boxes;
}

// The clerk's way into the list of `box` on `window` (named `windowName`),
// its name taken by Enter.
void tryBox(QWidget* window, const QString& windowName, const QPointer<Atext>& box, test::ScriptedDialogs& dialogs, Walk& walk)
{
    const QString field = windowName + QLatin1Char('.') + box->objectName();
    SCOPED_TRACE(field.toStdString());
    if (const auto step = stepsBefore().find(field); step != stepsBefore().end()) {
        step->second(window);
        settleEvents();
    }
    showPageOf(box);
    settleEvents();
    if (!box->hasListRows()) {
        walk.plainBoxes << field;
        return;
    }
    if (!canType(box)) {
        if (!readOnlyBoxes().contains(field)) {
            walk.notReached << field;
        }
        return;
    }
    // Every name of the list, shown by an empty pattern.
    box->textBox()->setFocus(Qt::TabFocusReason);
    settleEvents();
    box->textBox()->setText(QStringLiteral("\x01"));
    box->textBox()->setText(QString());
    settleEvents();
    const bool twoNames = box->list()->count() >= 2;
    const QString prefix =
        twoNames ? sharedStart(box->list()->item(0)->text(), box->list()->item(1)->text()) : QString();
    box->textBox()->setText(QString());
    box->textBox()->setFocus(Qt::TabFocusReason);
    settleEvents();
    dialogs.asked.clear();
    QTest::keyClicks(box->textBox(), prefix);
    settleEvents();
    ASSERT_TRUE(box) << "the screen is still open";
    if (!twoNames || !box->list()->isVisible() || box->list()->count() < 2) {
        walk.withoutTwoNames << field;
        return;
    }
    const QString expected = box->list()->item(0)->text();
    QTest::keyClick(box->textBox(), Qt::Key_Down);
    settleEvents();
    EXPECT_TRUE(box->list()->hasFocus()) << "Down goes into the list";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settleEvents();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), expected) << "Enter takes the first name";
    EXPECT_TRUE(box->textBox()->hasFocus()) << "the caret is back in the box";
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
    walk.tried << field;
}

void expectAllTried(const Walk& walk)
{
    std::cout << "lists tried by Down: " << walk.tried.join(u' ').toStdString() << "\n"
              << "boxes without a list: " << walk.plainBoxes.join(u' ').toStdString() << std::endl;
    EXPECT_TRUE(walk.withoutTwoNames.isEmpty())
        << "lists the fixture gives no two names: " << walk.withoutTwoNames.join(u' ').toStdString();
    EXPECT_TRUE(walk.notReached.isEmpty())
        << "lists that could not be typed in: " << walk.notReached.join(u' ').toStdString();
}

TEST_F(ListByDown, EveryListIsEnteredByDownAndItsNameTakenByEnter)
{
    Walk walk;
    for (const QString& name : app::registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        for (int index = 0;; ++index) {
            const QPointer<QWidget> screen = menu->openScreen(name);
            QTest::qWait(20); // a screen places itself and its caret first
            settle();
            const QList<Atext*> boxes = screen ? screen->findChildren<Atext*>() : QList<Atext*>();
            const bool done = index >= boxes.size();
            if (!done) {
                tryBox(screen, name, boxes.at(index), dialogs, walk);
            }
            dialogs.asked.clear();
            closeScreen(name);
            test::closeWindowsBeside(menu.get());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle();
            if (done) {
                break;
            }
        }
    }
    expectAllTried(walk);
    EXPECT_TRUE(walk.tried.contains(QStringLiteral("Frm204Challan.txtDelCode")));
    EXPECT_TRUE(walk.tried.contains(QStringLiteral("Frm201PurchaseExice.AtPtype")));
}

// The shown window named `name`, in the main window or beside it.
QWidget* shownWindow(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// The windows a screen opens for itself (a search, a tool), each opened as
// a clerk opens it from its screen.
struct OpenedWindow {
    QString window;
    QString screen;
    Step open;
};

const std::vector<OpenedWindow>& openedWindows()
{
    static const std::vector<OpenedWindow> windows = {
        {QStringLiteral("Frm206PayrecEdit"), QStringLiteral("Frm206PayRec"),
         [](QWidget* s) { press<QPushButton>(s, QStringLiteral("SEARCH")); }},
        {QStringLiteral("Frm201PurDel"), QStringLiteral("Frm201PurchaseITEM"),
         [](QWidget* s) { press<QPushButton>(s, QStringLiteral("SEARCH")); }},
        {QStringLiteral("Frm201PurDel"), QStringLiteral("Frm201PurchaseExice"),
         [](QWidget* s) { press<QPushButton>(s, QStringLiteral("SEARCH")); }},
        {QStringLiteral("Frm1041ItemEdit"), QStringLiteral("Frm104ItemMaster"),
         [](QWidget* s) { press<QPushButton>(s, QStringLiteral("E D I T")); }},
        // The grade tool opens on a double click of the dispatch report's
        // title strip.
        {QStringLiteral("frmgradchg"), QStringLiteral("FRm403RptDispatch"),
         [](QWidget* s) {
             QWidget* title = nullptr;
             for (QLabel* l : s->findChildren<QLabel*>()) {
                 if (l->text().startsWith(QLatin1String("R e p o r t"))) {
                     title = l;
                 }
             }
             ASSERT_TRUE(title);
             QTest::mouseDClick(title, Qt::LeftButton);
             QTest::qWait(20);
         }},
    };
    return windows;
}

TEST_F(ListByDown, ListsOfTheWindowsScreensOpenAreEnteredByDownToo)
{
    Walk walk;
    for (const OpenedWindow& opened : openedWindows()) {
        SCOPED_TRACE((opened.screen + QStringLiteral(" -> ") + opened.window).toStdString());
        for (int index = 0;; ++index) {
            const QPointer<QWidget> screen = menu->openScreen(opened.screen);
            QTest::qWait(20);
            settle();
            ASSERT_TRUE(screen);
            opened.open(screen);
            QTest::qWait(20); // the window places itself and its caret first
            settle();
            const QPointer<QWidget> window = shownWindow(opened.window);
            const bool found = window;
            EXPECT_TRUE(found) << "the screen opened the window";
            const QList<Atext*> boxes = window ? window->findChildren<Atext*>() : QList<Atext*>();
            const bool done = index >= boxes.size();
            if (!done) {
                tryBox(window, opened.window, boxes.at(index), dialogs, walk);
            }
            dialogs.asked.clear();
            if (window) {
                auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
                sub ? sub->close() : window->close();
                settle();
            }
            closeScreen(opened.screen);
            test::closeWindowsBeside(menu.get());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle();
            if (done || !found) {
                break;
            }
        }
    }
    expectAllTried(walk);
    for (const QString& field : {QStringLiteral("Frm206PayrecEdit.AtPartyName"), QStringLiteral("Frm201PurDel.AtPartyName"),
                                QStringLiteral("Frm1041ItemEdit.AtPartyName"), QStringLiteral("frmgradchg.atxtChano"),
                                QStringLiteral("frmgradchg.atxtSeries")}) {
        EXPECT_TRUE(walk.tried.contains(field)) << field.toStdString();
    }
}

} // namespace
