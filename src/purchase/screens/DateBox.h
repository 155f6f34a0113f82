#pragma once
// The date box of the purchase screens: a box typed as dd/mm/yyyy (the
// slashes stand, blanks until typed) with a calendar button at its right.
// The box may be empty or hold a date the calendar refuses; the picker
// keeps the last date accepted, which is what a save stores, and the box
// can put back the text it held when that date was accepted.

#include <QDate>
#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

namespace mb::purchase {

class DateBox : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    QLineEdit* box() const { return box_; }
    QToolButton* button() const { return button_; }

    // No digit typed.
    bool isEmpty() const;
    // The date the digits make (day, month, four-digit year); nullopt when
    // incomplete or no calendar date.
    std::optional<QDate> typedDate() const;
    // Sets the picker from the typed digits when they make a date; false
    // (the picker unchanged) when they do not.
    bool takeTyped();
    // Puts back the text the box held when it last took a date (typed,
    // set or picked) or was emptied, all of it selected for the date to be
    // typed again.
    void putBack();

    QDate pickerDate() const { return picker_; }
    // Sets the picker and writes the date into the box (no picked()).
    void setDate(const QDate& date);
    // Sets the picker only.
    void setPickerDate(const QDate& date) { picker_ = date; }
    void clear();

signals:
    // The user chose a date in the calendar; the box shows it.
    void picked(const QDate& date);

private:
    void openCalendar();

    QLineEdit* box_;
    QToolButton* button_;
    QDate picker_;
    QString held_; // the box's text when it last took a date or was emptied
};

} // namespace mb::purchase
