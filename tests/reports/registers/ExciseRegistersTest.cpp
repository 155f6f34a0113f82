#include "RegistersData.h"

#include "reports/registers/ExciseRegisters.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace mb::test {
namespace {

using reports::registers::ExciseCompany;
using reports::registers::ExciseRegister;
using reports::registers::ExciseSelection;
using reports::registers::ItemGroup;
using reports::registers::Workbook;

// The cells of a workbook's first sheet, read back from its XML with
// Python's zipfile: "B5" -> text.
QMap<QString, QString> readCells(const QString& path)
{
    static const char* const reader = R"PY(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
for c in sheet.iter('{%s}c' % ns['m']):
    v = c.find('m:v', ns)
    if c.get('t') == 's' and v is not None:
        text = shared[int(v.text)]
    elif c.get('t') == 'inlineStr':
        text = ''.join(t.text or '' for t in c.iter('{%s}t' % ns['m']))
    else:
        text = v.text if v is not None else ''
    sys.stdout.write(c.get('r') + '\t' + text.replace('\n', ' ') + '\n')
)PY";
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(reader), path});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QMap<QString, QString> cells;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        cells.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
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
    QMap<QString, QString> exported(const ExciseSelection& s)
    {
        const auto book = reports::registers::exciseWorkbook(db, s, header);
        EXPECT_TRUE(book.has_value());
        if (!book) {
            return {};
        }
        const QString path = QDir(dir.path()).filePath(book->fileName);
        reports::registers::saveWorkbook(*book, path);
        return readCells(path);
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

TEST_F(ExciseRegistersTest, FormFourWithoutDenierOrItemCountsEverything)
{
    const auto cells = exported(selection(ExciseRegister::FormIV));
    expectCells(cells, {{"B1", "ABC TEXTILES"}, {"B5", ""}, {"M4", ""}, {"M5", "Apr-2026"},
                        {"A9", "03/Apr/26"}, {"C9", "120.500"}, {"D9", "120.500"}, {"E9", "120.500"}, {"K9", ""},
                        {"A10", "05/Apr/26"}, {"C10", "50.250"},
                        {"A11", "06/Apr/26"}, {"C11", ""}, {"K11", "119.250"},
                        {"A12", "08/Apr/26"}, {"A13", "10/Apr/26"}, {"K13", "25.000"}});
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

TEST_F(ExciseRegistersTest, RefusalsBeforeAnythingIsPrepared)
{
    ExciseSelection s = selection(ExciseRegister::Rg1);
    Outcome o = reports::registers::checkExciseSelection(s);
    EXPECT_EQ(o.message, QStringLiteral("Please Enter Denier !...."));
    EXPECT_EQ(o.field, QStringLiteral("atxtDen"));
    for (ExciseRegister reg : {ExciseRegister::Rg23aPartII, ExciseRegister::PersonalLedger}) {
        o = reports::registers::checkExciseSelection(selection(reg));
        EXPECT_EQ(o.message, reports::registers::ExciseRegisterNotAvailable);
    }
    EXPECT_TRUE(reports::registers::checkExciseSelection(selection(ExciseRegister::FormIV)).ok());
}

} // namespace
} // namespace mb::test
