#pragma once
// The item search of the item master: finds items by name, unit and rate
// and hands the number of the clicked item back (SelectedNo), then closes.

#include "masters/production/Items.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QTableWidget;

namespace mb {
class Atext;
}

namespace mb::production {

class Frm1041ItemEdit : public QWidget {
    Q_OBJECT
public:
    explicit Frm1041ItemEdit(QWidget* parent = nullptr);

    QCheckBox* Check5; // name
    Atext* AtPartyName;
    QCheckBox* Check4; // unit
    QComboBox* Combo1;
    QCheckBox* Check3; // amount
    QLineEdit* TxtBillAmount;
    QPushButton* Command1;
    QTableWidget* MSF;

    // Shows the search as a further window of `area` (a window of its own
    // without one), placed in the middle.
    void showBeside(QMdiArea* area);
    void bringToFront();
    void closeSearch();

signals:
    // SelectedNo holds the chosen item's number (0: none); the search is
    // closing.
    void itemChosen();

public slots:
    void Check5_Click();
    void Check4_Click();
    void Check3_Click();
    void Command1_Click();
    // A click in the grid: the number in column 4 of the row.
    void MSF_Click(int row);

private:
    void showCriterion(QCheckBox* box, QWidget* field, bool emptyWhenOff);
};

} // namespace mb::production
