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

// Whether a text fits the box it is typed in: nullopt when it has at most
// `width` characters; otherwise the message that names the field
// ("Lot/Marge No takes at most 10 characters."), for a service called with
// more than its screen's box holds.
inline std::optional<QString> widthRefusal(const QString& field, const QString& text, int width)
{
    if (text.size() <= width) {
        return std::nullopt;
    }
    return width == 1 ? QStringLiteral("%1 takes one character only.").arg(field)
                      : QStringLiteral("%1 takes at most %2 characters.").arg(field).arg(width);
}

} // namespace mb::production
