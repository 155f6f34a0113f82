// Every entry screen loads a record holding the largest values its service
// takes and saves it without a change: no table of either database may
// differ afterwards. A box whose typing limit is shorter than a stored value
// shows it whole, so the save stores it again as it was.

#include "EntryScreens.h"

namespace mb::test {
namespace {

class UnchangedSave : public EntryScreen, public ::testing::WithParamInterface<SaveCase> {};

// An account of an older database under its twin group "SUNDRY DEBTORS"
// plus a tab (code 9, beside SUNDRY DEBTORS, code 2), and under sub-group
// `subGroup` of it (0: none), which the clerk loads and passes through to
// its opening balance, as the group and sub-group are tested there.
SaveCase twinGroupLedgerCase(const char* name, qint32 subGroup)
{
    const QString party = QStringLiteral("TWIN GROUP PARTY");
    return {name,
            "accountmaster",
            "frm103LedMaster",
            [party, subGroup](EntryScreen& t) {
                const qint32 code = addAccount(t, party, 1500);
                data::exec(t.company(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) "
                                                       "VALUES ('SUNDRY DEBTORS\t', 9, 'BL')"));
                data::exec(t.company(), QStringLiteral("INSERT INTO TMsubgp (subgp, subcd, gcode) "
                                                       "VALUES ('DEBTORS NORTH', 20, 9)"));
                // As the older build kept it, in the company and the pool.
                data::exec(t.company(), QStringLiteral("UPDATE TMLedgr SET gcode = 9, subcd = ?, Ltype = '' "
                                                       "WHERE ledcd = ?"),
                           {subGroup, code});
                data::exec(t.app(), QStringLiteral("UPDATE tmledgr SET gcode = 9, subcd = ?, Ltype = '' "
                                                   "WHERE Lednm = ?"),
                           {subGroup, party});
            },
            [party](EntryScreen&, QWidget* w) {
                auto* s = qobject_cast<accounts::frm103LedMaster*>(w);
                clickListed(s->List1, party);
                s->txtbalop->setFocus(Qt::TabFocusReason);
                QTest::qWait(20);
            },
            pressSave<accounts::frm103LedMaster>,
            {QStringLiteral("Edit Seved")},
            [](QWidget* w) {
                return std::vector<std::pair<QLineEdit*, QString>>{
                    {qobject_cast<accounts::frm103LedMaster*>(w)->AtGroup->textBox(),
                     QStringLiteral("SUNDRY DEBTORS\t")}};
            }};
}

const SaveCase Cases[] = {
    tubeCase(),
    boxBillCase(),
    companyCase(),
    itemBillCase(),
    groupCase(),
    subGroupCase(),
    lotCase(),
    gradeCase(),
    commodityCase(),
    departmentCase(),
    journalCase(),
    ledgerCase("LedgerLargestCreditOpening", -999999999999.99, QStringLiteral("999999999999.99")),
    ledgerCase("LedgerYearEndingOpening", 460815971.77, QStringLiteral("460815971.77")),
    twinGroupLedgerCase("LedgerUnderAnOlderTwinGroup", 0),
    twinGroupLedgerCase("LedgerUnderASubGroupOfAnOlderTwinGroup", 20),
    itemCase("ItemFiguresPastTheirBoxes", item("12345.678", "1234567.25", "123456.5", "250000")),
    itemCase("ItemLargestFigures", item("99999999999.999", "999999999999", "999999999999", "999999999999")),
    paymentCase(),
    itemBillRateCase(),
    boxBillRateCase(),
    challanCase("ChallanRateOfSixPlaces", 12345.123456, ""),
    challanCase("ChallanLargestRate", 99999.99, ""),
    challanCase("ChallanWithoutContainerARE1OrTransporter", 12345.123456,
                "UPDATE TChalM SET A1 = NULL, A2 = NULL, TrasNm = NULL"),
};

TEST_P(UnchangedSave, LoadedAndSavedWithoutAChangeLeavesEveryTableAsItWas)
{
    const SaveCase& c = GetParam();
    c.make(*this);
    if (HasFatalFailure()) {
        return;
    }
    // The screen opened and the record loaded as stored ask nothing: a
    // check on the way (the group check at the opening balance) that
    // refused the record would say so here.
    dialogs.asked.clear();
    menu->entry(QString::fromLatin1(c.entry))->trigger();
    settle();
    QWidget* screen = menu->openedScreen(QString::fromLatin1(c.screen));
    ASSERT_NE(screen, nullptr);
    const DatabaseDump companyBefore = databaseDump(company(), c.moved);
    const DatabaseDump appBefore = databaseDump(app());

    c.load(*this, screen);
    for (const auto& [box, text] : c.shown(screen)) {
        EXPECT_EQ(box->text(), text) << "a box shows the stored value whole";
    }
    EXPECT_EQ(dialogs.messages(), QStringList()) << "asked while the record was loaded";
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    c.save(screen);
    EXPECT_EQ(dialogs.messages(), c.messages);

    EXPECT_EQ(dumpDifferences(companyBefore, databaseDump(company(), c.moved)), "");
    EXPECT_EQ(dumpDifferences(appBefore, databaseDump(app())), "");
}

INSTANTIATE_TEST_SUITE_P(EveryEntryScreen, UnchangedSave, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

} // namespace
} // namespace mb::test
