#pragma once
// The excise register screen: a register, a period and its inputs (item
// group, denier, item); SHOW writes the register's workbook where the user
// chooses.

#include "reports/registers/ExciseRegisters.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mb {
class Atext;
}

namespace mb::reports::registers {

class Frm301ExciseRpt : public QWidget {
    Q_OBJECT
public:
    explicit Frm301ExciseRpt(QWidget* parent = nullptr);

    QLabel* Label1;
    QRadioButton* Option1;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QRadioButton* Option7;
    QRadioButton* Option8;
    QGroupBox* FrameGroup;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QLabel* Label4;
    Atext* atxtDen;
    QLabel* Label5;
    Atext* AtxtItem;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QPushButton* JBshow;
    QPushButton* CmdExit;

    ExciseSelection selection() const;
    void ShowRegisterInputs();
    void JBshow_Click();
    // The menu entry's register ("1", "2" or "3").
    void chooseRegister(const QString& tag);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void focusRegister();

    bool placed_ = false;
};

} // namespace mb::reports::registers
