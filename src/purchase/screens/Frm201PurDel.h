#pragma once
// The purchase search: the user ticks any of four criteria (party, cash or
// credit, bill amount, bill date), presses SHOW and clicks one of the
// bills listed; its entry number goes back to the purchase screen that
// opened the search (SelectedNo), which then loads that bill.

#include "purchase/PurchaseSearch.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mb {
class Atext;
}

namespace mb::purchase {

class Frm201PurDel : public QWidget {
    Q_OBJECT
public:
    // `book`: the bills of the purchase screen that opens the search
    // ("PurSearch" for item bills, "PurExiceSearch" for raw material).
    explicit Frm201PurDel(Book book, QWidget* parent = nullptr);

    QString formTag() const;

    QLabel* Label2;
    QCheckBox* Check5;
    Atext* AtPartyName;
    QCheckBox* Check4;
    QComboBox* Combo1;
    QCheckBox* Check3;
    QLineEdit* TxtBillAmount;
    QCheckBox* Check2;
    QDateEdit* DT2;
    QPushButton* Command1;
    QTableWidget* MSF;

    // The criteria as ticked.
    PurchaseSearch criteria() const;

public slots:
    void Command1_Click();
    // A click in the results: the row's entry number is handed back and
    // the search closes.
    void MSF_Click(int row);

signals:
    // The search closed; `chosen` is the entry number of the bill clicked,
    // 0 when none was.
    void closed(qint32 chosen);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Book book_;
    qint32 chosen_ = 0;
    bool closedOnce_ = false;
};

} // namespace mb::purchase
