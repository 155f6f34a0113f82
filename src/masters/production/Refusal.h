#pragma once
// What the checks of the production masters hand back: nothing when the
// record may be saved, else the refusal to show and the field it is about,
// so that the screen puts the focus there. A refusal without a message
// only moves the focus (the masters say nothing about an empty grade).

#include "common/Checks.h"
#include "data/Error.h"

#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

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

// The first text that does not fit its box (widthRefusal: longer than the box
// takes, or holding a control character), refused with its message naming
// the field; nothing when every text fits.
template <class Field>
Check<Field> firstUnfitText(std::initializer_list<FieldText<Field>> texts, Outcome::Look look = Outcome::Look::Critical)
{
    std::vector<TextInBox> boxes;
    boxes.reserve(texts.size());
    for (const FieldText<Field>& t : texts) {
        boxes.push_back({t.name, "", t.text, t.width});
    }
    if (const auto refused = firstRefusedText(boxes)) {
        return refuse(std::data(texts)[refused->index].field, refused->message, {}, look);
    }
    return std::nullopt;
}

} // namespace mb::production
