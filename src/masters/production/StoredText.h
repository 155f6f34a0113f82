#pragma once
// Text columns of the masters hold a text, never Null: an empty box is
// stored as an empty text (a null QString would be bound as Null).

#include <QString>

namespace mb::production {

inline QString storedText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace mb::production
