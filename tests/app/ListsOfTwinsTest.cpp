// An older database may hold a lot, grade, item or commodity beside twins
// that differ by an outer blank or a tab ("M101 ", "M101<tab>" beside
// M101), or only with one ("ZQ-9 "). Every box that offers them to pick
// (a pick list, a combo, a grid cell's list) gives each text once, as it
// prints; a master's own list of its rows still shows each twin as itself.

#include "EntryScreens.h"

#include "support/EnterWalk.h"

#include <QComboBox>
#include <QGroupBox>

namespace mb::test {
namespace {

class ListsOfTwins : public EntryScreen {
protected:
    void SetUp() override
    {
        EntryScreen::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        const QSqlDatabase db = company();
        data::exec(db, QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES ('M101', '80/34', 'SD'), "
                                      "('M101 ', '80/36', 'SD'), ('M101' || char(9), '80/38', 'SD'), "
                                      "('ZQ-9 ', '150/48', 'OLD')"));
        // In the order they were added; grades count their letters, so
        // "WA" and "wa" are two.
        data::exec(db, QStringLiteral("INSERT INTO genmst (srno, type, Detail, \"Desc\") VALUES (0, 'G', '1 St', 'REG'), "
                                      "(1, 'G', 'P.Q. ', 'REG'), (2, 'G', '1 St ', 'REG'), (3, 'G', 'WA', 'WASTE'), "
                                      "(4, 'G', 'wa', 'WASTE')"));
        data::exec(db, QStringLiteral("INSERT INTO TMItem (ITENO, ITENM, IteGp, ITEUN) VALUES (1, 'POY', 'YARN', 'KG'), "
                                      "(2, 'POY ', 'YARN', 'KG'), (3, 'POY' || char(9), 'YARN', 'KG'), "
                                      "(4, 'OIL ', 'OIL', 'LTR')"));
        // The first entered of a name is the twin with the tab; NYLON is
        // stored only with a blank. The basic duty tells them apart.
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'POLYESTER TEXTURISED YARN' || char(9), 5402, 5, 0, 0, 0, 0), "
                                      "(2, 'POLYESTER TEXTURISED YARN', 5403, 6, 0, 0, 0, 0), "
                                      "(3, 'NYLON ', 5404, 7, 0, 0, 0, 0)"));
    }

    QWidget* open(const char* screen)
    {
        QWidget* w = menu->openScreen(QString::fromLatin1(screen));
        settle();
        return w;
    }
};

// Enter in a box of the screen.
void enterIn(QWidget* box)
{
    box->setFocus(Qt::TabFocusReason);
    settleEvents();
    QTest::keyClick(box, Qt::Key_Return);
    settleEvents();
}

QStringList offeredBy(const QListWidget* list)
{
    QStringList offered;
    for (int i = 0; i < list->count(); ++i) {
        offered << list->item(i)->text();
    }
    return offered;
}

// Every text the pick list of `box` offers: the list shown for an empty
// text. The box is left as it was.
QStringList offeredBy(Atext* box)
{
    box->textBox()->setFocus(Qt::TabFocusReason);
    settleEvents();
    const QString held = box->textBox()->text();
    box->textBox()->setText(QStringLiteral("\x01"));
    box->textBox()->setText(QString());
    settleEvents();
    const QStringList offered = offeredBy(box->list());
    box->textBox()->setText(held);
    settleEvents();
    return offered;
}

QStringList offeredBy(const QComboBox* combo)
{
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) {
        offered << combo->itemText(i);
    }
    return offered;
}

// The raw-material bill's box grid, a box number typed: its lot cell takes
// the list.
void toTheBoxLot(QWidget* w)
{
    auto* s = purchaseOf(w);
    enterIn(s->AtPurtp->textBox());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("101"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settleEvents();
}

TEST_F(ListsOfTwins, EachBoxOffersATextOnceAsItPrints)
{
    const QStringList lots{QStringLiteral("M101"), QStringLiteral("ZQ-9")};
    const QStringList grades{QStringLiteral("1 St"), QStringLiteral("P.Q."), QStringLiteral("WA"), QStringLiteral("wa")};
    const QStringList items{QStringLiteral("OIL"), QStringLiteral("POY")};
    const struct {
        const char* box;
        const char* screen;
        std::function<QStringList(QWidget*)> offered;
        QStringList expected;
    } cases[] = {
        {"packing: the header's lot", "Frm203Packing", [](QWidget* w) { return offeredBy(packingOf(w)->AtxtLotno); },
         lots},
        {"packing: the grade", "Frm203Packing", [](QWidget* w) { return offeredBy(packingOf(w)->ComPtype); }, grades},
        {"packing: the lot frame's lot", "Frm203Packing",
         [](QWidget* w) {
             // A lot not in the master typed in the header opens the frame.
             auto* s = packingOf(w);
             s->AtxtLotno->textBox()->setFocus(Qt::TabFocusReason);
             settleEvents();
             QTest::keyClicks(s->AtxtLotno->textBox(), QStringLiteral("N77"));
             QTest::keyClick(s->AtxtLotno->textBox(), Qt::Key_Return);
             settleEvents();
             EXPECT_TRUE(s->framlotmst->isVisible());
             return offeredBy(s->Atextlot);
         },
         lots},
        {"challan: the grade before a lot", "Frm204Challan",
         [](QWidget* w) { return offeredBy(challanOf(w)->comboGrade); }, grades},
        {"challan: the commodity", "Frm204Challan", [](QWidget* w) { return offeredBy(challanOf(w)->comboComdity); },
         {QStringLiteral("POLYESTER TEXTURISED YARN"), QStringLiteral("NYLON")}},
        {"item purchase: the item", "Frm201PurchaseITEM",
         [](QWidget* w) {
             enterIn(purchaseOf(w)->AtCity->textBox());
             return offeredBy(purchaseOf(w)->AtDisc);
         },
         items},
        {"raw-material purchase: the item", "Frm201PurchaseExice",
         [](QWidget* w) {
             purchaseOf(w)->b2bchk->click();
             enterIn(purchaseOf(w)->AtPurtp->textBox());
             return offeredBy(purchaseOf(w)->AtDisc);
         },
         items},
        {"raw-material purchase: a box's lot", "Frm201PurchaseExice",
         [](QWidget* w) {
             toTheBoxLot(w);
             return offeredBy(purchaseOf(w)->atdisc2);
         },
         lots},
        {"raw-material purchase: a box's grade", "Frm201PurchaseExice",
         [](QWidget* w) {
             toTheBoxLot(w);
             auto* s = purchaseOf(w);
             QTest::keyClicks(s->atdisc2->textBox(), QStringLiteral("M101"));
             QTest::keyClick(s->atdisc2->textBox(), Qt::Key_Return); // the denier, filled by the lot
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             settleEvents();
             return offeredBy(s->atdisc2);
         },
         grades},
        // The masters' own lists load the twin picked as itself.
        {"lot master: its lots", "frm109Lotmaster",
         [](QWidget* w) { return offeredBy(w->findChild<QListWidget*>(QStringLiteral("List1"))); },
         {QStringLiteral("M101"), QStringLiteral("M101\t"), QStringLiteral("M101 "), QStringLiteral("ZQ-9 ")}},
        {"grade master: its grades", "Frm108GradeMaster",
         [](QWidget* w) { return offeredBy(w->findChild<QListWidget*>(QStringLiteral("List1"))); },
         {QStringLiteral("1 St"), QStringLiteral("P.Q. "), QStringLiteral("1 St "), QStringLiteral("WA"),
          QStringLiteral("wa")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QWidget* w = open(c.screen);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(c.offered(w), c.expected);
        closeScreen(QString::fromLatin1(c.screen));
        settle();
    }
}

// A commodity taken from the challan's list brings the rates of the
// commodity the save invoices under that name: the one stored without outer
// blanks, or the twin where only it is stored.
TEST_F(ListsOfTwins, ACommodityTakenBringsTheRatesOfTheOneTheSaveTakes)
{
    auto* s = challanOf(open("Frm204Challan"));
    ASSERT_NE(s, nullptr);
    const struct {
        const char* taken;
        const char* basic;
    } cases[] = {{"POLYESTER TEXTURISED YARN", "6"}, {"NYLON", "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        const int index = s->comboComdity->findText(QString::fromLatin1(c.taken), Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << "offered";
        s->comboComdity->setCurrentIndex(index);
        enterIn(s->comboComdity);
        EXPECT_EQ(s->txtBasicP->text(), QString::fromLatin1(c.basic));
    }
}

} // namespace
} // namespace mb::test
