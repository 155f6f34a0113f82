#pragma once
// What the checks of the production masters hand back: nothing when the
// record may be saved, else the refusal to show and the field it is about,
// so that the screen puts the focus there. A refusal without a message
// only moves the focus (the masters say nothing about an empty grade).

#include "data/Error.h"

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

} // namespace mb::production
