#pragma once
// What the account master screens share: their name lists, the return to a
// screen from another window.

#include "masters/accounts/MasterRules.h"

#include <QColor>
#include <QFont>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QListWidgetItem;
class QWidget;

namespace mb::accounts {

// The heading of a master screen: its banner, and the line below it that
// shows the mode ("New / Edit Entry - Form" until the screen sets it).
QLabel* bannerLabel(const QString& text, QWidget* parent);
QLabel* modeLabel(QWidget* parent);
// The locked, centred box that shows a record's code (0: any length).
QLineEdit* codeBox(QWidget* parent, int maxLength = 0);

// The buttons of a master screen in a row: "&N E W", "&S A V E" and
// "&DELETE" (both disabled until the screen enables them), and "E &X I T",
// which closes the screen.
struct MasterButtons {
    QPushButton* newButton;
    QPushButton* save;
    QPushButton* remove;
    QPushButton* exit;
    QHBoxLayout* row;
};
MasterButtons masterButtons(QWidget* screen);

// Fills a name list: each entry is the name, `blanks` blanks and the code
// (with the leading blank of a number when `signBlank`), so the code stands
// far to the right; the code is also kept with the entry.
void fillNameList(QListWidget* list, const QList<NamedCode>& entries, int blanks, bool signBlank = false);
// The code kept with an entry.
qint32 entryCode(const QListWidgetItem* item);

// Runs `f` each time the screen's window in the main window becomes the
// active one after another screen was (a message box coming and going, or
// another program, does not count), unless the screen holds a change of the
// clerk's (a box typed, a choice, a row picked): that is given back as the
// clerk left it.
void whenReturnedTo(QWidget* screen, std::function<void()> f);

// Asks a Yes/No question ("Want To Save The Entry", "Want To Delete This
// Entry"); true for Yes.
bool confirmed(const QString& question);

// Runs a master's save or delete through the action helper. A record that
// another user changed since it was loaded is loaded afresh (`reload`); a
// refusal puts the focus on its field (`focus`). True when it was done.
bool runMasterAction(const std::function<Outcome()>& call, const std::function<void()>& reload,
                     const std::function<void(const Outcome&)>& focus = {});

// Where a screen's window is placed in the main window when first shown:
// centred in it, or where its design puts it, at ((12000 - width) / 2,
// (8000 - height) / 2) twips.
enum class Placement { Centred, Designed };
void placeWhenShown(QWidget* screen, Placement placement);

// A font of that family, or of its kind where the family is missing.
QFont fixedFont(const QString& family, int points);

// The background of a list box.
void setListBackground(QListWidget* list, const QColor& colour);

} // namespace mb::accounts
