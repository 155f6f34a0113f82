#pragma once
// The sub-group master: lists the sub-groups, narrows the list as a name is
// typed, adds a sub-group under a group, renames one or moves it to another
// group (its accounts move along), and deletes one no account is filed
// under.

#include "masters/accounts/SubGroups.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mb {
class Atext;
}

namespace mb::accounts {

class Frm102SubGroupMaster : public QWidget {
    Q_OBJECT
public:
    explicit Frm102SubGroupMaster(QWidget* parent = nullptr);

    QLineEdit* TxtSgCode;
    QLineEdit* TxtSubgp;
    QLineEdit* TxtEdit;
    Atext* AtxtGname;
    QListWidget* List1;
    QLabel* Label5;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdDEL;
    QPushButton* CmdExit;

    void CmdNew_Click();
    void CmdSave_Click();
    void CmdDEL_Click();
    void List1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshList();
    void focusOn(const Outcome& o);

    std::optional<LoadedSubGroup> loaded_; // the sub-group being edited
};

} // namespace mb::accounts
