// The cheque layout file of a bank: read with its defaults for what it
// lacks, seeded from the data folder's template, written back; the texts
// printed for an amount; the move of a position.

#include "VoucherData.h"
#include "common/Globals.h"
#include "support/TestSession.h"
#include "vouchers/Cheques.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::vouchers;

namespace {

const QString Company = QStringLiteral("ABC TEXTILES");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ChequeLayoutFile, FieldsAreTakenWhileTheLineHasThem)
{
    const QString full = QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12|13|14|For,XYZ|Director|17|18\r\nP\r\n");
    const struct {
        const char* name;
        QString text;
        QPoint payee;
        QPoint remarks;
        QString signature2;
        bool portrait;
    } cases[] = {
        {"all 18 fields", full, {1, 2}, {17, 18}, QStringLiteral("Director"), true},
        {"16 fields: remarks at 100,100", QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12|13|14|For,XYZ|Director\r\nL\r\n"),
         {1, 2}, {100, 100}, QStringLiteral("Director"), false},
        {"17 fields: remarks down stays 250", QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12|13|14|For,XYZ|Director|17"),
         {1, 2}, {17, 250}, QStringLiteral("Director"), false},
        {"a short line keeps the later defaults", QStringLiteral("1|2|3\r\nP"), {1, 2}, {300, 250}, QString(), true},
        {"an empty file", QString(), {2350, 675}, {300, 250}, QString(), false},
        {"lower-case p is landscape", QStringLiteral("1|2\r\np\r\n"), {1, 2}, {300, 250}, QString(), false},
        {"a position that is no number keeps its default",
         QStringLiteral("x|99999|3|4|5|6|7|8|9|10|11|12|13|14|A|B|17.5|18.5"), {2350, 675}, {18, 18}, QStringLiteral("B"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChequeLayout l = parseChequeLayout(c.text, Company);
        EXPECT_EQ(l[ChequeItem::Payee], c.payee);
        EXPECT_EQ(l[ChequeItem::Remarks], c.remarks);
        EXPECT_EQ(l.signature2, c.signature2);
        EXPECT_EQ(l.portrait, c.portrait);
    }
    const ChequeLayout l = parseChequeLayout(full, Company);
    EXPECT_EQ(l[ChequeItem::Words], QPoint(3, 4));
    EXPECT_EQ(l[ChequeItem::Crossing], QPoint(13, 14));
    EXPECT_EQ(l.signature1, QStringLiteral("For,XYZ"));
    EXPECT_EQ(chequeLayoutText(l), full);
}

TEST(ChequeLayoutFile, TheDefaultsPlaceEveryElementAsAScreenWithoutAFile)
{
    const ChequeLayout d = defaultChequeLayout(Company);
    EXPECT_EQ(chequeLayoutText(d), QStringLiteral("2350|675|2050|1550|6750|475|5950|3850|8000|2500|9150|1725|300|250|"
                                                  "For,ABC TEXTILES||300|250\r\nL\r\n"));
    EXPECT_EQ(chequeLayoutText(parseChequeLayout(chequeLayoutText(d), Company)), chequeLayoutText(d));
}

TEST(ChequeLayoutFile, ABankUsedTheFirstTimeTakesTheTemplateOfTheDataFolder)
{
    QTemporaryDir dir;
    const QString data = dir.path();
    QDir(data).mkpath(QStringLiteral("001"));
    QDir(data).mkpath(QStringLiteral("002"));
    const QString company1 = QDir(data).filePath(QStringLiteral("001"));
    const QString company2 = QDir(data).filePath(QStringLiteral("002"));
    const QByteArray templ = "1000|600|2000|1500|6700|400|5900|3800|8000|2400|9100|1700|300|200|For,ABC|Partner\r\nP\r\n";
    writeFile(chequeTemplatePath(data, 11), templ);

    const ChequeLayout l = loadChequeLayout(company1, data, 11, Company);
    EXPECT_EQ(l[ChequeItem::Payee], QPoint(1000, 600));
    EXPECT_EQ(l[ChequeItem::Remarks], QPoint(100, 100));
    EXPECT_TRUE(l.portrait);
    EXPECT_EQ(readFile(chequeLayoutPath(company1, 11)), templ); // copied before anything is saved

    // The company's own file wins over the template; another company keeps its own.
    ChequeLayout moved = l;
    moved[ChequeItem::Payee] = {1030, 570};
    moved.portrait = false;
    ASSERT_TRUE(saveChequeLayout(company1, 11, moved).ok());
    EXPECT_EQ(loadChequeLayout(company1, data, 11, Company)[ChequeItem::Payee], QPoint(1030, 570));
    EXPECT_EQ(loadChequeLayout(company2, data, 11, Company)[ChequeItem::Payee], QPoint(1000, 600));
    EXPECT_TRUE(readFile(chequeLayoutPath(company1, 11)).endsWith("|100|100\r\nL\r\n"));

    // Neither file nor template: the defaults, and nothing is made.
    EXPECT_EQ(chequeLayoutText(loadChequeLayout(company1, data, 12, Company)), chequeLayoutText(defaultChequeLayout(Company)));
    EXPECT_FALSE(QFile::exists(chequeLayoutPath(company1, 12)));
}

// The layout file is in the Windows ANSI code page, as every report file:
// a signature line with a curly apostrophe comes back as saved.
TEST(ChequeLayoutFile, ASignatureLineKeepsItsCurlyApostrophe)
{
    QTemporaryDir dir;
    ChequeLayout l = defaultChequeLayout(Company);
    l.signature1 = QStringLiteral("For D\u2019SOUZA & Co.");
    ASSERT_TRUE(saveChequeLayout(dir.path(), 11, l).ok());
    EXPECT_TRUE(readFile(chequeLayoutPath(dir.path(), 11)).contains("For D\x92SOUZA & Co."));
    EXPECT_EQ(loadChequeLayout(dir.path(), dir.path(), 11, Company).signature1, l.signature1);
}

TEST(ChequeLayoutFile, ASignatureLineWithTheSeparatorIsRefused)
{
    QTemporaryDir dir;
    ChequeLayout l = defaultChequeLayout(Company);
    l.signature2 = QStringLiteral("Partner | Director");
    EXPECT_FALSE(saveChequeLayout(dir.path(), 11, l).ok());
    EXPECT_FALSE(QFile::exists(chequeLayoutPath(dir.path(), 11)));
}

TEST(ChequeLayoutFile, PositionsAreWholeSixteenBitNumbers)
{
    EXPECT_EQ(chequePosition(QStringLiteral("2350")), 2350);
    EXPECT_EQ(chequePosition(QStringLiteral(" -40 ")), -40);
    EXPECT_EQ(chequePosition(QStringLiteral("12.5")), 12); // halves to the even neighbour
    EXPECT_EQ(chequePosition(QStringLiteral("13.5")), 14);
    EXPECT_EQ(chequePosition(QStringLiteral("32767")), 32767);
    EXPECT_FALSE(chequePosition(QStringLiteral("32768")));
    EXPECT_FALSE(chequePosition(QStringLiteral("12a")));
    EXPECT_FALSE(chequePosition(QString()));
    // A position moved to 0 moves on; the range is kept.
    EXPECT_EQ(movedChequePosition(30, -30), 0);
    EXPECT_EQ(movedChequePosition(0, -30), -30);
    EXPECT_EQ(movedChequePosition(0, 30), 30);
    EXPECT_EQ(movedChequePosition(20, -30), -10);
    EXPECT_EQ(movedChequePosition(32760, 30), 32767);
}

TEST(ChequeTextsTest, WordsFiguresAndTheNotOverLine)
{
    const ChequeTexts five = chequeTexts(500);
    EXPECT_EQ(five.figures, QStringLiteral("500.00"));
    EXPECT_EQ(five.notOver, QStringLiteral("Not over Rs. 501/-"));
    EXPECT_EQ(five.words, QStringLiteral("Five Hundred  Only"));
    const ChequeTexts odd = chequeTexts(123.5);
    EXPECT_EQ(odd.figures, QStringLiteral("123.50"));
    EXPECT_EQ(odd.notOver, QStringLiteral("Not over Rs. 124.5/-"));
    EXPECT_EQ(odd.words, QStringLiteral("One Hundred Twenty-Three and Fifty Paisa Only"));
}

TEST(ChequeHandOver, TheBankComesFromTheStoredVoucher)
{
    test::TestSession session;
    const test::VoucherAccounts a = test::addVoucherLedgers(session.company());
    PaymentEntry e = test::voucherEntry(PayKind, QStringLiteral("HDFC BANK"), QStringLiteral("ASHA TEXTILES"),
                                        QStringLiteral("1500"), QStringLiteral("3"), QStringLiteral("004512"));
    ASSERT_TRUE(savePayment(session.company(), e, companyPeriod(), globals().RightsArray).ok());
    PaymentSearch s;
    QList<ListedPayment> rows;
    ASSERT_TRUE(searchPayments(session.company(), s, &rows).ok());
    const auto c = chequeFor(session.company(), rows.first());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->bankCode, a.hdfc);
    EXPECT_EQ(c->bankLine, QStringLiteral(" 12|HDFC BANK    004512"));
    EXPECT_EQ(c->payee, QStringLiteral("ASHA TEXTILES"));
    EXPECT_EQ(c->date, QStringLiteral("15/06/2026"));
    EXPECT_EQ(c->remark, QStringLiteral("Bill 17"));
    EXPECT_EQ(c->amount, 1500);
    EXPECT_EQ(companyFolderOf(session.company()), QDir(session.path()).filePath(QStringLiteral("001")));
}

} // namespace
