#include "vouchers/screens/VoucherScreens.h"

#include "common/screens/ScreenProcedures.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace mb::vouchers {

namespace {

QMdiArea* mdiAreaOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(p)) {
            return area;
        }
    }
    return nullptr;
}

QMdiSubWindow* subWindowOf(QWidget* screen)
{
    return screen ? qobject_cast<QMdiSubWindow*>(screen->parentWidget()) : nullptr;
}

class FocusColour : public QObject {
public:
    FocusColour(QWidget* box, ColorValue colour) : QObject(box), box_(box), colour_(colour) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            setBaseColor(box_, colour_);
        } else if (event->type() == QEvent::FocusOut) {
            setBaseColor(box_, 0xFFFFFF);
        }
        return false;
    }

private:
    QWidget* box_;
    ColorValue colour_;
};

} // namespace

void showBeside(QWidget* owner, QWidget* screen)
{
    if (QMdiSubWindow* sub = subWindowOf(screen)) {
        sub->show();
        sub->widget()->show();
        bringToFront(screen);
        return;
    }
    if (QMdiArea* area = mdiAreaOf(owner)) {
        Qt::WindowFlags frame = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        QMdiSubWindow* sub = area->addSubWindow(screen, frame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->adjustSize();
        sub->show();
        area->setActiveSubWindow(sub);
        return;
    }
    screen->show();
    bringToFront(screen);
}

void hideScreen(QWidget* screen)
{
    if (QMdiSubWindow* sub = subWindowOf(screen)) {
        sub->hide();
    } else if (screen) {
        screen->hide();
    }
}

void bringToFront(QWidget* screen)
{
    if (QMdiSubWindow* sub = subWindowOf(screen)) {
        sub->show();
        if (QMdiArea* area = mdiAreaOf(sub)) {
            area->setActiveSubWindow(sub);
        }
        return;
    }
    screen->raise();
    screen->activateWindow();
}

void useFocusColour(QWidget* box, ColorValue colour)
{
    box->installEventFilter(new FocusColour(box, colour));
}

QTableWidget* voucherGrid(const QStringList& headings, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(headings.size()), parent);
    g->setHorizontalHeaderLabels(headings);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    const QFontMetrics fm(g->horizontalHeader()->font());
    for (int c = 0; c < headings.size(); ++c) {
        g->setColumnWidth(c, fm.horizontalAdvance(headings.at(c)) + 12);
    }
    return g;
}

void resetGrid(QTableWidget* grid, int emptyRows)
{
    grid->clearContents();
    grid->setRowCount(emptyRows);
    if (emptyRows > 0) {
        grid->setCurrentCell(0, 0);
    }
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
    } else {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

void focusAndSelect(QWidget* box)
{
    box->setFocus(Qt::OtherFocusReason);
    selectAllText(box);
}

} // namespace mb::vouchers
