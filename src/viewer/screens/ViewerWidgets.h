#pragma once
// Small controls of the viewer's screens: a label that acts as a link, and
// a colour box that opens the colour choice on a double click.

#include <QColor>
#include <QLabel>

class QMouseEvent;

namespace mb::viewer {

// Shows a window maximised. Its normal size, for when the user restores it
// (or on a desktop that cannot maximise it), is the screen's free area, so
// that the page display and the viewer's frames fit in it either way.
void showMaximisedWindow(QWidget* window);

// A label whose click does something (the "Window" and "Color Setting"
// links, the " Pre-View " caption).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A box filled with one colour.
class ColourBox : public QLabel {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);
    QColor colour() const { return colour_; }
    void setColour(const QColor& c);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor colour_;
};

} // namespace mb::viewer
