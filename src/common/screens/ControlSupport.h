#pragma once
// What the input controls share: colours as 32-bit values, the twips of the
// screen designs, the selection members of a text box, and the text box
// control that Atext and STxt are built on.
//
// Colours: &H00BBGGRR is a fixed colour (red in the low byte); &H800000nn is
// the system colour number nn (5 window background, 8 window text, 15
// button face, 16 button shadow, 18 button text, 20 3-D highlight, 24
// tooltip background, ...), resolved through the palette when drawn.

#include "common/screens/TypedKeys.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

class QAbstractItemView;
class QFont;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace mb {

using ColorValue = quint32;

namespace color {
inline constexpr ColorValue WindowBackground = 0x80000005;
inline constexpr ColorValue WindowText = 0x80000008;
inline constexpr ColorValue ButtonFace = 0x8000000F;
inline constexpr ColorValue ButtonShadow = 0x80000010;
inline constexpr ColorValue ButtonText = 0x80000012;
inline constexpr ColorValue Highlight3D = 0x80000014;
inline constexpr ColorValue InfoBackground = 0x80000018;
} // namespace color

bool isSystemColor(ColorValue value);

// The colour a value stands for; system colours come from `palette`.
QColor toQColor(ColorValue value, const QPalette& palette);
// The same with the application's palette.
QColor toQColor(ColorValue value);

// The fixed colour value of a colour (red + 256 x green + 65536 x blue).
ColorValue colorValue(const QColor& colour);

// 15 twips are one pixel at 96 dpi.
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// The selection members of a text box: the caret position or the start of
// the selection, the length of the selection, the selected text.
int selStart(const QLineEdit* edit);
int selLength(const QLineEdit* edit);
QString selText(const QLineEdit* edit);
// Moves the caret (the selection becomes empty); clamped to the text.
void setSelStart(QLineEdit* edit, int start);
// Selects `length` characters from the current start; clamped to the text.
void setSelLength(QLineEdit* edit, int length);
// Replaces the selection (or inserts at the caret).
void setSelText(QLineEdit* edit, const QString& text);

// The typing limit (typingLimit, setTypingLimit, showWhole): TypedKeys.h.

// The text a number box shows for a stored figure: its plain number text
// (CStr: 1500, 1500.5, 15 significant digits), or, for a figure typed with
// more digits than that, the shortest decimal text that reads back as the
// very same figure, so that a save without a change stores it again.
QString figureText(double value);

// The width a line edit needs to show `text` whole: the text in its font,
// the box's own margin of two pixels each side and the caret, as QLineEdit
// lays its text out, with its text margins and its frame.
int widthToShow(const QLineEdit* box, const QString& text);
// A box the program fills with figures: never narrower than its widest
// figure needs (a laid-out box keeps its other limits).
void holdWhole(QLineEdit* box, const QString& widest);
// The width a grid's column needs to show `text` whole in `font`: the
// text margin the item delegate leaves each side, and the grid line.
int columnWidthFor(const QAbstractItemView* grid, const QFont& font, const QString& text);
// The widest text of `length` characters a clerk can type (the printable
// characters of the keyboard) in `font`: the widest of them, `length`
// times. What a column or box showing a text field of that width fits.
QString widestTyped(const QFont& font, int length);

// Sets the background of a text box to a colour value.
void setBaseColor(QWidget* box, ColorValue value);
void setTextColor(QWidget* box, ColorValue value);

// What Atext and STxt share: the inner single-line box that holds the text,
// the members that read and write it, its focus colours and its border,
// and the events passed on from it to the screen. Arguments passed by
// reference may be changed by a screen's handler (direct connections).
class TextBoxControl : public QWidget {
    Q_OBJECT
public:
    // The inner box (screens that need the line edit itself, and tests).
    QLineEdit* textBox() const { return box_; }

    QString Text() const;
    void setText(const QString& text);
    ColorValue ForeColor() const { return foreColor_; }
    void setForeColor(ColorValue colour);
    // The colour shown now: SelectBackColor while the box has the focus.
    ColorValue BackColor() const { return backColor_; }
    // Takes effect at the next focus.
    ColorValue SelectBackColor() const { return selectBackColor_; }
    void setSelectBackColor(ColorValue colour) { selectBackColor_ = colour; }
    bool Locked() const;
    void setLocked(bool locked);
    // 0: no limit.
    int MaxLength() const;
    void setMaxLength(int length);
    int SelLength() const;
    void setSelLength(int length);
    int SelStart() const;
    void setSelStart(int start);
    QString SelText() const;
    void setSelText(const QString& text);

signals:
    void Change();
    void Click();
    void KeyDown(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int& shift);
    // Button 1 left, 2 right, 4 middle; x and y in twips.
    void MouseDown(int& button, int& shift, float& x, float& y);

protected:
    // The box gets `boxName`; its events come to eventFilter().
    TextBoxControl(const QString& boxName, ColorValue selectBackColor, QWidget* parent);

    // Shows `colour` behind the text now; the next focus change replaces it.
    void showBackColor(ColorValue colour);
    // The colour the box gets back when it loses the focus.
    ColorValue normalBackColor() const { return normalBackColor_; }
    void setNormalBack(ColorValue colour) { normalBackColor_ = colour; }

    // Raises KeyDown for a key pressed in the box. False when the screen's
    // handler cleared the key code: the key then goes no further.
    bool raiseKeyDown(const QKeyEvent* event, int& keyCode);
    // What every box event means to the screen: KeyUp, MouseDown, Click on
    // a release over the box, and the focus colours. The box itself still
    // handles the event.
    void passOnBoxEvent(QEvent* event);
    // The arguments of a mouse event: the buttons (of a press, the button
    // pressed), the shift state, the position in twips.
    static void mouseArguments(const QMouseEvent* event, int& button, int& shift, float& x, float& y);

    // How the box is framed: its own 3-D frame, a one-pixel line that the
    // control draws around it, or nothing.
    enum class Border { ThreeD, FlatLine, None };
    // Places the box across the control's width, `height` pixels high.
    void placeBox(int height, Border border);

    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* box_;
    ColorValue foreColor_ = color::WindowText;
    ColorValue backColor_ = color::WindowBackground;
    ColorValue normalBackColor_ = color::WindowBackground;
    ColorValue selectBackColor_;
    Border border_ = Border::ThreeD;
    int boxHeight_ = 0;
};

// Sets the order of the Tab key (and of Enter, which moves on as Tab does)
// through `controls`, each after the one before: the one way every screen
// sets its order. A control that hands its focus to a box inside it (an
// Atext or STxt, a date box with its button) takes part by that box, where
// the focus goes, and stands with its other parts beside the box, so that
// Tab stops on it once, in turn; ordering the control alone would leave
// the boxes in the order they were made.
void setTabOrderOf(const QList<QWidget*>& controls);

} // namespace mb
