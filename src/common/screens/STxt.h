#pragma once
// The masked text box: a single-line box whose typed characters are
// filtered or converted by its mode (Masked), which never takes an
// apostrophe, and which shows SelectBackColor while it has the focus.
//
// Modes: 0 free (and any value other than 1 to 5), 1 digits, 2 decimal with
// at most DesimalPoint decimals (0: any number), 3 upper case, 4 lower case,
// 5 proper case.
//
// The host's KeyPress handler runs after the apostrophe is refused and
// before the mode filter, and may change the key (arguments passed by
// reference work for direct connections). A key code of 1 (or any control
// code other than 8 and 13) inserts nothing.

#include "common/screens/ControlSupport.h"

#include <QWidget>

#include <algorithm>

class QLineEdit;

namespace mb {

class STxt : public TextBoxControl {
    Q_OBJECT
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledBox)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool MultiLine READ MultiLine)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int Masked READ Masked WRITE setMasked)
    Q_PROPERTY(int DesimalPoint READ DesimalPoint WRITE setDesimalPoint)
    Q_PROPERTY(uint SelectBackColor READ SelectBackColor WRITE setSelectBackColor)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)

public:
    enum : int { Free = 0, Digits = 1, Decimal = 2, Upper = 3, Lower = 4, Proper = 5 };

    explicit STxt(QWidget* parent = nullptr);

    // Text, ForeColor, BackColor (the colour now shown, SelectBackColor
    // while the box has the focus), SelectBackColor (16707070, &H00FEEDFE,
    // until set), Locked, MaxLength, SelLength, SelStart and SelText:
    // TextBoxControl.

    // 0 left, 1 right, 2 centre.
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    // 0 flat, 1 three-dimensional.
    int Appearance() const { return appearance_; }
    void setAppearance(int appearance);
    // Shows the colour now and makes it the colour the box gets back at
    // focus out.
    void setBackColor(ColorValue colour);
    // 0 none, 1 single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    bool Enabled() const;
    void setEnabledBox(bool enabled);
    bool FontBold() const;
    void setFontBold(bool bold);
    bool MultiLine() const { return false; }
    // Empty: the text shows; any character: the text is hidden.
    QString PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& c);
    int Masked() const { return masked_; }
    void setMasked(int mode) { masked_ = mode; }
    int DesimalPoint() const { return desimalPoint_; }
    void setDesimalPoint(int decimals) { desimalPoint_ = std::clamp(decimals, 0, 255); }
    double FontSize() const;
    void setFontSize(double points);

    QSize sizeHint() const override;

signals:
    // Change, Click, KeyDown, KeyPress, KeyUp and MouseDown: TextBoxControl.
    void DblClick();
    // Raised as the focus leaves the box; a host that sets `cancel` keeps
    // the focus in it.
    void Validate(bool& cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool keyPress(QKeyEvent* event);
    void applyLook();

    QLineEdit* t_;
    int alignment_ = 0;
    int appearance_ = 1;
    int borderStyle_ = 1;
    QString passwordChar_;
    int masked_ = Free;
    int desimalPoint_ = 0;
    int caseTag_ = 0; // proper-case memory between keys
};

} // namespace mb
