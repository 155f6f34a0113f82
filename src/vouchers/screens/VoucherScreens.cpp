/*
 * Places voucher screens as subwindows of the main window's QMdiArea, or as windows of their own,
 * and gives them grids, date pickers and focus colours. Small event-filter objects are parented to
 * the widget they watch, so they go with it: one centres a screen on its first show and then
 * removes itself, one recolours a box on focus changes, and one brings the opener forward when a
 * subwindow closes. hideScreen, bringToFront and fitScreen find a screen placed by showBeside
 * again through its QMdiSubWindow parent.
 */
#include "vouchers/screens/VoucherScreens.h"

#include "common/screens/ScreenProcedures.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidgetAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace mb::vouchers {

namespace {

// The walk starts at `w` itself and climbs through parents; nullptr when no ancestor is an MDI
// area.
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
    // Only the direct parent counts; a null screen, or one that is not inside a subwindow, gives
    // nullptr.
    return screen ? qobject_cast<QMdiSubWindow*>(screen->parentWidget()) : nullptr;
}

class CentreOnFirstShow : public QObject {
public:
    // Parented to the screen, the filter is deleted with it even if the screen is never shown.
    explicit CentreOnFirstShow(QWidget* screen) : QObject(screen), screen_(screen) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QWidget* screen = screen_;
            // Deferred to the event loop so centring happens after the window has taken its size;
            // with `screen` as context, the call is dropped if the screen is gone first.
            QTimer::singleShot(0, screen, [screen] { CenterForm(screen); });
            // Removed after the first Show, so later shows keep whatever position the user chose.
            screen_->removeEventFilter(this);
            deleteLater();
        }
        // Returning false lets every event go on to the screen.
        return false;
    }

private:
    QWidget* screen_;
};

class FocusColour : public QObject {
public:
    FocusColour(QWidget* box, ColorValue colour) : QObject(box), box_(box), colour_(colour) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            setBaseColor(box_, colour_);
        } else if (event->type() == QEvent::FocusOut) {
            // Focus-out always restores white, whatever colour the box had before.
            setBaseColor(box_, 0xFFFFFF);
        }
        return false;
    }

private:
    QWidget* box_;
    ColorValue colour_;
};

// Brings the window that opened a screen back to the front when the screen
// closes. The main window's area would otherwise activate the window made
// first, which may be a screen disabled under the opener.
class ReturnToOpener : public QObject {
public:
    ReturnToOpener(QMdiSubWindow* sub, QWidget* opener) : QObject(sub), sub_(sub), opener_(opener) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // opener_ is a QPointer, so an opener that was deleted in the meantime is skipped.
        if (event->type() == QEvent::Close && opener_) {
            QPointer<QWidget> opener = opener_;
            QPointer<QMdiSubWindow> sub = sub_;
            // Runs after the area's own activation on close; if the close was refused, the
            // subwindow is still visible and nothing changes.
            QTimer::singleShot(0, opener, [opener, sub] {
                if (opener && opener->isVisible() && (!sub || !sub->isVisible())) {
                    bringToFront(opener);
                }
            });
        }
        return false;
    }

private:
    QMdiSubWindow* sub_;
    QPointer<QWidget> opener_;
};

} // namespace

DropDownDate::DropDownDate(QWidget* parent) : QToolButton(parent), calendar_(new QCalendarWidget(this))
{
    setArrowType(Qt::DownArrow);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* menu = new QMenu(this);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(calendar_);
    menu->addAction(action);
    setMenu(menu);
    // A clicked day closes the popup, becomes the date and is announced through picked.
    connect(calendar_, &QCalendarWidget::clicked, this, [this, menu](const QDate& d) {
        menu->close();
        date_ = d;
        emit picked(d);
    });
    // Each time the popup opens, the stored date is reselected; with no valid date, the calendar
    // keeps its own selection.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        if (date_.isValid()) {
            calendar_->setSelectedDate(date_);
        }
    });
}

// Unlike a click, setDate does not emit picked.
void DropDownDate::setDate(const QDate& date)
{
    date_ = date;
    calendar_->setSelectedDate(date);
}

void centreWhenShown(QWidget* screen)
{
    screen->installEventFilter(new CentreOnFirstShow(screen));
}

void showBeside(QWidget* owner, QWidget* screen)
{
    // A screen already in a subwindow is shown again and raised instead of being added a second
    // time.
    if (QMdiSubWindow* sub = subWindowOf(screen)) {
        sub->show();
        sub->widget()->show();
        bringToFront(screen);
        return;
    }
    if (QMdiArea* area = mdiAreaOf(owner)) {
        // CustomizeWindowHint with only these hints leaves a title, a system menu and a close
        // button, without minimise or maximise.
        Qt::WindowFlags frame = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        QMdiSubWindow* sub = area->addSubWindow(screen, frame);
        // Closing the subwindow deletes it and, with it, the screen inside.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->installEventFilter(new ReturnToOpener(sub, owner));
        // Sized to the screen before it is shown, so it first appears at its final size.
        sub->adjustSize();
        sub->show();
        area->setActiveSubWindow(sub);
        QTimer::singleShot(0, screen, [screen] { CenterForm(screen); });
        return;
    }
    // Changing the window flag hides a widget, so it must be shown again afterwards.
    screen->setWindowFlag(Qt::Window); // a window of its own, not a part of its owner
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
    // raise() orders it among its siblings, and activateWindow() gives it the keyboard focus.
    screen->raise();
    screen->activateWindow();
}

void fitScreen(QWidget* screen)
{
    // The screen is sized first so the subwindow can take the screen's new size.
    screen->adjustSize();
    if (QMdiSubWindow* sub = subWindowOf(screen)) {
        sub->adjustSize();
    }
}

void useFocusColour(QWidget* box, ColorValue colour)
{
    box->installEventFilter(new FocusColour(box, colour));
}

QTableWidget* voucherGrid(const QStringList& headings, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(headings.size()), parent);
    g->setHorizontalHeaderLabels(headings);
    // Cells cannot be edited, only one row can be selected at a time, and a click selects a whole
    // row.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    tabLeavesGrid(g);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setHighlightSections(false);
    // Rows are the font height plus 6 pixels; each column is its heading's width plus 12, e.g. 40
    // px gives 52.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    const QFontMetrics fm(g->horizontalHeader()->font());
    for (int c = 0; c < headings.size(); ++c) {
        g->setColumnWidth(c, fm.horizontalAdvance(headings.at(c)) + 12);
    }
    return g;
}

void fitGridWidth(QTableWidget* grid)
{
    // Frames on both sides, plus room for a vertical scroll bar, plus every visible column's
    // width.
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c) {
        width += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
    }
    grid->setMinimumWidth(width);
}

void resetGrid(QTableWidget* grid, int emptyRows)
{
    // clearContents keeps the headings and drops the items.
    grid->clearContents();
    grid->setRowCount(emptyRows);
    if (emptyRows > 0) {
        // The first cell becomes current but no row is left highlighted.
        grid->setCurrentCell(0, 0);
        grid->clearSelection();
    }
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    // A cell with no item reads as an empty string rather than failing.
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    // The existing item is reused so its other properties stay; otherwise a new item is made.
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
    } else {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

// `from` and `to` are out parameters and must point to writable pointers; they receive the frame's
// two date boxes.
QGroupBox* periodFrame(QWidget* parent, QDateEdit** from, QDateEdit** to)
{
    auto* frame = new QGroupBox(parent);
    *from = new QDateEdit(frame);
    *to = new QDateEdit(frame);
    auto* dates = new QHBoxLayout(frame);
    dates->addWidget(new QLabel(QStringLiteral("From"), frame));
    dates->addWidget(*from);
    dates->addWidget(new QLabel(QStringLiteral("To"), frame));
    dates->addWidget(*to);
    for (QDateEdit* d : {*from, *to}) {
        d->setCalendarPopup(true);
    }
    return frame;
}

void focusAndSelect(QWidget* box)
{
    // A focus reason is given so the box treats this as a focus change by the program.
    box->setFocus(Qt::OtherFocusReason);
    selectAllText(box);
}

} // namespace mb::vouchers
