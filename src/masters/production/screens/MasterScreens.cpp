/*
 * Builds the pieces the production master screens assemble: a bold title strip, named command
 * buttons laid in a row, a read-only row-picking grid sized from padded headings, a centring hook
 * that fires on the first show, and the Tab order. Each builder creates its widgets under the
 * given parent and returns them for the caller to lay out.
 */
#include "masters/production/screens/MasterScreens.h"

#include "common/screens/ControlSupport.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace mb::production {

SpLebal* titleStrip(const QString& caption, QWidget* parent)
{
    auto* strip = new SpLebal(parent);
    strip->setObjectName(QStringLiteral("Label2"));
    strip->setCaption(caption);
    strip->setCaptionStyle(SpLebal::CenteredSingleLine);
    strip->setView3D(SpLebal::Raised);
    QFont f = strip->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    strip->setFont(f);
    strip->setMinimumHeight(strip->sizeHint().height() + 8);
    return strip;
}

QPushButton* commandButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) {
        row->addWidget(b);
    }
    return row;
}

QTableWidget* headedGrid(const char* name, const QStringList& paddedHeadings, QWidget* parent)
{
    auto* grid = new QTableWidget(1, int(paddedHeadings.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    tabLeavesGrid(grid);
    grid->verticalHeader()->hide();
    const QFontMetrics fm(grid->font());
    // The width starts from both frame edges and the vertical scroll bar, then adds every column.
    // For example, frame width 1, bar 16 and columns of 40 and 100 give a minimum width of 158.
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < paddedHeadings.size(); ++c) {
        const QString& heading = paddedHeadings.at(c);
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(heading.trimmed()));
        // A padded heading gains 12 pixels over its text. An empty heading gets no padding but is
        // never narrower than one '0'.
        const int padding = heading.isEmpty() ? 0 : 12;
        grid->setColumnWidth(c,
                             std::max(fm.horizontalAdvance(heading) + padding, fm.horizontalAdvance(QLatin1Char('0'))));
        width += grid->columnWidth(c);
    }
    grid->setMinimumWidth(width);
    return grid;
}

namespace {

class CentreOnFirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the first Show event acts, because the filter then deletes itself; returning false
        // lets every event go on.
        if (event->type() == QEvent::Show) {
            auto* screen = static_cast<QWidget*>(watched);
            // After the show: an MDI frame takes its size only then.
            QTimer::singleShot(0, screen, [screen] { CenterForm(screen); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreWhenShown(QWidget* screen)
{
    // The filter is a child of the screen, so it goes with the screen even if the screen is never
    // shown.
    screen->installEventFilter(new CentreOnFirstShow(screen));
}

void setTabOrder(std::initializer_list<QWidget*> controls)
{
    setTabOrderOf(controls);
}

} // namespace mb::production
