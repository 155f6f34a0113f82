// Box numbers: the text form, what a typed number may be, and the numbers
// a slip proposes from the series counter and from the stored boxes.

#include "packing/BoxNumbers.h"
#include "PackingData.h"

using namespace mb;
using namespace mb::packing;

// SrFormat upper-cases the series and pads the number with zeros to eight digits, so "b" and
// 99999999 give "B99999999".
TEST(BoxNumbers, SrFormatWritesTheSeriesAndEightDigits)
{
    EXPECT_EQ(SrFormat(QStringLiteral("A"), 15), QStringLiteral("A00000015"));
    EXPECT_EQ(SrFormat(QStringLiteral("A"), 0), QStringLiteral("A00000000"));
    EXPECT_EQ(SrFormat(QStringLiteral("b"), 99999999), QStringLiteral("B99999999"));
    // A ninth digit is refused, never cut away (B and 123456789 must not
    // become B23456789).
    EXPECT_THROW(SrFormat(QStringLiteral("B"), 123456789), Error);
    // A negative number and an empty series throw Error, as a ninth digit does, so no text is
    // formed for them.
    EXPECT_THROW(SrFormat(QStringLiteral("A"), -1), Error);
    EXPECT_THROW(SrFormat(QString(), 1), Error);
}

TEST(BoxNumbers, ATypedNumberIsDigitsUpToEightOfThem)
{
    struct Case {
        const char* typed;
        std::optional<qint32> number;
    };
    // Outer blanks and leading zeros are dropped before the eight digits are counted:
    // "000099999999" gives 99999999, while "100000000" has nine digits and is refused. A point, a
    // sign, a letter, an empty text and a number too large for qint32 give no number.
    const Case cases[] = {
        {"15", 15},          {"0015", 15},  {" 7 ", 7},         {"0", 0},
        {"99999999", 99999999}, {"000099999999", 99999999}, {"100000000", std::nullopt},
        {"123456789", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}, {"-3", std::nullopt},
        {"12A", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseBoxNumber(QString::fromLatin1(c.typed)), c.number);
    }
    // numberOfBox reads the eight digits after the series back. boxNumberOf joins a series and a
    // typed number, upper-casing the series, and gives nothing where parseBoxNumber refuses the
    // digits.
    EXPECT_EQ(numberOfBox(QStringLiteral("A00000015")), 15);
    EXPECT_EQ(boxNumberOf(QStringLiteral("a"), QStringLiteral("7")), QStringLiteral("A00000007"));
    EXPECT_FALSE(boxNumberOf(QStringLiteral("A"), QStringLiteral("123456789")));
}

TEST(BoxNumbers, TheNextNumberAfterTheLastIsRefused)
{
    EXPECT_EQ(nextBoxProposal(15).number, 16);
    // From HighestBoxNumber the next number would need a ninth digit, so the proposal carries a
    // refusal instead of wrapping to zero.
    const Proposal past = nextBoxProposal(HighestBoxNumber);
    EXPECT_FALSE(past.outcome.ok());
    EXPECT_EQ(past.outcome.message, QStringLiteral("Box No. cannot be more than 99999999"));
}

using BoxProposals = test::PackingTest;

TEST_F(BoxProposals, TheCounterProposesTheNumberAfterIt)
{
    // With no counter row for the series the proposal is 1. A genmst row of type P with Detail C
    // and srno 41 proposes 42, and the series is found in either case.
    EXPECT_EQ(counterProposal(db, QStringLiteral("C")).number, 1);
    data::exec(db, QStringLiteral("INSERT INTO genmst (srno, type, Detail) VALUES (41, 'P', 'C')"));
    EXPECT_EQ(counterProposal(db, QStringLiteral("C")).number, 42);
    EXPECT_EQ(counterProposal(db, QStringLiteral("c")).number, 42);

    data::exec(db, QStringLiteral("INSERT INTO genmst (srno, type, Detail) VALUES (99999999, 'P', 'D')"));
    EXPECT_EQ(counterProposal(db, QStringLiteral("D")).outcome.message,
              QStringLiteral("Box No. cannot be more than 99999999"));
    // A blank series is refused before any counter is read.
    EXPECT_EQ(counterProposal(db, QStringLiteral(" ")).outcome.message, QStringLiteral("Enter the Series"));
}

TEST_F(BoxProposals, TheSeriesProposesTheNumberAfterItsHighestBox)
{
    EXPECT_EQ(highestBoxProposal(db, QStringLiteral("A")).number, 1);
    store(QStringLiteral("99"));
    store(QStringLiteral("7"));
    SlipHeader b = test::slipHeader();
    b.series = QStringLiteral("B");
    store(QStringLiteral("5000"), b);
    // highestBoxProposal reads the stored boxes of the series, not the counter. Boxes 99 and 7 in
    // A give 100, and B's 5000 is not counted for A.
    EXPECT_EQ(highestBoxProposal(db, QStringLiteral("A")).number, 100);
    EXPECT_EQ(highestBoxProposal(db, QStringLiteral("a")).number, 100);
    EXPECT_EQ(highestBoxProposal(db, QStringLiteral("B")).number, 5001);

    // After A99999999 there is no number left in the series: it does not
    // wrap to A00000000.
    store(QStringLiteral("99999999"));
    const Proposal full = highestBoxProposal(db, QStringLiteral("A"));
    EXPECT_FALSE(full.outcome.ok());
    EXPECT_EQ(full.outcome.message, QStringLiteral("Box No. cannot be more than 99999999"));
}
