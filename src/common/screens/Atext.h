#pragma once
// The lookup text box for names and codes: a single-line box (Text1) with a
// list (List1) that opens under it while the user types. The list offers
// the values of the first column of the statement `datafeild`, run on the
// named connection `Database`, that match what has been typed followed by
// "*" (the runtime's Like: case-sensitive, so plain text is a prefix); a
// value taken from the list replaces the text and is kept as ListText until
// the text changes again. With `Database` empty the control is a plain text
// box with focus colours.
//
// The statement comes from the screen's code (a SELECT, its values bound
// through datafeildValues); it is run once when Text1 gets the focus and
// the list is filtered from those rows while the user types, so the typed
// text never reaches the database.
//
// Keys: Down in Text1 moves into the shown list with its first item
// highlighted; Up and Down there move the highlight; Enter or a mouse click
// takes an item; a highlight moved by another key (a Tab into the list, then
// Up) takes the item at once.

#include "common/screens/ControlSupport.h"

#include <QStringList>
#include <QVariantList>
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
    Q_PROPERTY(QString datafeild READ datafeild WRITE setDatafeild)
    Q_PROPERTY(QString Database READ Database WRITE setDatabase)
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
    // The statement of the list; takes effect at the next focus.
    QString datafeild() const { return datafeild_; }
    void setDatafeild(const QString& sql);
    // Values bound to the ? placeholders of `datafeild`.
    QVariantList datafeildValues() const { return datafeildValues_; }
    void setDatafeildValues(const QVariantList& values) { datafeildValues_ = values; }
    // Name of the connection of the list (mb::data::CompanyDbName, ...);
    // empty: no list.
    QString Database() const { return database_; }
    void setDatabase(const QString& connectionName) { database_ = connectionName; }
    // The list's values from a function of the screen (rows of a service),
    // asked each time Text1 gets the focus, in place of the statement; an
    // mb::Error it throws leaves the list empty.
    void setListRows(std::function<QStringList()> rows) { listRowsSource_ = std::move(rows); }
    int SelCount() const { return selCount_; }
    void setSelCount(int count) { selCount_ = count; }
    double FontSize() const;
    void setFontSize(double points);
    // 1: Text1 three-dimensional; any other value: flat.
    int Flat3D() const { return flat3D_; }
    void setFlat3D(int flat3D);

    // The list (tests).
    QListWidget* list() const { return list1_; }
    bool keyboardNavigation() const { return keyboardNavigation_; }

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
    QString datafeild_;
    QVariantList datafeildValues_;
    QString database_;
    std::function<QStringList()> listRowsSource_;
    int selCount_ = 0;
    int flat3D_ = 0;
    QString chosenText_;
    bool keyboardNavigation_ = false;
    int listHeight_ = 0; // pixels
    // Column 0 of the statement's rows, read when Text1 got the focus;
    // empty while Text1 lacks it.
    std::optional<QVariantList> listRows_;
};

} // namespace mb
