/*
 * Builds the pieces the account master screens share: the heading labels, the code box, the
 * New/Save/Delete/Exit row, and name lists whose rows carry their codes. It also adds two
 * watchers, which are event filters installed on a screen. ReturnWatch, set up by whenReturnedTo,
 * connects to the MDI area on the screen's first Show there and calls back when the screen's
 * subwindow becomes active again after another one was. PlaceWatch moves the subwindow on its
 * first Show and then deletes itself. runMasterAction runs a save or delete through act, then
 * reloads on a change by another user or moves the focus to the field that was refused.
 */
#include "masters/accounts/screens/MasterScreens.h"

#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Arrivals.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenProcedures.h"

#include "signin/screens/AdminScreens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace mb::accounts {

QLabel* bannerLabel(const QString& text, QWidget* parent)
{
    auto* banner = new QLabel(text, parent);
    QFont f = banner->font();
    f.setPointSize(14);
    f.setBold(true);
    banner->setFont(f);
    return banner;
}

QLabel* modeLabel(QWidget* parent)
{
    auto* mode = new QLabel(QStringLiteral("New / Edit Entry - Form"), parent);
    mode->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold"));
    return mode;
}

// A maxLength of 0 or less leaves the box's own limit. NoFocus keeps Tab and clicks out of a box
// that cannot be typed in.
QLineEdit* codeBox(QWidget* parent, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    if (maxLength > 0) {
        setTypingLimit(box, maxLength);
    }
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaximumWidth(80);
    return box;
}

MasterButtons masterButtons(QWidget* screen)
{
    MasterButtons b{new QPushButton(QStringLiteral("&N E W"), screen), new QPushButton(QStringLiteral("&S A V E"), screen),
                    new QPushButton(QStringLiteral("&DELETE"), screen), new QPushButton(QStringLiteral("E &X I T"), screen),
                    new QHBoxLayout};
    // Save and Delete start disabled, and each screen enables them when it has something to save
    // or delete.
    b.save->setEnabled(false);
    b.remove->setEnabled(false);
    for (QPushButton* button : {b.newButton, b.save, b.remove, b.exit}) {
        b.row->addWidget(button);
    }
    QObject::connect(b.exit, &QPushButton::clicked, screen, [screen] { signin::closeScreen(screen); });
    keepEnterOff({b.newButton, b.remove, b.exit}, b.save);
    return b;
}

void fillNameList(QListWidget* list, const QList<NamedCode>& entries, int blanks, bool signBlank)
{
    list->clear();
    for (const NamedCode& e : entries) {
        // For example, the name CASH with blanks 3 and code 7 gives "CASH   7"; with signBlank,
        // Str adds the blank that leads a number, giving "CASH    7".
        const QString code = signBlank ? Str(e.code) : QString::number(e.code);
        auto* item = new QListWidgetItem(e.name + QString(blanks, QLatin1Char(' ')) + code, list);
        // The code is also stored under Qt::UserRole, so entryCode reads it back without parsing
        // the row's text.
        item->setData(Qt::UserRole, e.code);
    }
}

qint32 entryCode(const QListWidgetItem* item)
{
    // A null item gives 0, so a caller with no current row gets code 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

namespace {

// Hooks the screen to its main window's area once it is shown in it.
class ReturnWatch : public QObject {
public:
    // The watcher is the screen's child, so it is destroyed with the screen, and its connection to
    // the area ends with it.
    ReturnWatch(QWidget* screen, std::function<void()> f) : QObject(screen), screen_(screen), f_(std::move(f))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only a Show in which the screen already sits in an MDI subwindow hooks it; a Show before
        // that is ignored, and the next Show tries again.
        if (e->type() != QEvent::Show || hooked_) {
            return false;
        }
        auto* sub = qobject_cast<QMdiSubWindow*>(screen_->parentWidget());
        QMdiArea* area = sub ? sub->mdiArea() : nullptr;
        if (!area) {
            return false;
        }
        hooked_ = true;
        // The QPointer turns null if the subwindow is destroyed, so the comparisons below never
        // use a freed pointer.
        QPointer<QMdiSubWindow> mine(sub);
        connect(area, &QMdiArea::subWindowActivated, this, [this, mine](QMdiSubWindow* w) {
            // Null: the main window lost the focus; that is no change of screen.
            if (!w) {
                return;
            }
            // For example, with A active, then B, then A again: last_ is B when A comes up, so
            // returned is true. Activating A when last_ is already A gives false.
            const bool returned = w == mine && last_ && last_ != mine;
            // last_ is updated on every non-null activation, including those of other screens, so
            // it holds the previous active subwindow when this screen's subwindow comes up.
            last_ = w;
            // A screen brought back with a change of the clerk's keeps it.
            if (returned && !screenHoldsChange(screen_)) {
                f_();
            }
        });
        // The starting value is the window active at the first Show. If that is this screen's own
        // window, its next activation does not count as a return.
        last_ = area->activeSubWindow();
        return false;
    }

private:
    QWidget* screen_;
    std::function<void()> f_;
    QPointer<QMdiSubWindow> last_;
    bool hooked_ = false;
};

} // namespace

void whenReturnedTo(QWidget* screen, std::function<void()> f)
{
    watchClerkChanges(screen);
    new ReturnWatch(screen, std::move(f));
}

namespace {

class PlaceWatch : public QObject {
public:
    PlaceWatch(QWidget* screen, Placement placement) : QObject(screen), screen_(screen), placement_(placement)
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Show) {
            return false;
        }
        // The filter is removed before placing, so a later Show does not place the window again;
        // deleteLater then frees the watcher once the event is handled.
        screen_->removeEventFilter(this);
        if (placement_ == Placement::Centred) {
            CenterForm(screen_);
        } else if (auto* sub = qobject_cast<QMdiSubWindow*>(screen_->parentWidget())) {
            // The subwindow's size is converted to twips, the offset is worked out in twips and
            // converted back to pixels, and qMax keeps each coordinate at 0 or more when the
            // window is larger than the span.
            sub->move(qMax(0, twipsToPixels((12000 - pixelsToTwips(sub->width())) / 2)),
                      qMax(0, twipsToPixels((8000 - pixelsToTwips(sub->height())) / 2)));
        }
        deleteLater();
        return false;
    }

private:
    QWidget* screen_;
    Placement placement_;
};

} // namespace

bool confirmed(const QString& question)
{
    return MsgBox(question, {}, MsgIcon::None, MsgButtons::YesNo) == Answer::Yes;
}

bool runMasterAction(const std::function<Outcome()>& call, const std::function<void()>& reload,
                     const std::function<void(const Outcome&)>& focus)
{
    const Outcome o = act({}, call);
    // ChangedByOther comes first: the record is reloaded and the focus is not moved, even though
    // the outcome is a failure.
    if (o.kind == Outcome::Kind::ChangedByOther) {
        reload();
    } else if (!o && focus) {
        focus(o);
    }
    // True only for a successful outcome, so callers go on to their success messages only then.
    return o.ok();
}

void placeWhenShown(QWidget* screen, Placement placement)
{
    new PlaceWatch(screen, placement);
}

QFont fixedFont(const QString& family, int points)
{
    QFont f(family, points);
    // The TypeWriter hint makes font matching fall back to a fixed-pitch font when the family is
    // missing.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

void setListBackground(QListWidget* list, const QColor& colour)
{
    QPalette p = list->palette();
    // Only the Base role changes, and that is the colour list views paint their background with.
    p.setColor(QPalette::Base, colour);
    list->setPalette(p);
}

} // namespace mb::accounts
