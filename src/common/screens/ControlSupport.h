#pragma once
// What the input controls share: colours as 32-bit values, the twips of the
// screen designs, and the selection members of a text box.
//
// Colours: &H00BBGGRR is a fixed colour (red in the low byte); &H800000nn is
// the system colour number nn (5 window background, 8 window text, 15
// button face, 16 button shadow, 18 button text, 20 3-D highlight, 24
// tooltip background, ...), resolved through the palette when drawn.

#include <QColor>
#include <QPalette>

class QLineEdit;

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

// MaxLength of a text box: 0 means no limit.
int maxLengthOf(const QLineEdit* edit);
void setMaxLengthOf(QLineEdit* edit, int length);

// Sets the background of a text box to a colour value.
void setBaseColor(QWidget* box, ColorValue value);
void setTextColor(QWidget* box, ColorValue value);

} // namespace mb
