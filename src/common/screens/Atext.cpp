#include "common/screens/Atext.h"

#include "common/Runtime.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Error.h"
#include "data/NameFold.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

namespace mb {

namespace {

// Placement of the list under the text box, in twips: 90 in from the left,
// 100 narrower than the box; 250 per item up to six items, 1250 (with a
// scroll bar) from seven on.
constexpr int ListLeftTwips = 90;
constexpr int ListNarrowerTwips = 100;
constexpr int ListItemTwips = 250;
constexpr int ListMaxItems = 6;
constexpr int ListScrollingTwips = 1250;

} // namespace

Atext::Atext(QWidget* parent)
    : TextBoxControl(QStringLiteral("Text1"), 16705752, parent), text1_(textBox()), list1_(new QListWidget(this))
{
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->hide();
    // The list is no stop of Tab: Tab (and a screen's Enter that moves on
    // as Tab does) leaves the box for the next field with the typed text
    // kept, so what the clerk types there lands there. Down enters the list.
    list1_->setFocusPolicy(Qt::ClickFocus);
    list1_->setSortingEnabled(false); // sorted without regard to case when filled
    QPalette tip = list1_->palette();
    tip.setColor(QPalette::Base, toQColor(color::InfoBackground, tip));
    list1_->setPalette(tip);

    // The control's own background, seen between the box and the list.
    setAutoFillBackground(true);
    QPalette own = palette();
    own.setColor(QPalette::Window, toQColor(16705752u, own));
    setPalette(own);

    // The control itself takes no focus (a QWidget's default); it must not
    // set NoFocus, which would pass on to Text1 and keep Tab out of it.
    text1_->setMouseTracking(true);
    list1_->installEventFilter(this);
    list1_->viewport()->installEventFilter(this);
    connect(text1_, &QLineEdit::textChanged, this, &Atext::textChanged);

    resize(width(), textHeight());
    layoutParts();
}

QSize Atext::sizeHint() const
{
    return {text1_->sizeHint().width(), textHeight()};
}

QSize Atext::minimumSizeHint() const
{
    return {text1_->minimumSizeHint().width(), textHeight()};
}

int Atext::textHeight() const
{
    return std::max(twipsToPixels(textboxHight_), text1_->minimumSizeHint().height());
}

void Atext::Mclick()
{
    hideList();
}

void Atext::setTextboxHight(int twips)
{
    textboxHight_ = twips;
    updateGeometry();
    layoutParts();
}

void Atext::setBackColor(ColorValue colour)
{
    showBackColor(colour);
}

void Atext::setNormalBackColor(ColorValue colour)
{
    setNormalBack(colour);
    if (!text1_->hasFocus()) {
        showBackColor(colour);
    }
}

double Atext::FontSize() const
{
    return text1_->font().pointSizeF();
}

void Atext::setFontSize(double points)
{
    if (points > 0) {
        QFont f = text1_->font();
        f.setPointSizeF(points);
        text1_->setFont(f);
        updateGeometry();
        layoutParts();
    }
}

void Atext::setFlat3D(int flat3D)
{
    flat3D_ = flat3D;
    layoutParts();
}

void Atext::layoutParts()
{
    const int h = textHeight();
    // While the list is hidden the control is exactly as high as its box;
    // a screen cannot make it taller.
    if (list1_->isHidden() && height() != h) {
        resize(width(), h);
    }
    placeBox(h, flat3D_ == 1 ? Border::ThreeD : Border::FlatLine);
    list1_->setGeometry(twipsToPixels(ListLeftTwips), h, width() - twipsToPixels(ListNarrowerTwips), listHeight_);
}

void Atext::resizeEvent(QResizeEvent*)
{
    layoutParts();
}

void Atext::showList(int items)
{
    listHeight_ = twipsToPixels(items <= ListMaxItems ? items * ListItemTwips : ListScrollingTwips);
    list1_->show();
    // The list hangs below the box inside the control, over the controls
    // beneath it.
    resize(width(), textHeight() + listHeight_);
    raise();
    layoutParts();
}

void Atext::hideList()
{
    list1_->hide();
    // The controls beneath come into view again.
    resize(width(), textHeight());
}

void Atext::openList()
{
    listRows_.reset();
    if (!rows_) {
        return;
    }
    try {
        listRows_ = rows_();
    } catch (const Error&) {
        // Rows that cannot be read leave the list empty; the box still takes
        // typed text.
    }
}

void Atext::textChanged()
{
    emit Change();
    chosenText_.clear();
    if (!rows_) {
        return;
    }
    list1_->clear();
    // Without rows (no focus, a failed provider, no values) the
    // refresh ends here: the list keeps its visibility.
    if (!listRows_ || listRows_->isEmpty()) {
        return;
    }
    const QString pattern = text1_->text() + QLatin1Char('*');
    QStringList matches;
    bool complete = true;
    try {
        for (const QString& text : *listRows_) {
            if (Like(text, pattern)) {
                matches.append(text);
            }
        }
    } catch (const std::invalid_argument&) {
        // A typed "[" that is never closed is no valid pattern: the list
        // keeps what it found so far and its visibility.
        complete = false;
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const QString& a, const QString& b) { return data::compareNames(a, b) < 0; });
    list1_->addItems(matches);
    if (!complete) {
        return;
    }
    if (matches.isEmpty()) {
        hideList();
    } else {
        showList(int(matches.size()));
    }
}

void Atext::takeHighlighted()
{
    // With nothing highlighted nothing is taken: the typed text stays.
    if (const QListWidgetItem* item = list1_->currentItem()) {
        text1_->setText(item->text()); // raises Change while ListText is still empty
        chosenText_ = text1_->text();
    }
    // The focus goes back to the box before the list hides, so that it never
    // passes through another control on the way.
    text1_->setFocus(Qt::OtherFocusReason);
    hideList();
    text1_->end(false);
}

bool Atext::textKeyPress(QKeyEvent* event)
{
    // The host's KeyDown may change the key code; the control's own Down
    // handling sees what it left, and the key itself goes on to the box
    // either way (a host cancels a typed key in KeyPress).
    int keyCode = 0;
    raiseKeyDown(event, keyCode);
    if (keyCode == 40) { // Down arrow
        if (list1_->isVisible()) {
            list1_->setFocus(Qt::TabFocusReason);
            list1_->setCurrentRow(0);
        }
        return true;
    }
    int key = keyAsciiOf(event);
    if (key < 0) {
        return false;
    }
    emit KeyPress(key);
    return replaceTypedKey(text1_, event, key);
}

bool Atext::listKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        return false; // no meaning here: the list passes it on to the screen
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        takeHighlighted();
        return true;
    }
    // The list moves its highlight itself (the arrows; a typed letter to the
    // next item that begins with it) and takes nothing by that, so keys
    // typed on change no value the clerk did not choose. Tab and Shift+Tab
    // leave the list as they leave the box, the typed text kept.
    static_cast<QObject*>(list1_)->event(event);
    return true;
}

bool Atext::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text1_) {
        if (event->type() == QEvent::KeyPress) {
            return !isReplacedKeyEvent(event) && textKeyPress(static_cast<QKeyEvent*>(event));
        }
        passOnBoxEvent(event);
        switch (event->type()) {
        case QEvent::MouseMove: {
            int button = 0;
            int shift = 0;
            float x = 0;
            float y = 0;
            mouseArguments(static_cast<QMouseEvent*>(event), button, shift, x, y);
            emit MouseMove(button, shift, x, y);
            return false;
        }
        case QEvent::FocusIn:
            openList();
            return false;
        case QEvent::FocusOut:
            listRows_.reset();
            if (QApplication::focusWidget() != list1_ &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                hideList();
            }
            return false;
        default:
            return false;
        }
    }
    if (watched == list1_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return listKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            // The list gets the focus without the view making an item
            // current on its own (Down highlights the first itself; a click
            // beside the items, or the window coming back, leaves what was
            // highlighted), so Enter there takes only an item the clerk saw
            // highlighted.
            list1_->viewport()->update();
            return true;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                hideList();
            }
            return false;
        default:
            return false;
        }
    }
    if (watched == list1_->viewport() && event->type() == QEvent::MouseButtonPress) {
        if (QListWidgetItem* item = list1_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            list1_->setCurrentItem(item);
            takeHighlighted();
            return true;
        }
    }
    return false;
}

} // namespace mb
