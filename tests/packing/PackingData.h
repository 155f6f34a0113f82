#pragma once
// What the packing tests share: a signed-in user with a company open, a lot
// and a grade in the masters, a slip header that uses them, and boxes
// stored in one line each.

#include "data/Db.h"
#include "data/Transaction.h"
#include "masters/production/Grades.h"
#include "masters/production/Lots.h"
#include "packing/BoxRanges.h"
#include "packing/Boxes.h"
#include "signin/Rights.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

namespace mb::test {

// 3 March 2026, 14:07: the moment the tests save at.
inline QDateTime saveMoment()
{
    return QDateTime(QDate(2026, 3, 3), QTime(14, 7, 9));
}

// A header of series A on lot M101 (80/34, SD RW), grade "1 St", twist S,
// plastic tubes of 0.21 kg, packed on 2 March 2026.
inline packing::SlipHeader slipHeader()
{
    packing::SlipHeader h;
    h.series = QStringLiteral("A");
    h.date = QDate(2026, 3, 2);
    h.lot = QStringLiteral("M101");
    h.denier = QStringLiteral("80/34");
    h.quality = QStringLiteral("SD RW");
    h.grade = QStringLiteral("1 St");
    h.twist = QStringLiteral("S");
    h.tubeWeight = QStringLiteral("0.210");
    h.plasticTube = true;
    h.preparedBy = QStringLiteral("RAMESH");
    h.weighedBy = QStringLiteral("SURESH");
    h.checkedBy = QStringLiteral("MAHESH");
    h.tubeColour = QStringLiteral("RED");
    return h;
}

inline packing::BoxEntry boxEntry(qint64 serial, const QString& number, const QString& gross = QStringLiteral("30"),
                                  const QString& boxWeight = QStringLiteral("1.5"),
                                  const QString& spools = QStringLiteral("24"))
{
    return {serial, number, gross, boxWeight, spools};
}

// The rights of a packing clerk with the edit right (for a connection of
// its own, outside the test's session).
inline QVector<RightEntry> packingRights()
{
    return {{signin::modulText(packing::PackingModule), QStringLiteral("Yes")}};
}

class PackingTest : public ::testing::Test {
protected:
    TestSession session;
    QSqlDatabase db = session.company();

    void SetUp() override
    {
        ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("SD RW")},
                                        std::nullopt)
                        .ok());
        ASSERT_TRUE(production::addGrade(db, {QStringLiteral("1 St"), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
    }

    // Stores box `number` of the header's series; the save must succeed.
    packing::PackedBox store(const QString& number, const packing::SlipHeader& header = slipHeader(),
                             qint64 serial = 1)
    {
        const packing::SavedBox s = packing::saveBox(db, header, boxEntry(serial, number), session.userId, saveMoment(),
                                                     globals().RightsArray);
        EXPECT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
        return s.box;
    }

    // Puts a stored box on a challan, as the challan screen marks it.
    void putOnChallan(const QString& boxno, bool withNumber = true)
    {
        data::exec(db, QStringLiteral("UPDATE TPacL SET t = 'T', chano = ? WHERE boxno = ?"),
                   {withNumber ? 12 : 0, boxno});
    }

    QVariant column(const QString& boxno, const QString& name)
    {
        return data::scalar(db, QStringLiteral("SELECT %1 FROM TPacL WHERE boxno = ?").arg(data::quoteIdentifier(name)),
                            {boxno})
            .value_or(QVariant());
    }

    QVariant counter(const QString& series)
    {
        return data::scalar(db, QStringLiteral("SELECT srno FROM genmst WHERE type = 'P' AND Detail = ?"), {series})
            .value_or(QVariant());
    }

    int counterRows(const QString& series)
    {
        return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM genmst WHERE type = 'P' AND Detail = ?"), {series})
            ->toInt();
    }

    // A range checked and, at once, deleted, as the delete frame does it
    // when the user answers Yes.
    packing::RangeDeleted deleteRange(const packing::BoxRange& range, const QVector<RightEntry>& rights)
    {
        return packing::deleteBoxRange(db, packing::checkRangeDelete(db, range, rights), rights);
    }

    int boxCount()
    {
        return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TPacL"))->toInt();
    }
};

} // namespace mb::test
