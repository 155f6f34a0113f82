#pragma once
// The amount in words carried over as many lines as it needs, shared by the
// invoice layouts and the voucher prints.

#include <QString>
#include <QStringList>

namespace mb {

// The prefix and the words of an amount, as many lines as the words need
// within `width` characters (the first line padded to the width): the
// words go on to the next line, behind blanks as long as the prefix, rather
// than being cut.
QStringList WordsLines(const QString& prefix, const QString& words, int width);

} // namespace mb
