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

// A sub-group of an older database, `subGroup` as stored (a twin
// "CUSTOMERS" plus a line end, beside CUSTOMERS, too), under its twin group
// "SUNDRY DEBTORS" plus a tab (code 9, beside SUNDRY DEBTORS, code 2), with
// an account filed under it: the clerk picks it from the list and saves.
SaveCase twinGroupSubGroupCase(const char* name, const QString& subGroup)
{
    return {name,
            "SubGroup",
            "Frm102SubGroupMaster",
            [subGroup](EntryScreen& t) {
                const qint32 code = addAccount(t, QStringLiteral("TWIN GROUP PARTY"), 1500);
                data::exec(t.company(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) "
                                                       "VALUES ('SUNDRY DEBTORS\t', 9, 'BL')"));
                data::exec(t.company(), QStringLiteral("INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES (?, 20, 9)"),
                           {subGroup});
                data::exec(t.company(), QStringLiteral("UPDATE TMLedgr SET gcode = 9, subcd = 20 WHERE ledcd = ?"),
                           {code});
            },
            [subGroup](EntryScreen&, QWidget* w) {
                clickListed(qobject_cast<accounts::Frm102SubGroupMaster*>(w)->List1, subGroup);
            },
            pressSave<accounts::Frm102SubGroupMaster>,
            {QStringLiteral("Want To Save The Entry"), QStringLiteral("Edit Seved")},
            [subGroup](QWidget* w) {
                auto* s = qobject_cast<accounts::Frm102SubGroupMaster*>(w);
                return std::vector<std::pair<QLineEdit*, QString>>{
                    {s->TxtEdit, subGroup}, {s->AtxtGname->textBox(), QStringLiteral("SUNDRY DEBTORS\t")}};
            }};
}

// An item bill of an older database's party "DEEPAK TEXTILES" plus `end`
// (a blank or a tab; an account of its own, beside DEEPAK TEXTILES), stored
// under that name as the older build kept it; `throughParty`: the clerk
// passes through the party box with Enter before the save.
SaveCase twinPartyBillCase(const char* name, bool throughParty, const char* end = " ")
{
    const QString twin = QStringLiteral("DEEPAK TEXTILES") + QString::fromLatin1(end);
    SaveCase c = billCase(name, "Purchaseentry", "Frm201PurchaseITEM", purchase::Book::Item,
                          [twin](EntryScreen& t, purchase::BillEntry& e) {
                              e.partyName = twin.trimmed();
                              e.partyCode = addAccount(t, e.partyName, 0);
                              e.lines = {{QStringLiteral("SPINDLE OIL"), QStringLiteral("Ltr"), QStringLiteral("10"),
                                          QStringLiteral("80"), QStringLiteral("800"),
                                          QString::number(addSpindleOil(t))},
                                         {}};
                          });
    const auto make = c.make;
    c.make = [make, twin](EntryScreen& t) {
        make(t);
        // The older build's rows: the account and the bill under the name
        // with its blank, then the account DEEPAK TEXTILES beside it.
        for (const auto& [db, statement] :
             {std::pair{t.company(), "UPDATE TMLedgr SET Lednm = ? WHERE Lednm = ?"},
              std::pair{t.app(), "UPDATE tmledgr SET Lednm = ? WHERE Lednm = ?"},
              std::pair{t.company(), "UPDATE Tpurm SET lednm = ? WHERE lednm = ?"}}) {
            data::exec(db, QString::fromLatin1(statement), {twin, twin.trimmed()});
        }
        addAccount(t, twin.trimmed(), 0);
    };
    if (throughParty) {
        const auto load = c.load;
        c.load = [load](EntryScreen& t, QWidget* w) {
            load(t, w);
            auto* s = purchaseOf(w);
            s->AtxtPname->textBox()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(s->AtxtPname->textBox(), Qt::Key_Return);
            settleEvents();
        };
    }
    const auto shown = c.shown;
    c.shown = [shown, twin](QWidget* w) {
        auto boxes = shown(w);
        boxes.emplace_back(purchaseOf(w)->AtxtPname->textBox(), twin);
        return boxes;
    };
    return c;
}

// What of the challan of challanCase an older database holds under a twin.
enum class TwinOf { Commodity, Party, Lot };

// An older database's twins, each stored as the name it prints as with
// `end` (a tab, a line end, a blank) after it, beside that name: the
// commodity POLYESTER TEXTURISED YARN (code 54023300, a basic duty of 12
// per cent) and its twin (code 5402, none), the account ASHA TEXTILES and
// its twin, and lot M101 of the challan's box. The challan of challanCase
// is then of the twin `of`, as the older build kept it: invoiced under the
// commodity's twin, of the account's twin (party and delivery), or on a
// line of the lot as its box stores it.
void addOlderTwins(EntryScreen& t, const QString& end, TwinOf of)
{
    QSqlDatabase db = t.company();
    const QString yarn = QStringLiteral("POLYESTER TEXTURISED YARN");
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                  "SalTax) VALUES (2, ?, 5402, 0, 0, 0, 0, 0), (3, ?, 54023300, 12, 0, 0, 0, 0)"),
               {yarn + end, yarn});
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, GstTNo) VALUES (111, 'ASHA TEXTILES', "
                                  "'24AAACS1234A1Z5'), (112, ?, '24AAACS1234A1Z5')"),
               {QStringLiteral("ASHA TEXTILES") + end});
    const QString lot = QStringLiteral("M101") + end;
    data::exec(db, QStringLiteral("UPDATE TPacL SET lot = ?"), {lot});
    switch (of) {
    case TwinOf::Commodity:
        data::exec(db, QStringLiteral("UPDATE TInvM SET commcode = 5402, job = 'POL'"));
        break;
    case TwinOf::Party:
        data::exec(db, QStringLiteral("UPDATE TChalM SET ledcd = 112, delcd = 112"));
        data::exec(db, QStringLiteral("UPDATE TInvM SET ledcd = 112"));
        break;
    case TwinOf::Lot:
        data::exec(db, QStringLiteral("UPDATE TChalM SET lot = ?"), {lot});
        break;
    }
}

// The challan of challanCase with what `of` names under its older twin
// (addOlderTwins), loaded and saved without a change: it keeps the code or
// lot it holds, which no typed name finds.
SaveCase olderTwinChallanCase(const char* name, TwinOf of, const char* end)
{
    SaveCase c = challanCase(name, 12345.123456, "");
    c.make = [make = c.make, of, end](EntryScreen& t) {
        make(t);
        addOlderTwins(t, QString::fromLatin1(end), of);
    };
    if (of == TwinOf::Party) {
        c.shown = [end](QWidget* w) {
            return std::vector<std::pair<QLineEdit*, QString>>{
                {challanOf(w)->atxtParty->textBox(), QStringLiteral("ASHA TEXTILES") + QString::fromLatin1(end)}};
        };
    }
    return c;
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
    twinGroupSubGroupCase("SubGroupUnderAnOlderTwinGroup", QStringLiteral("DEBTORS NORTH")),
    twinGroupSubGroupCase("OlderTwinSubGroupUnderAnOlderTwinGroup", QStringLiteral("CUSTOMERS\n")),
    twinPartyBillCase("PurchaseBillOfAnOlderTwinParty", false),
    twinPartyBillCase("PurchaseBillOfAnOlderTwinPartyPassedThroughItsBox", true),
    twinPartyBillCase("PurchaseBillOfAnOlderTwinPartyByATab", true, "\t"),
    olderTwinChallanCase("ChallanUnderACommodityTwinByATab", TwinOf::Commodity, "\t"),
    olderTwinChallanCase("ChallanUnderACommodityTwinByALineEnd", TwinOf::Commodity, "\n"),
    olderTwinChallanCase("ChallanUnderACommodityTwinByABlank", TwinOf::Commodity, " "),
    olderTwinChallanCase("ChallanOfAPartyTwinByABlank", TwinOf::Party, " "),
    olderTwinChallanCase("ChallanOfAPartyTwinByATab", TwinOf::Party, "\t"),
    olderTwinChallanCase("ChallanLineOfALotStoredWithABlank", TwinOf::Lot, " "),
    olderTwinChallanCase("ChallanLineOfALotStoredWithALineEnd", TwinOf::Lot, "\r\n"),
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
