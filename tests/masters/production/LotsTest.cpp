// The lot service: adding, correcting and deleting lots, the look-up again
// at save time, and the refusals.

#include "data/Db.h"
#include "masters/production/Lots.h"
#include "support/TestSession.h"
#include "ProductionData.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// Each helper works on the company database of the session; add saves a lot as new and asserts the
// save succeeded, stored reads a lot back by its name.
class LotsTest : public ::testing::Test {
protected:
    test::TestSession session;
    QSqlDatabase db = session.company();

    void add(const QString& lot, const QString& denier, const QString& quality)
    {
        // Passing std::nullopt as the loaded snapshot saves the lot as one not loaded before, that
        // is as new.
        ASSERT_TRUE(saveLot(db, {lot, denier, quality}, std::nullopt).ok());
    }
    std::optional<Lot> stored(const QString& lot) { return findLot(db, lot); }
};

// A correction and a delete each need the snapshot of a loadLot on the lot.
TEST_F(LotsTest, AddCorrectAndDeleteALot)
{
    add(QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("SD RW"));
    auto lot = stored(QStringLiteral("M101"));
    ASSERT_TRUE(lot);
    EXPECT_EQ(lot->denno, QStringLiteral("80/34"));
    EXPECT_EQ(lot->qual, QStringLiteral("SD RW"));

    auto loaded = loadLot(db, QStringLiteral("M101"));
    ASSERT_TRUE(loaded);
    // Twenty characters is the quality's limit, so this quality fills its box and is still stored.
    const QString twenty = QStringLiteral("BRIGHT TRILOBAL AA'X");
    ASSERT_EQ(twenty.size(), 20);
    EXPECT_TRUE(saveLot(db, {QStringLiteral("M101"), QStringLiteral("80/34"), twenty}, loaded->snapshot).ok());
    EXPECT_EQ(stored(QStringLiteral("M101"))->qual, twenty);
    EXPECT_EQ(lotNumbers(db), QStringList{QStringLiteral("M101")});

    // Loaded again so the delete works from a snapshot taken after the correction.
    loaded = loadLot(db, QStringLiteral("M101"));
    EXPECT_TRUE(deleteLot(db, loaded->snapshot).ok());
    EXPECT_FALSE(stored(QStringLiteral("M101")));
    EXPECT_TRUE(lotNumbers(db).isEmpty());
}

TEST_F(LotsTest, SaveLooksTheLotUpAgain)
{
    add(QStringLiteral("M1"), QStringLiteral("80"), QStringLiteral("A"));
    add(QStringLiteral("M2"), QStringLiteral("75"), QStringLiteral("B"));
    const auto m1 = loadLot(db, QStringLiteral("M1"));

    // loaded stands for what the screen loaded before saving: nullopt for a lot thought new, or
    // the snapshot of a loaded lot.
    struct Case {
        const char* what;
        Lot typed;
        std::optional<data::RowSnapshot> loaded;
        Outcome::Kind expected;
        QString qualityAfter; // of the typed lot; empty: no row
    };
    // The cases run in order on one database: M1 is rewritten first, M2 keeps quality B through
    // two refused saves, M3 is added last.
    const Case cases[] = {
        {"a lot found by its look-up is rewritten", {QStringLiteral("M1"), QStringLiteral("80"), QStringLiteral("A2")},
         m1->snapshot, Outcome::Kind::Done, QStringLiteral("A2")},
        {"a lot thought new but already there is not overwritten",
         {QStringLiteral("M2"), QStringLiteral("99"), QStringLiteral("Z")}, std::nullopt,
         Outcome::Kind::ChangedByOther, QStringLiteral("B")},
        {"the snapshot of another lot does not count",
         {QStringLiteral("M2"), QStringLiteral("99"), QStringLiteral("Z")}, m1->snapshot,
         Outcome::Kind::ChangedByOther, QStringLiteral("B")},
        {"a new lot typed after another was loaded is added",
         {QStringLiteral("M3"), QStringLiteral("70"), QStringLiteral("C")}, m1->snapshot, Outcome::Kind::Done,
         QStringLiteral("C")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(saveLot(db, c.typed, c.loaded).kind, c.expected);
        // After each case the typed lot must exist: rewritten, kept or added.
        const auto after = stored(c.typed.lot);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->qual, c.qualityAfter);
    }
}

// A save and a delete working from a snapshot taken before another user's change are both refused
// as ChangedByOther, and the row keeps the other's value.
TEST_F(LotsTest, AnotherUsersChangeOrDeleteIsNotOverwritten)
{
    add(QStringLiteral("M7"), QStringLiteral("80"), QStringLiteral("A"));
    const auto loaded = loadLot(db, QStringLiteral("M7"));
    data::exec(db, QStringLiteral("UPDATE lotmst SET qual = 'OTHER' WHERE lot = 'M7'"));
    EXPECT_EQ(saveLot(db, {QStringLiteral("M7"), QStringLiteral("80"), QStringLiteral("MINE")}, loaded->snapshot).kind,
              Outcome::Kind::ChangedByOther);
    EXPECT_EQ(stored(QStringLiteral("M7"))->qual, QStringLiteral("OTHER"));
    EXPECT_EQ(deleteLot(db, loaded->snapshot).kind, Outcome::Kind::ChangedByOther);
    EXPECT_TRUE(stored(QStringLiteral("M7")));

    // Deleted by another user: the save does not bring it back.
    const auto again = loadLot(db, QStringLiteral("M7"));
    // Every lot row is deleted, as another user's delete would; the stale snapshot must not make
    // the save add M7 back.
    data::exec(db, QStringLiteral("DELETE FROM lotmst"));
    EXPECT_EQ(saveLot(db, {QStringLiteral("M7"), QStringLiteral("80"), QStringLiteral("MINE")}, again->snapshot).kind,
              Outcome::Kind::ChangedByOther);
    EXPECT_FALSE(stored(QStringLiteral("M7")));
}

// A lot of blanks only counts as empty and is refused with no message, so nothing is shown.
TEST_F(LotsTest, AnEmptyLotIsRefusedWithoutAMessage)
{
    const Outcome o = saveLot(db, {QStringLiteral("   "), QStringLiteral("80"), {}}, std::nullopt);
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_TRUE(o.message.isEmpty());
    EXPECT_TRUE(lotNumbers(db).isEmpty());
}

// The limits are 10 characters for the lot, 12 for the denier and 20 for the quality; field names
// the box the refusal points at.
TEST_F(LotsTest, WhatTheLotBoxesCannotHoldIsRefused)
{
    struct Case {
        const char* what;
        Lot lot;
        const char* message;
        const char* box;
    };
    // Eleven characters, one beyond the lot's limit.
    const QString eleven = QStringLiteral("M1234567890");
    const Case cases[] = {
        {"an eleventh character of the lot", {eleven, QStringLiteral("80"), {}},
         "Lot/Marge No takes at most 10 characters.", "Atextlot"},
        {"a thirteenth of the denier", {QStringLiteral("M1"), QStringLiteral("80/34 ROTO X1"), {}},
         "Denier takes at most 12 characters.", "Atextden"},
        {"a twenty-first of the quality", {QStringLiteral("M1"), {}, QStringLiteral("BRIGHT TRILOBAL AA'XY")},
         "Quality takes at most 20 characters.", "Atextqual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = saveLot(db, c.lot, std::nullopt);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromLatin1(c.message));
        EXPECT_EQ(o.field, QString::fromLatin1(c.box));
    }
    // None of the refused saves stored a lot.
    EXPECT_TRUE(lotNumbers(db).isEmpty());
}

// The lot is upper-cased on save, so "m101a" is stored as "M101A"; a second save typed in small
// letters with the loaded snapshot rewrites that one row.
TEST_F(LotsTest, ALotIsStoredInUpperCaseAsItsBoxTypesIt)
{
    add(QStringLiteral("m101a"), QStringLiteral("80/34"), QStringLiteral("sd rw"));
    EXPECT_EQ(lotNumbers(db), QStringList{QStringLiteral("M101A")});
    // The denier and quality keep their case, as their boxes do.
    EXPECT_EQ(stored(QStringLiteral("M101A"))->qual, QStringLiteral("sd rw"));
    const auto loaded = loadLot(db, QStringLiteral("M101A"));
    EXPECT_TRUE(saveLot(db, {QStringLiteral("m101a"), QStringLiteral("80/34"), QStringLiteral("FD")}, loaded->snapshot)
                    .ok());
    EXPECT_EQ(lotNumbers(db), QStringList{QStringLiteral("M101A")});
    EXPECT_EQ(stored(QStringLiteral("M101A"))->qual, QStringLiteral("FD"));
}

// A lot found by its name typed in another case of its letters, beyond
// ASCII too, is the lot loaded: its save rewrites it and nobody is said to
// have changed it.
TEST_F(LotsTest, ALotTypedInAnotherCaseOfItsLettersIsSavedAsLoaded)
{
    struct Case {
        const char* what;
        const char* stored;
        const char* typed;
    };
    // Each typed text differs from the stored one only by case; the third case stores a capital
    // sharp s and types a small one.
    const Case cases[] = {
        {"a small sharp s for the capitals SS", "STRASSE-1", "STRAßE-1"},
        {"a capital sharp s for the capitals SS", "STRASSE-2", "STRAẞE-2"},
        {"a small sharp s for a stored capital sharp s", "STRAẞE-3", "straße-3"},
        {"a small letter with a macron", "ĀRAM-1", "āram-1"},
    };
    QStringList lots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString stored = QString::fromUtf8(c.stored);
        const QString typed = QString::fromUtf8(c.typed);
        add(stored, QStringLiteral("80"), QStringLiteral("A"));
        lots << stored;
        // The lot is loaded by the typed text, not the stored one, so the look-up itself has to
        // fold case.
        const auto loaded = loadLot(db, typed);
        ASSERT_TRUE(loaded) << "found by the table's fold";
        const Outcome o = saveLot(db, {typed, QStringLiteral("80"), QStringLiteral("B")}, loaded->snapshot);
        EXPECT_EQ(o.kind, Outcome::Kind::Done) << o.message.toStdString();
        EXPECT_EQ(findLot(db, stored)->qual, QStringLiteral("B"));
    }
    // Both lists are sorted before comparing, so the check is that exactly the stored lots exist
    // and no typed variant was added beside them.
    lots.sort();
    QStringList listed = lotNumbers(db);
    listed.sort();
    EXPECT_EQ(listed, lots) << "no second lot of one name";
}

TEST_F(LotsTest, ALotThatABoxCarriesStays)
{
    // A box carries the lot whether it is still in stock or was dispatched; either way the delete
    // is refused with the Critical look and the lot stays.
    for (const bool dispatched : {false, true}) {
        SCOPED_TRACE(dispatched ? "dispatched box" : "box in stock");
        const QString lot = dispatched ? QStringLiteral("D1") : QStringLiteral("S1");
        add(lot, QStringLiteral("80"), {});
        test::addBox(db, lot + QStringLiteral("-BOX"), lot, QStringLiteral("A"), dispatched);
        const Outcome o = deleteLot(db, loadLot(db, lot)->snapshot);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QStringLiteral(" Lot/Marge Exsist in the Packing "));
        EXPECT_EQ(o.look, Outcome::Look::Critical);
        EXPECT_TRUE(stored(lot));
    }
}

// lotNumbers lists the lots sorted, A9 before M1 and M2 though added last; the deniers and
// qualities are listed once each, sorted, with the empty ones left out.
TEST_F(LotsTest, ListsOfLotsDeniersAndQualities)
{
    add(QStringLiteral("M2"), QStringLiteral("80/34"), QStringLiteral("SD"));
    add(QStringLiteral("M1"), QStringLiteral("80/34"), {});
    add(QStringLiteral("A9"), {}, QStringLiteral("BR"));
    EXPECT_EQ(lotNumbers(db), (QStringList{QStringLiteral("A9"), QStringLiteral("M1"), QStringLiteral("M2")}));
    EXPECT_EQ(lotDeniers(db), QStringList{QStringLiteral("80/34")});
    EXPECT_EQ(lotQualities(db), (QStringList{QStringLiteral("BR"), QStringLiteral("SD")}));
    // Looked up in small letters, the lot stored as M1 is found.
    EXPECT_TRUE(stored(QStringLiteral("m1"))) << "lots are found without regard to case";
}

} // namespace
