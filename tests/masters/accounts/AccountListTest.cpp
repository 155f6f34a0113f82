// The account list in its three layouts against golden files, the widened
// Opening column, the arrangement by sub-group and the empty selection.

#include "AccountsData.h"
#include "common/ReportFile.h"
#include "common/TextLayout.h"
#include "masters/accounts/AccountList.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/SubGroups.h"
#include "support/Golden.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::accounts;

namespace {

// Each test gets its own TestSession, and its company database starts with only the fixed rows
// that the session makes. `company` is the heading name that every report below is given.
class AccountList : public ::testing::Test {
protected:
    test::TestSession session;
    // Members are built in the order they are declared, so `session` exists before `company()` is
    // called on it here; moving `db` above `session` would call it on an unbuilt object.
    QSqlDatabase db = session.company();
    const QString company = QStringLiteral("ABC TEXTILES");

    // One account to write. `group` and `subGroup` are the raw codes stored in gcode and subcd,
    // and 0 is used as "no sub-group". A negative `balop` prints as Cr and any other value as Dr,
    // as BalanceTexts shows.
    struct Account {
        const char* name;
        qint32 group;
        qint32 subGroup;
        double balop;
        // With `{}` the profile holds only the two fixed ends, "AUTH PERSON" and "OTHER".
        QStringList address; // lines 1 to 5: two address lines, city, phone, mobile
        const char* gst = "";
    };

    // Ledger codes run 1, 2, 3, … in list order, so a report's order shows the sorting, not the
    // order of insertion.
    void insert(const QList<Account>& accounts)
    {
        qint32 code = 1;
        for (const Account& a : accounts) {
            // The row is written with plain SQL rather than through the ledger master, so no name,
            // length or group check applies; names and codes are stored exactly as given.
            data::exec(db,
                       "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop, ProFile, gstno) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {code++, a.name, a.group, a.subGroup, a.balop,
                        joinProfile(QStringList{"AUTH PERSON"} + a.address + QStringList{"OTHER"}), a.gst});
        }
    }
};

// The four fixed groups plus D'SOUZA EXPENSES and GROUP 06 to GROUP 52 (47 more) make 52 groups,
// one past a page of fifty-one, so the golden file also fixes the page break and the apostrophe
// printed as typed.
TEST_F(AccountList, GroupListPutsFiftyOneGroupsOnAPage)
{
    ASSERT_TRUE(addGroup(db, {"D'SOUZA EXPENSES", 1}).ok());
    for (int i = 6; i <= 52; ++i) {
        // `arg(i, 2, 10, '0')` pads to two digits ("GROUP 06" … "GROUP 52"), so the names sort in
        // the same order as their numbers.
        ASSERT_TRUE(addGroup(db, {QString("GROUP %1").arg(i, 2, 10, QChar('0')), 0}).ok());
    }
    test::expectMatchesGolden(groupListReport(groupListRows(db), company), "masters/accounts/golden/group-list.txt");
}

TEST_F(AccountList, SubGroupListNamesEachSubGroupsGroup)
{
    ASSERT_TRUE(addSubGroup(db, {"AGENT'S", "SUNDRY CREDITORS"}).ok());
    test::expectMatchesGolden(subGroupListReport(subGroupListRows(db), company),
                              "masters/accounts/golden/subgroup-list.txt");
}

// Accounts of groups 3 and 2 are given out of order and with several sub-groups, openings of each
// sign and zero, and blank address lines. The golden file fixes the grouping, the subtotals and
// the page end that falls among them.
TEST_F(AccountList, LedgerListByGroupWithSubtotalsAcrossAPageEnd)
{
    insert({
        {"KANTI BROKER", 3, 5, 0, {"1, ZAMPA BAZAR", "", "SURAT", "", "9825000009"}},
        {"RELIANCE POY", 3, 2, -45000, {"HAZIRA", "", "SURAT", "0261-2777010", ""}},
        {"VAPI POLY", 3, 2, -300.75, {"GIDC", "", "VAPI", "0260-2400011", "9825000011"}},
        {"ASHA SYNTHETICS", 2, 1, 12000, {"5, MILL ROAD", "UDHNA", "SURAT", "0261-2777001", "9825000001"}},
        {"BHARAT TEXTILES", 2, 1, -2500.5, {"PLOT 7, GIDC", "", "VAPI", "", "9825000002"}},
        {"CHETAN FABRICS", 2, 1, 0, {"12, RING ROAD", "NEAR MARKET", "SURAT", "0261-2777003", ""}},
        {"D'SOUZA TRADERS", 2, 1, 750.25, {"3, STATION ROAD", "", "NAVSARI", "02637-250004", "9825000004"}},
        {"EKTA YARNS", 2, 1, -1250.5, {"A-1, SHIV NAGAR", "PANDESARA", "SURAT", "0261-2777005", "9825000005"}},
        {"FALGUNI SAREES", 2, 1, 800, {"44, SALABATPURA", "", "SURAT", "", ""}},
        // Without a sub-group: listed all the same.
        {"GOPAL SILK MILLS", 2, 0, 3000, {"9, KATARGAM", "", "SURAT", "0261-2777007", "9825000007"}},
        {"HARI OM KNITS", 2, 1, 100, {"11, LAL DARWAJA", "", "SURAT", "0261-2777008", "9825000008"}},
    });
    AccountListSelection s;
    s.kind = AccountListSelection::Kind::Ledgers;
    s.byGroup = true;
    // Each flag chosen here adds its column to the report.
    s.name = s.opening = s.address = s.phone = s.mobile = true;
    test::expectMatchesGolden(ledgerListReport(ledgerListRows(db, s), s, company),
                              "masters/accounts/golden/ledger-by-group.txt");
}

// -12,345,678.90 is past a crore (10,000,000.00), so its text "12345678.90Cr" is wider than a
// lakh's. The golden file fixes the wider Opening column next to the GSTIN column.
TEST_F(AccountList, ABalanceOfACroreWidensTheOpeningColumn)
{
    insert({
        {"VAPI POLY", 3, 2, -300.75, {}, "24AAACV3333A1Z3"},
        {"RELIANCE POY", 3, 2, -12345678.9, {}},
        {"ASHA SYNTHETICS", 2, 1, 12000, {}, "24AAACA1111A1Z1"},
    });
    AccountListSelection s;
    s.kind = AccountListSelection::Kind::Ledgers;
    s.name = s.gst = s.opening = true;
    test::expectMatchesGolden(ledgerListReport(ledgerListRows(db, s), s, company),
                              "masters/accounts/golden/ledger-crore.txt");
}

TEST_F(AccountList, ArrangedBySubGroupAccountsWithoutOneComeFirstWithoutAHeading)
{
    // ALPHA has sub-group 0, so its row carries an empty sub-group name, sorts first as "/ALPHA"
    // and is printed under no heading. That leaves two headings for the three accounts.
    insert({{"ZETA", 2, 1, 0, {}}, {"ALPHA", 2, 0, 0, {}}, {"BETA", 3, 2, 0, {}}});
    AccountListSelection s;
    s.kind = AccountListSelection::Kind::Ledgers;
    s.bySubGroup = true;
    s.name = true;
    QStringList order;
    for (const LedgerListRow& r : ledgerListRows(db, s)) {
        order << r.subGroup + "/" + r.name;
    }
    EXPECT_EQ(order, (QStringList{"/ALPHA", "CUSTOMERS/ZETA", "SUPPLIERS/BETA"}));
    const QString text = QString::fromLatin1(ledgerListReport(ledgerListRows(db, s), s, company));
    EXPECT_EQ(text.count("Sub Group Name : "), 2);
    EXPECT_TRUE(text.contains("Sub Group Name : CUSTOMERS")) << text.toStdString();

    // The sub-group is matched in any case: "suppliers" finds only BETA.
    s.subGroup = "suppliers";
    EXPECT_EQ(ledgerListRows(db, s).size(), 1);
    s.subGroup.clear();
    // A group that no account belongs to yields no rows. The file writer then returns an
    // Information outcome and leaves `path` empty.
    s.group = "NO SUCH";
    QString path;
    const Outcome o = writeAccountList(db, s, company, &path);
    EXPECT_EQ(o.message, "Record Not Found !....");
    EXPECT_EQ(o.look, Outcome::Look::Information);
    EXPECT_TRUE(path.isEmpty());
}

// Every figure of the account lists is printed whole: serials past their
// columns (a thousand groups, ten thousand accounts) and the largest
// opening the ledger master accepts, with the total summed in paise as the
// openings print.
TEST_F(AccountList, EveryFigureIsPrintedWhole)
{
    // A thousand groups make a four-digit serial. Both "999" and "1000" are followed by the same
    // two blanks and a name padded to 30, so the longer serial pushes its row right instead of
    // being cut.
    QList<NamePair> groups;
    for (int i = 1; i <= 1000; ++i) {
        groups.append({QStringLiteral("GROUP %1").arg(i), {}});
    }
    const QString groupList = QString::fromLatin1(groupListReport(groups, company));
    EXPECT_TRUE(groupList.contains(QStringLiteral("\r\n999  ") + PadRight(QStringLiteral("GROUP 999"), 30)));
    EXPECT_TRUE(groupList.contains(QStringLiteral("\r\n1000  ") + PadRight(QStringLiteral("GROUP 1000"), 30)));

    QList<LedgerListRow> rows;
    for (int i = 1; i <= 10000; ++i) {
        LedgerListRow r;
        r.name = QStringLiteral("PARTY %1").arg(i);
        // Summed in paise, 9,999 × 10 paise is exactly 99,990 paise (999.90). Added to
        // 99,999,999,999,900 paise this gives the total checked below with no rounding left over.
        r.balop = i == 10000 ? 999999999999.0 : 0.10;
        rows.append(r);
    }
    AccountListSelection s;
    s.kind = AccountListSelection::Kind::Ledgers;
    s.name = s.opening = true;
    const QString list = QString::fromLatin1(ledgerListReport(rows, s, company));
    // The five-digit serial of account 10000 is likewise printed whole, one blank before its name.
    EXPECT_TRUE(list.contains(QStringLiteral("\r\n9999 ") + PadRight(QStringLiteral("PARTY 9999"), 40)));
    // The Opening column as wide as its widest figure, the total's 16.
    EXPECT_TRUE(list.contains(QStringLiteral("\r\n10000 ") + PadRight(QStringLiteral("PARTY 10000"), 40) + QStringLiteral(" ") +
                              WholePadLeft(QStringLiteral("999999999999.00"), 16) + QStringLiteral("Dr")));
    // 9,999 openings of 0.10 and the largest: 1,000,000,000,998.90 exactly.
    EXPECT_TRUE(list.contains(QStringLiteral(" 1000000000998.90Dr\r\n"))) << list.right(2000).toStdString();
}

TEST_F(AccountList, BalanceTexts)
{
    // The sign alone picks Cr or Dr: -0.004 rounds to 0.00 but stays Cr, while 0 is Dr. Ten
    // million prints in full with two decimals and no separators.
    const std::pair<double, const char*> cases[] = {
        {-1250.5, "1250.50Cr"}, {800, "800.00Dr"}, {0, "0.00Dr"}, {-0.004, "0.00Cr"}, {10000000, "10000000.00Dr"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(balanceText(value), text);
    }
}

TEST_F(AccountList, TheReportFileIsWrittenInTheWorkFolder)
{
    AccountListSelection s;
    s.kind = AccountListSelection::Kind::SubGroups;
    QString path;
    // A sub-group list needs no rows selected. The file's bytes must equal the report built
    // directly, and it must lie in the work area folder.
    ASSERT_TRUE(writeAccountList(db, s, company, &path).ok());
    EXPECT_EQ(readReportBytes(path), subGroupListReport(subGroupListRows(db), company));
    EXPECT_TRUE(path.startsWith(workAreaFolder())) << path.toStdString();
}

} // namespace
