#pragma once
// Reading the figures of a printed report, label or form line: the line as
// the printer shows it (control strings take no column), and the figures on
// it, each a run of digits with its point and sign between blanks. A figure
// cut on the left reads as another number, two figures run together as one.

#include "common/PrinterControlStrings.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace mb::test {

// The line without its printer control strings.
inline QString printedText(QByteArray line)
{
    for (const QByteArray& control : allPrinterControlStrings()) {
        line.replace(control, QByteArray());
    }
    line.replace('\f', QByteArray());
    return QString::fromLatin1(line);
}

// The report's lines as printed.
inline QStringList printedLines(const QByteArray& report)
{
    QStringList lines;
    for (const QByteArray& l : report.split('\n')) {
        lines << printedText(l.endsWith('\r') ? l.chopped(1) : l);
    }
    return lines;
}

// The figures of a printed line, in their order.
inline QStringList figuresOf(const QString& printed)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    QStringList out;
    for (const QString& word : printed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (figure.match(word).hasMatch()) {
            out << word;
        }
    }
    return out;
}

// Whether some line of the report carries exactly these figures, in this
// order (and no other).
inline bool hasLineWithFigures(const QStringList& lines, const QStringList& figures)
{
    for (const QString& l : lines) {
        if (figuresOf(l) == figures) {
            return true;
        }
    }
    return false;
}

// The lines and their figures, for a failure message.
inline std::string figureDump(const QStringList& lines)
{
    QString out;
    for (const QString& l : lines) {
        out += l + QStringLiteral("    [") + figuresOf(l).join(QLatin1Char('|')) + QStringLiteral("]\n");
    }
    return out.toStdString();
}

} // namespace mb::test
