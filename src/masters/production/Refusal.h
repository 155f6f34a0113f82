#pragma once
// What the checks of the production masters hand back: nothing when the
// record may be saved, else the refusal to show and the field it is about,
// so that the screen puts the focus there. A refusal without a message
// only moves the focus (the masters say nothing about an empty grade).

#include "common/Checks.h"
#include "data/Error.h"

#include <initializer_list>
#include <optional>

namespace mb::production {

template <class Field> struct FieldRefusal {
    Field field;
    Outcome outcome;
};

template <class Field> using Check = std::optional<FieldRefusal<Field>>;

template <class Field> Check<Field> refuse(Field field, const QString& message, const QString& title = {},
                                           Outcome::Look look = Outcome::Look::Critical)
{
    return FieldRefusal<Field>{field, Outcome::refused(message, title, look)};
}

// A text of a record with the field whose box holds it, the field's name
// in messages and the most characters the box takes.
template <class Field> struct FieldText {
    Field field;
    const char* name;
    QString text;
    int width;
};

// The first text longer than its box takes, refused with widthRefusal's
// message naming the field; nothing when every text fits.
template <class Field>
Check<Field> firstTooLong(std::initializer_list<FieldText<Field>> texts, Outcome::Look look = Outcome::Look::Critical)
{
    for (const FieldText<Field>& t : texts) {
        if (const auto message = widthRefusal(QLatin1String(t.name), t.text, t.width)) {
            return refuse(t.field, *message, {}, look);
        }
    }
    return std::nullopt;
}

} // namespace mb::production
