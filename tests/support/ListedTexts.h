#pragma once
// What a pick list offers where an older database holds a name beside its
// twins with an outer blank or in other letters ("RD", "RD ", " rd"): each
// name once, as it prints, and no text with a blank at either end.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace mb::test {

inline void expectOfferedOnceAsTheyPrint(const QStringList& offered, const QStringList& once)
{
    for (const QString& name : once) {
        EXPECT_EQ(offered.filter(name, Qt::CaseInsensitive), QStringList{name}) << "offered once, as it prints";
    }
    for (const QString& name : offered) {
        EXPECT_EQ(name, name.trimmed()) << "no outer blank";
    }
}

} // namespace mb::test
