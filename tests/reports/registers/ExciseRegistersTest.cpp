#include "RegistersData.h"

#include "reports/registers/ExciseRegisters.h"
#include "reports/registers/PurchaseReports.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <tuple>

#include <sys/stat.h>

namespace mb::test {
namespace {

using reports::registers::ExciseCompany;
using reports::registers::ExciseRegister;
using reports::registers::ExciseSelection;
using reports::registers::ItemGroup;
using reports::registers::Workbook;

// The cells of a workbook's first sheet, read back from its XML with
// Python's zipfile: "B5" -> the text the cell shows (a number cell's value
// shown through its number format). `numberFormats`, when given, gets the
// number format of each number cell ("C9" -> "0.000"); a text cell is not
// in it.
QMap<QString, QString> readCells(const QString& path, QMap<QString, QString>* numberFormats = nullptr)
{
    static const char* const reader = R"PY(
import re, sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
styles = ET.fromstring(z.read('xl/styles.xml'))
codes = {0: 'General', 1: '0', 2: '0.00'}
for f in styles.iter('{%s}numFmt' % ns['m']):
    codes[int(f.get('numFmtId'))] = f.get('formatCode')
xfs = [int(x.get('numFmtId', '0')) for x in styles.find('m:cellXfs', ns).findall('m:xf', ns)]
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
for c in sheet.iter('{%s}c' % ns['m']):
    v = c.find('m:v', ns)
    kind = 'text'
    if c.get('t') == 's' and v is not None:
        text = shared[int(v.text)]
    elif c.get('t') == 'inlineStr':
        text = ''.join(t.text or '' for t in c.iter('{%s}t' % ns['m']))
    elif c.get('t') is None and v is not None:
        kind = codes[xfs[int(c.get('s', '0'))]]
        m = re.fullmatch(r'0(?:\.(0+))?', kind)
        text = '%.*f' % (len(m.group(1) or '') if m else 0, float(v.text)) if m else v.text
    else:
        text = v.text if v is not None else ''
    sys.stdout.write(c.get('r') + '\t' + kind + '\t' + text.replace('\n', ' ') + '\n')
)PY";
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(reader), path});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QMap<QString, QString> cells;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString address = line.section(QLatin1Char('\t'), 0, 0);
        const QString kind = line.section(QLatin1Char('\t'), 1, 1);
        cells.insert(address, line.section(QLatin1Char('\t'), 2));
        if (numberFormats && kind != QLatin1String("text")) {
            numberFormats->insert(address, kind);
        }
    }
    return cells;
}

class ExciseRegistersTest : public RegistersData {
protected:
    ExciseRegistersTest()
    {
        run("INSERT INTO TMItem (ITENO, ITENM, IteGp, ITEUN) VALUES (1, 'POY 80', 'YARN', 'KG'), "
            "(2, 'SPINDLE OIL', 'OIL', 'LTR')");
        run("INSERT INTO Tpurm (entno, bilno, bildt, ledcd) VALUES (1, 'P-1', '2026-04-03', 101), "
            "(2, '', '2026-04-05', 101), (3, 'P-9', '2026-04-08', 102)");
        run("INSERT INTO Tpurl (entno, lineno, iteno, itqty) VALUES (1, 1, 1, 100.5), (1, 2, 2, 20), "
            "(2, 1, 1, 50.25), (3, 1, 1, 10)");
        const QVariantList boxes[] = {
            {"P1", "2026-03-30", "80", 50.0, "2026-03-31"}, {"P2", "2026-03-31", "80", 40.5, QVariant()},
            {"P3", "2026-04-06", "80", 20.25, QVariant()},  {"P4", "2026-04-10", "80", 25.0, QVariant()},
            {"P5", "2026-04-06", "120", 99.0, QVariant()},
        };
        for (const QVariantList& b : boxes) {
            run("INSERT INTO TPacL (boxno, entdt, denno, ntwt, chadt) VALUES (?, ?, ?, ?, ?)", b);
        }
    }

    ExciseSelection selection(ExciseRegister reg) const
    {
        ExciseSelection s;
        s.reg = reg;
        s.from = QDate(2026, 4, 1);
        s.to = QDate(2026, 4, 30);
        return s;
    }

    // The register's workbook saved and read back.
    QMap<QString, QString> exported(const ExciseSelection& s, QMap<QString, QString>* numberFormats = nullptr)
    {
        const auto book = reports::registers::exciseWorkbook(db, s, header);
        EXPECT_TRUE(book.has_value());
        if (!book) {
            return {};
        }
        const QString path = QDir(dir.path()).filePath(book->fileName);
        reports::registers::saveWorkbook(*book, path);
        return readCells(path, numberFormats);
    }

    QTemporaryDir dir;
    const ExciseCompany header{QStringLiteral("ABC TEXTILES"), QStringLiteral("12, RING ROAD"),
                               QStringLiteral("UDHNA"),        QStringLiteral("SURAT"),
                               QStringLiteral("AAACA1234EM001"), QStringLiteral("SURAT-I"),
                               QStringLiteral("DIV-III"),      QStringLiteral("RANGE-IV")};
};

void expectCells(const QMap<QString, QString>& cells, const QList<std::pair<const char*, const char*>>& expected)
{
    for (const auto& [address, text] : expected) {
        EXPECT_EQ(cells.value(QString::fromLatin1(address)), QString::fromUtf8(text)) << address;
    }
}

TEST_F(ExciseRegistersTest, Rg23aPartOneListsThePurchaseLinesOfTheGroup)
{
    const auto cells = exported(selection(ExciseRegister::Rg23aPartI));
    expectCells(cells, {{"C1", "ABC TEXTILES"}, {"C2", "12, RING ROAD"}, {"C3", "UDHNA"}, {"C4", "SURAT"},
                        {"C5", "AAACA1234EM001"}, {"M1", "SURAT-I"}, {"M2", "DIV-III"}, {"M3", "RANGE-IV"},
                        {"M4", ""}, {"M5", "Apr-2026"},
                        // first data row
                        {"A13", " 1"}, {"B13", "03/04/26"}, {"C13", "POY 80"}, {"D13", "100.500"},
                        {"E13", "P-1 03/04"}, {"F13", "03/04/26"}, {"G13", "AAAPR1111EM001"},
                        {"H13", "RAVI TRADERS"}, {"I13", "R-II SURAT-I"}, {"J13", "100.500"},
                        // a bill without number, then the last line
                        {"E14", " 05/04"}, {"A15", " 3"}, {"H15", "MUMBAI POLY LTD"}, {"I15", " "},
                        // closing rows
                        {"D16", "160.750"}, {"J16", "160.750"}, {"G27", "Opening"}, {"H27", "Nil"},
                        {"G28", "Received"}, {"H28", "160.750"}, {"G29", "Total"}, {"H29", "160.750"},
                        {"G30", "Issued For M/c"}, {"H30", "160.750"}, {"G31", "Closing Balance"},
                        {"H31", "Nil"}});
    EXPECT_FALSE(cells.contains(QStringLiteral("A16")));
    for (int row = 17; row <= 26; ++row) {
        EXPECT_FALSE(cells.contains(QStringLiteral("G%1").arg(row))) << row;
    }
    // Oil: the oil line only.
    ExciseSelection oil = selection(ExciseRegister::Rg23aPartI);
    oil.group = ItemGroup::Oil;
    expectCells(exported(oil), {{"C13", "SPINDLE OIL"}, {"D14", "20.000"}, {"G29", "Closing Balance"}});
}

// The day rows of RG-1 carry the stock from the opening (packed less
// dispatched before the first day, of the denier): an invoice counts once,
// its value and duty spread over its challan lines, the lines of the
// denier carrying theirs.
TEST_F(ExciseRegistersTest, Rg1CarriesTheStockOfTheDenierFromDayToDay)
{
    ExciseSelection s = selection(ExciseRegister::Rg1);
    s.denier = QStringLiteral("80");
    const auto cells = exported(s);
    expectCells(cells, {{"B1", "ABC TEXTILES"}, {"B4", "SURAT"}, {"B5", "80"}, {"P5", "Apr-2026"},
                        {"A9", "06/Apr/26"}, {"B9", "40.500"}, {"C9", "20.250"}, {"E9", "60.750"}, {"F9", "60.00"},
                        {"G9", "9240.000"}, {"K9", "61.200"}, {"N9", "0.750"}, {"O9", " 1- 1"}, {"P9", "06/Apr/26"},
                        {"A10", "10/Apr/26"}, {"B10", "0.750"}, {"C10", "25.000"}, {"E10", "25.750"}, {"F10", ""},
                        {"N10", "25.750"}, {"P10", ""},
                        {"A11", "20/Apr/26"}, {"C11", ""}, {"E11", "25.750"}, {"F11", "33.33"}, {"G11", "3333.300"},
                        {"N11", "-7.580"}, {"O11", " 2- 2"}});
    EXPECT_FALSE(cells.contains(QStringLiteral("A12")));
}

// An older build stored some boxes' and challan lines' denier with a blank
// at an end (" 80" beside "80"): RG-1 of a denier counts them as it prints.
TEST_F(ExciseRegistersTest, Rg1CountsADenierWithOuterBlanksAsItPrints)
{
    for (const char* denier : {"80", "120"}) {
        SCOPED_TRACE(denier);
        ExciseSelection s = selection(ExciseRegister::Rg1);
        s.denier = QString::fromLatin1(denier);
        const auto asPrinted = exported(s);
        run("UPDATE TPacL SET denno = denno || ' ' WHERE boxno IN ('P1', 'P3', 'P5')");
        run("UPDATE TChalM SET den = ' ' || den WHERE chano = 1 OR (chano = 3 AND chkchl = 2)");
        EXPECT_EQ(exported(s), asPrinted);
        run("UPDATE TPacL SET denno = trim(denno)");
        run("UPDATE TChalM SET den = trim(den)");
    }
}

// An older build stored a yarn item twice more, with a blank or a tab at
// an end (one in other letters), and some bills bought under those: the
// item list offers it once, as it prints, and the register of the item
// taken counts the receipts of every twin.
TEST_F(ExciseRegistersTest, AnItemWithOuterBlanksIsOfferedOnceAndCountsItsTwins)
{
    ExciseSelection s = selection(ExciseRegister::FormIV);
    s.item = QStringLiteral("POY 80");
    const auto asPrinted = exported(s);
    run("INSERT INTO TMItem (ITENO, ITENM, IteGp, ITEUN) VALUES (3, 'POY 80 ', 'YARN', 'KG'), "
        "(4, char(9) || 'poy 80', 'YARN', 'KG')");
    run("UPDATE Tpurl SET iteno = 3 WHERE entno = 2");
    run("UPDATE Tpurl SET iteno = 4 WHERE entno = 3");
    EXPECT_EQ(reports::registers::yarnItems(db), QStringList{QStringLiteral("POY 80")});
    EXPECT_EQ(exported(s), asPrinted);
}

TEST_F(ExciseRegistersTest, FormFourWithoutDenierOrItemCountsEverything)
{
    const auto cells = exported(selection(ExciseRegister::FormIV));
    expectCells(cells, {{"B1", "ABC TEXTILES"}, {"B5", ""}, {"M4", ""}, {"M5", "Apr-2026"},
                        {"A9", "03/Apr/26"}, {"C9", "120.500"}, {"D9", "120.500"}, {"E9", "120.500"}, {"K9", ""},
                        {"A10", "05/Apr/26"}, {"C10", "50.250"},
                        {"A11", "06/Apr/26"}, {"C11", ""}, {"K11", "119.250"},
                        {"A12", "08/Apr/26"}, {"A13", "10/Apr/26"}, {"K13", "25.000"}});
}

// Part II lists every purchase line of the period with the duty credited
// on it: a bill's excise amount spread over its lines by their amounts, a
// return's taken back. Its abstract opens with every credit less every
// debit before the period and debits the duties of the period's invoices.
TEST_F(ExciseRegistersTest, Rg23aPartTwoCreditsThePurchasesAndDebitsTheInvoices)
{
    run("UPDATE Tpurl SET itamt = itqty * 10");
    run("UPDATE Tpurm SET examt = 120.5 WHERE entno = 1");
    run("UPDATE Tpurm SET examt = 50.25 WHERE entno = 2");
    run("UPDATE Tpurm SET examt = 10, perret = 0 WHERE entno = 3");
    run("INSERT INTO Tpurm (entno, bilno, bildt, ledcd, examt) VALUES (4, 'P-0', '2026-03-20', 101, 500)");
    run("INSERT INTO TInvM (invno, sr, invdt, ledcd, bedamt, aedamt, nccdamt) VALUES (9, 'B', '2026-03-15', 101, 30, 0.6, 1)");
    QMap<QString, QString> numbers;
    const auto cells = exported(selection(ExciseRegister::Rg23aPartII), &numbers);
    expectCells(cells, {{"C1", "ABC TEXTILES"}, {"C4", "SURAT"}, {"C5", "AAACA1234EM001"}, {"W5", "Apr-2026"},
                        {"A13", " 1"}, {"B13", "03/04/26"}, {"C13", "P-1 03/04"}, {"D13", "RAVI TRADERS"},
                        {"E13", "AAAPR1111EM001"}, {"F13", "R-II SURAT-I"}, {"G13", "POY 80"}, {"H13", "100.500"},
                        {"I13", "100.50"}, {"J13", "0.00"}, {"K13", "0.00"}, {"L13", "100.50"},
                        {"A14", " 2"}, {"G14", "SPINDLE OIL"}, {"I14", "20.00"}, {"L14", "20.00"},
                        {"A15", " 3"}, {"C15", " 05/04"}, {"I15", "50.25"},
                        {"A16", " 4"}, {"D16", "MUMBAI POLY LTD"}, {"I16", "-10.00"}, {"L16", "-10.00"},
                        {"H17", "Abstract"}, {"I17", ""},
                        {"H18", "Opening"}, {"I18", "470.00"}, {"J18", "-0.60"}, {"K18", "-1.00"}, {"L18", "468.40"},
                        {"H19", "Credit"}, {"I19", "160.75"}, {"J19", "0.00"}, {"K19", "0.00"}, {"L19", "160.75"},
                        {"H20", "Total"}, {"I20", "630.75"}, {"J20", "-0.60"}, {"K20", "-1.00"}, {"L20", "629.15"},
                        {"H21", "Dedit"}, {"I21", "100.00"}, {"J21", "2.00"}, {"K21", "0.00"}, {"L21", "102.00"},
                        {"H22", "Closing"}, {"I22", "530.75"}, {"J22", "-2.60"}, {"K22", "-1.00"}, {"L22", "527.15"}});
    EXPECT_FALSE(cells.contains(QStringLiteral("A17")));
    EXPECT_FALSE(cells.contains(QStringLiteral("H23")));
    EXPECT_FALSE(cells.contains(QStringLiteral("M1"))) << "part II has no collectorate cells";
    EXPECT_EQ(numbers.value(QStringLiteral("H13")), QStringLiteral("0.000"));
    EXPECT_EQ(numbers.value(QStringLiteral("I16")), QStringLiteral("0.00"));
    EXPECT_EQ(numbers.value(QStringLiteral("L22")), QStringLiteral("0.00"));

    // No purchase line in the period: no workbook, whatever the invoices.
    ExciseSelection may = selection(ExciseRegister::Rg23aPartII);
    may.from = QDate(2026, 5, 1);
    may.to = QDate(2026, 5, 31);
    EXPECT_FALSE(reports::registers::exciseWorkbook(db, may, header).has_value());
}

// The duty the abstract sums from the bills and invoices counts each amount
// at the paisa the document prints: 0.005 and 0.015 print 0.01 and 0.02 and
// add up to 0.03, where their raw sum rounds to 0.02. (The invoices of
// the data set debit 100.00, 2.00 and 0.00 besides.)
TEST_F(ExciseRegistersTest, Rg23aPartTwoSumsEachDutyAtThePaisaItPrints)
{
    run("INSERT INTO Tpurm (entno, bilno, bildt, ledcd, examt) VALUES (4, 'P-0', '2026-03-20', 101, 0.005), "
        "(5, 'P-00', '2026-03-21', 101, 0.015)");
    run("INSERT INTO TInvM (invno, sr, invdt, ledcd, bedamt, aedamt, nccdamt) VALUES "
        "(9, 'B', '2026-04-15', 101, 0.005, 0.015, 0.005), (10, 'B', '2026-04-16', 101, 0.015, 0.005, 0.015)");
    const auto cells = exported(selection(ExciseRegister::Rg23aPartII));
    expectCells(cells, {{"H18", "Opening"}, {"I18", "0.03"}, {"L18", "0.03"},
                        {"H20", "Total"}, {"I20", "0.03"},
                        {"H21", "Dedit"}, {"I21", "100.03"}, {"J21", "2.03"}, {"K21", "0.03"}, {"L21", "102.09"},
                        {"H22", "Closing"}, {"I22", "-100.00"}, {"J22", "-2.03"}, {"K22", "-0.03"}, {"L22", "-102.06"}});
}

// A text that is a plain number is a number cell shown as the text shows
// it; every other text stays text.
TEST_F(ExciseRegistersTest, NumbersAreNumberCellsShownAsTheirText)
{
    ExciseSelection s = selection(ExciseRegister::Rg1);
    s.denier = QStringLiteral("80");
    QMap<QString, QString> numbers;
    exported(s, &numbers);
    const QList<std::pair<const char*, const char*>> rg1 = {
        {"B9", "0.000"}, {"C9", "0.000"}, {"F9", "0.00"}, {"G9", "0.000"}, {"N11", "0.000"}, {"B5", "0"},
        {"A9", nullptr}, {"O9", nullptr}, {"P9", nullptr}, {"B1", nullptr}, {"P5", nullptr}, {"F10", nullptr}};
    for (const auto& [address, format] : rg1) {
        SCOPED_TRACE(address);
        EXPECT_EQ(numbers.value(QString::fromLatin1(address)), format ? QString::fromLatin1(format) : QString());
    }

    Workbook book{QStringLiteral("t.xlsx"), {}};
    const QList<std::tuple<const char*, const char*, const char*>> cases = {
        // text, how it shows, its number format (none: a text cell)
        {"46619.000", "46619.000", "0.000"}, {"-7.58", "-7.58", "0.00"}, {"0", "0", "0"},
        {"120", "120", "0"},                 {" 1", " 1", nullptr},     {" 1- 59", " 1- 59", nullptr},
        {"007", "007", nullptr},             {"1.", "1.", nullptr},     {"1,000.00", "1,000.00", nullptr},
        {"1234567890123456", "1234567890123456", nullptr},               {"06/Apr/26", "06/Apr/26", nullptr},
        {"Nil", "Nil", nullptr},             {"1e5", "1e5", nullptr},   {"", "", nullptr},
    };
    int row = 1;
    for (const auto& c : cases) {
        book.cells << reports::registers::Cell{row++, 1, QString::fromLatin1(std::get<0>(c))};
    }
    const QString path = QDir(dir.path()).filePath(book.fileName);
    reports::registers::saveWorkbook(book, path);
    numbers.clear();
    const auto cells = readCells(path, &numbers);
    row = 1;
    for (const auto& [text, shown, format] : cases) {
        SCOPED_TRACE(text);
        const QString address = QStringLiteral("A%1").arg(row++);
        EXPECT_EQ(cells.value(address), QString::fromLatin1(shown));
        EXPECT_EQ(numbers.value(address), format ? QString::fromLatin1(format) : QString());
    }
}

// The workbook is kept beyond the run: at the usual umask 022 it is the
// user's alone, or open to the group of a folder shared with its group, a
// second export replaces the first, and nothing else is left beside it.
TEST_F(ExciseRegistersTest, TheWorkbookIsPrivateWhateverTheUmask)
{
    const Umask mask(022);
    const struct {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
    } cases[] = {{"a private folder", 0700, 0600}, {"a folder shared with its group", 02770, 0660}};
    for (const auto& [name, folderMode, fileMode] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir out;
        ASSERT_EQ(::chmod(QFile::encodeName(out.path()).constData(), folderMode), 0);
        const QString path = QDir(out.path()).filePath(QStringLiteral("t.xlsx"));
        for (const char* text : {"first", "second"}) {
            Workbook book{QStringLiteral("t.xlsx"), {reports::registers::Cell{1, 1, QString::fromLatin1(text)}}};
            reports::registers::saveWorkbook(book, path);
            EXPECT_EQ(readCells(path).value(QStringLiteral("A1")), QString::fromLatin1(text));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, fileMode) << text;
            EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.xlsx")});
        }
    }
}

TEST_F(ExciseRegistersTest, APeriodWithoutRecordsHasNoWorkbook)
{
    for (ExciseRegister reg : {ExciseRegister::Rg23aPartI, ExciseRegister::Rg1, ExciseRegister::FormIV}) {
        SCOPED_TRACE(int(reg));
        ExciseSelection s = selection(reg);
        s.from = QDate(2025, 1, 1);
        s.to = QDate(2025, 1, 31);
        s.denier = QStringLiteral("80");
        // Stock before the period does not make a record.
        EXPECT_FALSE(reports::registers::exciseWorkbook(db, s, header).has_value());
    }
}

// Clearances are read through the sale rows: an invoice whose commodity
// row holds another code now is cleared as before.
TEST_F(ExciseRegistersTest, Rg1KeepsTheClearancesOfAnInvoiceWithoutItsCommodity)
{
    ExciseSelection s = selection(ExciseRegister::Rg1);
    s.denier = QStringLiteral("80");
    const auto cellsOf = [&] {
        QStringList all;
        for (const auto& c : reports::registers::exciseWorkbook(db, s, header).value_or(Workbook{}).cells) {
            all << QStringLiteral("%1,%2:%3").arg(c.row).arg(c.column).arg(c.text);
        }
        return all;
    };
    const QStringList before = cellsOf();
    ASSERT_TRUE(before.contains(QStringLiteral("9,6:60.00")));
    run("UPDATE TExcMst SET CommCode = 54023301");
    EXPECT_EQ(cellsOf(), before);
}

// A day's clearances past 2^63 paise (three invoices of 4 * 10^16 rupees
// of assessable value and of duty) show "Overflow", as the books print such
// a sum, never digits a double cannot hold; the other days are as before.
TEST_F(ExciseRegistersTest, Rg1ADaysClearancesPast2To63PaiseShowOverflow)
{
    for (int n = 11; n <= 13; ++n) {
        run("INSERT INTO TInvM (invno, sr, invdt, ledcd, ntwt, AssVal, bedamt, nccdamt, aedamt, SalAmt, BillAmt, "
            "commcode) VALUES (?, 'A', '2026-04-25', 101, 10.0, 4e16, 4e16, 0, 0, 0, 8e16, 5402)",
            {n});
        run("INSERT INTO TChalM (chano, sr, chkchl, chadt, ledcd, den, ntwt, InvRate, chatp, invno) "
            "VALUES (?, 'A', 1, '2026-04-25', 101, '80', 10.0, 100, 'TAX', ?)",
            {n, n});
    }
    ExciseSelection s = selection(ExciseRegister::Rg1);
    s.denier = QStringLiteral("80");
    const auto book = reports::registers::exciseWorkbook(db, s, header);
    ASSERT_TRUE(book.has_value());
    QMap<int, QMap<int, QString>> rows;
    for (const auto& c : book->cells) {
        rows[c.row][c.column] = c.text;
    }
    int day = 0;
    for (auto r = rows.cbegin(); r != rows.cend(); ++r) {
        if (r->value(1) == QStringLiteral("25/Apr/26")) {
            day = r.key();
        }
    }
    ASSERT_NE(day, 0);
    EXPECT_EQ(rows[day].value(6), QStringLiteral("30.00"));
    EXPECT_EQ(rows[day].value(7), QStringLiteral("Overflow"));
    EXPECT_EQ(rows[day].value(11), QStringLiteral("Overflow"));
    for (auto r = rows.cbegin(); r != rows.cend(); ++r) {
        if (r->value(1) == QStringLiteral("06/Apr/26")) {
            EXPECT_EQ(r->value(7), QStringLiteral("9240.000"));
            EXPECT_EQ(r->value(11), QStringLiteral("61.200"));
        }
    }
}

TEST_F(ExciseRegistersTest, RefusalsBeforeAnythingIsPrepared)
{
    ExciseSelection s = selection(ExciseRegister::Rg1);
    Outcome o = reports::registers::checkExciseSelection(s);
    EXPECT_EQ(o.message, QStringLiteral("Please Enter Denier !...."));
    EXPECT_EQ(o.field, QStringLiteral("atxtDen"));
    o = reports::registers::checkExciseSelection(selection(ExciseRegister::PersonalLedger));
    EXPECT_EQ(o.message, reports::registers::ExciseRegisterNotAvailable);
    EXPECT_TRUE(reports::registers::checkExciseSelection(selection(ExciseRegister::Rg23aPartII)).ok());
    EXPECT_TRUE(reports::registers::checkExciseSelection(selection(ExciseRegister::FormIV)).ok());
}

} // namespace
} // namespace mb::test
