// On every screen the menu opens, every name box with a list: the clerk types
// the start two names share, goes down into the list with the Down arrow and
// takes the highlighted name with Enter. The box then holds the first of the
// names, and the caret is back in the box: no check of the box, run as its
// focus went into its own list, hid the list or moved the caret away.

#include "MenuScreens.h"

#include "common/screens/Atext.h"
#include "data/Db.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>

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
        // items.
        const QSqlDatabase db = session.company();
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'ASHA SYNTHETICS'), "
                                      "(103, 'ASHA TEXTILES')"));
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, Ltype) VALUES (104, 'KANTI & CO', 'BK'), "
                                      "(105, 'KAMAL AGENCY', 'BK')"));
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

TEST_F(ListByDown, EveryListIsEnteredByDownAndItsNameTakenByEnter)
{
    QStringList tried;
    QStringList withoutTwoNames;
    for (const QString& name : app::registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPointer<QWidget> screen = menu->openScreen(name);
        QTest::qWait(20); // a screen places itself and its caret first
        settle();
        if (!screen) {
            closeScreen(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue; // closed itself at once
        }
        for (const QPointer<Atext> box : screen->findChildren<Atext*>()) {
            if (!box || !box->hasListRows() || !box->isVisible() || !box->isEnabled() ||
                !box->textBox()->isEnabled() || box->textBox()->isReadOnly()) {
                continue;
            }
            const QString field = name + QLatin1Char('.') + box->objectName();
            SCOPED_TRACE(field.toStdString());
            // Every name of the list, shown by an empty pattern.
            box->textBox()->setFocus(Qt::TabFocusReason);
            settle();
            box->textBox()->setText(QStringLiteral("\x01"));
            box->textBox()->setText(QString());
            settle();
            if (box->list()->count() < 2) {
                withoutTwoNames << field;
                box->Mclick();
                continue;
            }
            const QString first = box->list()->item(0)->text();
            const QString prefix = sharedStart(first, box->list()->item(1)->text());
            box->textBox()->setText(QString());
            box->textBox()->setFocus(Qt::TabFocusReason);
            settle();
            dialogs.asked.clear();
            QTest::keyClicks(box->textBox(), prefix);
            settle();
            ASSERT_TRUE(box) << "the screen is still open";
            if (!box->list()->isVisible() || box->list()->count() < 2) {
                withoutTwoNames << field;
                continue;
            }
            const QString expected = box->list()->item(0)->text();
            QTest::keyClick(box->textBox(), Qt::Key_Down);
            settle();
            EXPECT_TRUE(box->list()->hasFocus()) << "Down goes into the list";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->Text(), expected) << "Enter takes the first name";
            EXPECT_TRUE(box->textBox()->hasFocus()) << "the caret is back in the box";
            EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
            tried << field;
            box->textBox()->setText(QString());
            settle();
        }
        dialogs.asked.clear();
        closeScreen(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    // For the report of what the fixture gives no two names.
    std::cout << "lists tried by Down: " << tried.join(u' ').toStdString() << "\n"
              << "lists without two names here: " << withoutTwoNames.join(u' ').toStdString() << std::endl;
    EXPECT_TRUE(tried.contains(QStringLiteral("Frm204Challan.txtDelCode")));
}

} // namespace
