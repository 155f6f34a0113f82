/*
 * Implements the date box: a masked line edit beside a calendar button. The digits typed are read
 * as day, month and year. Whenever a date is accepted (typed, set or picked), the picker date and
 * the held text are updated together, so putBack restores the matching text. A calendar pick goes
 * through setDate before picked is emitted.
 */
#include "purchase/screens/DateBox.h"

#include "common/Runtime.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace mb::purchase {

DateBox::DateBox(QWidget* parent) : QWidget(parent), box_(new QLineEdit(this)), button_(new QToolButton(this))
{
    // The mask keeps the slashes and shows blanks for untyped digits, so the text is never truly
    // empty; isEmpty and typedDate look at digits only.
    box_->setInputMask(QStringLiteral("99/99/9999; "));
    box_->setMinimumWidth(box_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(box_, 1);
    row->addWidget(button_);
    setFocusProxy(box_);
    // The picker starts at today even though the box starts blank.
    picker_ = QDate::currentDate();
    held_ = box_->text();
    connect(button_, &QToolButton::clicked, this, &DateBox::openCalendar);
}

bool DateBox::isEmpty() const
{
    for (const QChar c : box_->text()) {
        if (c.isDigit()) {
            return false;
        }
    }
    return true;
}

std::optional<QDate> DateBox::typedDate() const
{
    QString digits;
    for (const QChar c : box_->text()) {
        if (c.isDigit()) {
            digits += c;
        }
    }
    if (digits.size() != 8) {
        return std::nullopt;
    }
    // For example, "25/12/2023" gives the digits "25122023": year 2023, month 12, day 25.
    // "31/02/2023" makes no valid date and gives nullopt.
    const QDate d(digits.mid(4, 4).toInt(), digits.mid(2, 2).toInt(), digits.left(2).toInt());
    if (!d.isValid()) {
        return std::nullopt;
    }
    return d;
}

bool DateBox::takeTyped()
{
    const auto d = typedDate();
    if (!d) {
        return false;
    }
    picker_ = *d;
    held_ = box_->text();
    return true;
}

void DateBox::putBack()
{
    box_->setText(held_);
    box_->selectAll();
}

void DateBox::setDate(const QDate& date)
{
    picker_ = date;
    box_->setText(FormatDate(date, QStringLiteral("dd/mm/yyyy")));
    held_ = box_->text();
}

void DateBox::clear()
{
    box_->clear();
    held_ = box_->text();
}

void DateBox::openCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    // Each button click builds a new popup; closing it frees it.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setMaximumDate(QDate(9999, 12, 31));
    calendar->setSelectedDate(typedDate().value_or(picker_));
    calendar->move(box_->mapToGlobal(QPoint(0, box_->height())));
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& date) {
        calendar->close();
        // setDate runs before the emit, so slots of picked already see the box and the picker
        // updated.
        setDate(date);
        emit picked(date);
    });
    calendar->show();
}

} // namespace mb::purchase
