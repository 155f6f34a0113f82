#pragma once
// Users and passwords: an administrator adds a user (mode "USER"), or the
// signed-in user replaces his own password (mode "CHANGE"). The menu entry
// that opens the screen sets the mode in its "Tag" property.

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mb::signin {

class Frm105Passchange : public QWidget {
    Q_OBJECT
public:
    explicit Frm105Passchange(QWidget* parent = nullptr);

    // New-user frame.
    QGroupBox* FrameUser;
    QLineEdit* TxtUName;
    QLineEdit* TxtPWord;
    QLineEdit* TxtConform;
    QLineEdit* TxtName;
    QLineEdit* TxtHintQ;
    QLineEdit* TxtHintA;
    QDateEdit* DT1;
    QRadioButton* Op1[2];
    QCheckBox* Check1;
    QPushButton* CmdNewUser;
    QPushButton* CmdExit;

    // Password-change frame.
    QGroupBox* FPchange;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QCheckBox* ck1;
    QPushButton* Command1;
    QPushButton* Command2;

    QString mode() const;

public slots:
    void CmdNewUser_Click();
    void Command1_Click();
    void Command2_Click();
    void CmdExit_Click();

protected:
    bool event(QEvent* e) override;

private:
    void applyMode();

    QString focusedMode_; // the mode whose first box last got the caret
};

} // namespace mb::signin
