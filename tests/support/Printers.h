/*
 * Gives gtest readable printers for QString, QVariant and QDate. Texts appear quoted, a null
 * variant shows as <Null>, and dates show as dd/MM/yyyy.
 */
#pragma once
// Readable Qt values in test failure messages.

#include <QDate>
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.isNull() ? std::string("<Null>") : v.toString().toStdString());
}

inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")).toStdString() : std::string("<no date>"));
}
