#pragma once
// The group master: lists the account groups, narrows the list as a name is
// typed, adds a group, renames one or changes its class, and deletes a group
// that nothing uses.

#include "masters/accounts/Groups.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mb::accounts {

class Frm101GroupMaster : public QWidget {
    Q_OBJECT
public:
    explicit Frm101GroupMaster(QWidget* parent = nullptr);

    QLineEdit* TxtgCode;
    QLineEdit* txtgName;
    QLineEdit* TxtEdit;
    QComboBox* Combo1;
    QListWidget* List1;
    QLabel* Label5;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdDel;
    QPushButton* CmdExit;

    // Coming back to the screen from another window with nothing of the
    // clerk's in hand (a group only picked, or nothing changed since a save):
    // the screen is in new mode with a fresh list.
    void Form_Activate();
    void CmdNew_Click();
    void CmdSave_Click();
    void CmdDel_Click();
    void List1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshList();
    void focusOn(const Outcome& o);

    std::optional<LoadedGroup> loaded_; // the group being edited
};

} // namespace mb::accounts
