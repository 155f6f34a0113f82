/*
 * Provides a helper that shows a window maximised, and two QLabel controls. ClickLabel emits
 * clicked on a left-button release inside itself. ColourBox shows its colour as a filled
 * background and emits doubleClicked only while it is enabled.
 */
#include "viewer/screens/ViewerWidgets.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace mb::viewer {

void showMaximisedWindow(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The geometry is set only before the window is first shown, so an open window's restore size
    // is left alone.
    if (screen != nullptr && !window->isVisible()) {
        window->setGeometry(screen->availableGeometry());
    }
    window->showMaximized();
}

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must land inside the label, so a press that is dragged off and released
    // elsewhere does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

ColourBox::ColourBox(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMinimumSize(48, 20);
}

void ColourBox::setColour(const QColor& c)
{
    colour_ = c;
    // The colour is shown through the Window role, which is drawn because the constructor turned
    // on autoFillBackground.
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void ColourBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isEnabled()) {
        emit doubleClicked();
    }
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace mb::viewer
