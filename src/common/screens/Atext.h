#pragma once
// The lookup text box for names and codes: a single-line box (Text1) with a
// list (List1) that opens under it while the user types. The list offers
// the values that the screen's row provider hands back (a service function:
// the control holds no statement and no connection) and that match what has
// been typed followed by "*" (the runtime's Like: case-sensitive, so plain
// text is a prefix); a value taken from the list replaces the text and is
// kept as ListText until the text changes again. Without a provider the
// control is a plain text box with focus colours.
//
//   box->setListRows([] { return masters::groupNames(data::companyDb()); });
//
// The provider is asked once when Text1 gets the focus and the list is
// filtered from those values while the user types, so the typed text never
// reaches the database.
//
// Keys: Tab (and Shift+Tab) leaves Text1 for the next (previous) field with
// the typed text kept, the list shown or not; Down in Text1 moves into the
// shown list with its first item highlighted; the arrows and typed letters
// there move the highlight only; Enter or a mouse click takes an item, and
// Enter with none highlighted keeps the typed text. Escape has no meaning to
// the control: it goes on to the screen, from the box and from the list
// alike.

#include "common/screens/ControlSupport.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;

namespace mb {

class Atext : public TextBoxControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString SaveKey READ SaveKey WRITE setSaveKey)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledControl)
    Q_PROPERTY(int TextboxHight READ TextboxHight WRITE setTextboxHight)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint NormalBackColor READ NormalBackColor WRITE setNormalBackColor)
    Q_PROPERTY(uint SelectBackColor READ SelectBackColor WRITE setSelectBackColor)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(int SelCount READ SelCount WRITE setSelCount)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(int Flat3D READ Flat3D WRITE setFlat3D)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)

public:
    explicit Atext(QWidget* parent = nullptr);

    // Hides the list.
    Q_INVOKABLE void Mclick();
    // The text last taken from the list; empty after any change of the text.
    Q_INVOKABLE QString ListText() const { return chosenText_; }

    // Text (setting it raises Change and refreshes the list as typing
    // does), ForeColor, SelectBackColor (16705752, &H00FEE8D8, until set),
    // MaxLength, SelLength, SelStart, SelText and Locked: TextBoxControl.
    QString SaveKey() const { return saveKey_; }
    void setSaveKey(const QString& key) { saveKey_ = key; }
    bool Enabled() const { return isEnabled(); }
    void setEnabledControl(bool enabled) { setEnabled(enabled); }
    // Height of Text1 in twips (285 by default).
    int TextboxHight() const { return textboxHight_; }
    void setTextboxHight(int twips);
    // Shows the colour now; the next focus loss brings back NormalBackColor.
    void setBackColor(ColorValue colour);
    // The colour of the box without the focus, as the screen is designed;
    // shown at once unless the box has the focus.
    ColorValue NormalBackColor() const { return normalBackColor(); }
    void setNormalBackColor(ColorValue colour);
    // The values of the list, in any order (the list sorts them): asked for
    // at each focus of Text1. A provider that fails (throws mb::Error) leaves
    // the list empty. An empty provider makes the control a plain text box.
    using ListRows = std::function<QStringList()>;
    void setListRows(ListRows rows) { rows_ = std::move(rows); }
    bool hasListRows() const { return bool(rows_); }
    int SelCount() const { return selCount_; }
    void setSelCount(int count) { selCount_ = count; }
    double FontSize() const;
    void setFontSize(double points);
    // 1: Text1 three-dimensional; any other value: flat.
    int Flat3D() const { return flat3D_; }
    void setFlat3D(int flat3D);

    // The list (tests).
    QListWidget* list() const { return list1_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Change, Click, KeyDown, KeyUp, KeyPress and MouseDown: TextBoxControl.
    // Button 1 left, 2 right, 4 middle; x and y in twips.
    void MouseMove(int& button, int& shift, float& x, float& y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool textKeyPress(QKeyEvent* event);
    bool listKeyPress(QKeyEvent* event);
    void textChanged();
    void openList();
    void takeHighlighted();
    void showList(int items);
    void hideList();
    void layoutParts();
    int textHeight() const;

    QLineEdit* text1_;
    QListWidget* list1_;
    QString saveKey_ = QStringLiteral("0");
    int textboxHight_ = 285;
    ListRows rows_;
    int selCount_ = 0;
    int flat3D_ = 0;
    QString chosenText_;
    int listHeight_ = 0; // pixels
    // The provider's values, read when Text1 got the focus; empty while
    // Text1 lacks it.
    std::optional<QStringList> listRows_;
};

} // namespace mb
