#pragma once
// Rights per user in the open company: for each of the nineteen modules the
// right to open it and the right to edit and delete in it.

#include "signin/Administration.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace mb::signin {

class frm107UserRight : public QWidget {
    Q_OBJECT
public:
    explicit frm107UserRight(QWidget* parent = nullptr);

    QComboBox* ComUName;
    // The six tabs, in two rows of three: the pages are SSTab1's, its own
    // tab bar hidden; TabButton[i] shows page i.
    QTabWidget* SSTab1;
    QToolButton* TabButton[6];
    QCheckBox* Chk1[19];
    QCheckBox* ChYN[19];
    QLabel* LaYN[19];
    QPushButton* CmdSave;
    QPushButton* CmdExit;

public slots:
    void ComUName_Click();
    void CmdSave_Click();
    void CmdExit_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Shows the rights of the user of that name in the open company.
    void showUser(const QString& name);

    // The rights shown, as they were loaded: what the save writes over.
    UserRights loaded_;
};

} // namespace mb::signin
