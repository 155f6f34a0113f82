// A screen holds a change of the clerk's when he typed in a box, chose in a
// combo box, clicked a check box or an option, picked a row of a list or a
// grid, or ticked a list's item; the same values set by the screen itself
// are no change of his, and an entry ended forgets what he typed or chose.

#include "common/screens/Arrivals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace mb;

struct Screen {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* box = new QLineEdit(window.get());
    QComboBox* combo = new QComboBox(window.get());
    QCheckBox* check = new QCheckBox(QStringLiteral("Check"), window.get());
    QRadioButton* first = new QRadioButton(QStringLiteral("First"), window.get());
    QRadioButton* second = new QRadioButton(QStringLiteral("Second"), window.get());
    QListWidget* list = new QListWidget(window.get());
    QTableWidget* grid = new QTableWidget(2, 2, window.get());

    Screen()
    {
        auto* layout = new QVBoxLayout(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{box, combo, check, first, second, list, grid}) {
            layout->addWidget(w);
        }
        combo->addItems({QStringLiteral("TRADING"), QStringLiteral("PROFIT & LOSS"), QStringLiteral("BALANCESHEET")});
        first->setChecked(true);
        list->addItems({QStringLiteral("CASH"), QStringLiteral("EXPENSES"), QStringLiteral("SALES")});
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setFlags(list->item(i)->flags() | Qt::ItemIsUserCheckable);
            list->item(i)->setCheckState(Qt::Unchecked);
        }
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                grid->setItem(r, c, new QTableWidgetItem(QString::number(r * 2 + c)));
            }
        }
        window->resize(300, 600);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        watchClerkChanges(window.get());
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

void clickRow(QAbstractItemView* view, const QModelIndex& index)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// A click on a check box's or an option's mark.
void clickIndicator(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

struct Case {
    const char* name;
    std::function<void(Screen&)> screens; // the screen sets the control itself
    std::function<void(Screen&)> clerks;  // the clerk changes it
};

std::vector<Case> changes()
{
    return {
        {"a box typed", [](Screen& s) { s.box->setText(QStringLiteral("CASH")); },
         [](Screen& s) { QTest::keyClicks(s.box, QStringLiteral("CASH")); }},
        {"a combo box's choice by the Down key", [](Screen& s) { s.combo->setCurrentIndex(1); },
         [](Screen& s) {
             s.combo->setFocus();
             QTest::keyClick(s.combo, Qt::Key_Down);
         }},
        {"a combo box's choice in its list", [](Screen& s) { s.combo->setCurrentIndex(2); },
         [](Screen& s) {
             s.combo->showPopup();
             settle();
             clickRow(s.combo->view(), s.combo->model()->index(2, 0));
         }},
        {"a check box clicked", [](Screen& s) { s.check->setChecked(true); },
         [](Screen& s) { clickIndicator(s.check); }},
        {"an option clicked", [](Screen& s) { s.second->setChecked(true); },
         [](Screen& s) { clickIndicator(s.first); }},
        {"a list's row clicked", [](Screen& s) { s.list->setCurrentRow(2); },
         [](Screen& s) { clickRow(s.list, s.list->model()->index(1, 0)); }},
        {"a list's row by the Down key", [](Screen& s) { s.list->setCurrentRow(0); },
         [](Screen& s) {
             s.list->setFocus();
             settle();
             QTest::keyClick(s.list, Qt::Key_Down);
         }},
        {"a list's item ticked by Space", [](Screen& s) { s.list->item(0)->setCheckState(Qt::Checked); },
         [](Screen& s) {
             s.list->setFocus();
             s.list->setCurrentRow(0);
             settle();
             QTest::keyClick(s.list, Qt::Key_Space);
         }},
        {"a grid's cell clicked", [](Screen& s) { s.grid->setCurrentCell(0, 1); },
         [](Screen& s) { clickRow(s.grid, s.grid->model()->index(1, 1)); }},
    };
}

TEST(ClerkChanges, WhatTheClerkChangesIsHeldWhatTheScreenSetsIsNot)
{
    for (const Case& c : changes()) {
        SCOPED_TRACE(c.name);
        Screen s;
        c.screens(s);
        settle();
        EXPECT_FALSE(screenHoldsChange(s.window.get())) << "the screen's own setting";
        c.clerks(s);
        settle();
        EXPECT_TRUE(screenHoldsChange(s.window.get())) << "the clerk's change";
    }
}

// An entry ended (saved, another record loaded over the boxes, a new one
// begun) ends what the clerk typed or chose in it.
TEST(ClerkChanges, AnEntryEndedForgetsWhatTheClerkTypedOrChose)
{
    for (const Case& c : changes()) {
        SCOPED_TRACE(c.name);
        Screen s;
        c.clerks(s);
        settle();
        ASSERT_TRUE(screenHoldsChange(s.window.get()));
        forgetClerkChanges(s.window.get());
        EXPECT_FALSE(screenHoldsChange(s.window.get()));
    }
}

} // namespace
