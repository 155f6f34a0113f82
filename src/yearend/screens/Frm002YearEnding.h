#pragma once
// The year ending: makes the next financial year of the open company as a
// new company, then leads the user to the company choice.

#include <QWidget>
#include <functional>

class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace mb::yearend {

class Frm002YearEnding : public QWidget {
    Q_OBJECT
public:
    explicit Frm002YearEnding(QWidget* parent = nullptr);

    QLabel* LblName;        // " Name : " and the company name
    QLabel* LblCode;        // the company code
    QDateEdit* DTPicker1;   // the new year's first day
    QDateEdit* DTPicker2;   // and its last
    QListWidget* List1;     // a line per step
    QPushButton* JeweledButton1; // "Start Prossess"
    QProgressBar* PB1;

    // The number the user types back before anything starts (a whole number
    // from 1000 to 1999, drawn afresh each time).
    std::function<int()> drawNumber;

public slots:
    void JeweledButton1_Click();
};

// What follows a year ending that is done: the program takes the user to the
// company choice, closing every screen of the company (none keeps working on
// the year that was closed). Set by the program; empty: nothing.
void setAfterYearEnding(std::function<void()> next);

} // namespace mb::yearend
