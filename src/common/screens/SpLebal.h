#pragma once
// The painted label of title bars, prompt and error lines: a rectangle with
// a one-pixel 3-D border in which the caption is drawn left-aligned,
// centred, or centred and word-wrapped, and a second text (HotKeyCaption)
// right-aligned over it. Click is raised on the release of any mouse button
// over the label.

#include "common/screens/ControlSupport.h"

#include <QWidget>

namespace mb {

class SpLebal : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString HotKeyCaption READ HotKeyCaption WRITE setHotKeyCaption)
    Q_PROPERTY(int CaptionStyle READ CaptionStyle WRITE setCaptionStyle)
    Q_PROPERTY(bool Down3D READ Down3D WRITE setDown3D)
    Q_PROPERTY(int View3D READ View3D WRITE setView3D)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)

public:
    // Caption styles.
    enum : int {
        LeftSingleLine = 0, // single line, left, centred vertically
        CenteredSingleLine = 1,
        CenteredWrapped = 2, // each line centred, the block centred vertically
    };
    // Borders (View3D).
    enum : int { Sunken = 0, Raised = 1, Flat = 2 };

    explicit SpLebal(QWidget* parent = nullptr);

    // The caption; until one is set, the label's own object name.
    QString Caption() const;
    void setCaption(const QString& caption);
    QString HotKeyCaption() const { return hotKeyCaption_; }
    void setHotKeyCaption(const QString& text);
    // Any value other than 0, 1 and 2 draws no text at all.
    int CaptionStyle() const { return captionStyle_; }
    void setCaptionStyle(int style);
    // Kept for the screens that set it; it does not change the drawing.
    bool Down3D() const { return down3D_; }
    void setDown3D(bool down) { down3D_ = down; }
    // Any value other than 0, 1 and 2 keeps the border colours it had.
    int View3D() const { return view3D_; }
    void setView3D(int view);
    ColorValue BackColor() const { return backColor_; }
    void setBackColor(ColorValue colour);
    ColorValue ForeColor() const { return foreColor_; }
    void setForeColor(ColorValue colour);

    // The border colours now in force: top and left, right and bottom.
    ColorValue topLeftLineColor() const { return topLeft_; }
    ColorValue bottomRightLineColor() const { return bottomRight_; }

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyBorderColours();

    QString caption_;
    bool captionSet_ = false;
    QString hotKeyCaption_;
    // A label whose design sets no style gets the wrapped, centred caption.
    int captionStyle_ = CenteredWrapped;
    bool down3D_ = true;
    int view3D_ = Sunken;
    ColorValue backColor_ = color::ButtonFace;
    ColorValue foreColor_ = color::ButtonText;
    // The border as designed is raised; the first drawing applies View3D.
    ColorValue topLeft_ = color::Highlight3D;
    ColorValue bottomRight_ = color::ButtonShadow;
};

} // namespace mb
