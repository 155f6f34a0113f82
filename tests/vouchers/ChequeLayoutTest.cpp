// The cheque layout file of a bank: read with its defaults for what it
// lacks, seeded from the data folder's template, written back; the texts
// printed for an amount; the move of a position.

#include "VoucherData.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "support/FileModes.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "vouchers/Cheques.h"
#include "vouchers/screens/Frm999chqprintFinal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QRadioButton>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

mode_t modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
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

// Two users open the cheque screen of one bank; each moves an element and
// saves. The second save would write back the first user's element where
// it was read, so it is refused, and the layout read again holds the first
// user's move, on which the second user's move is saved.
TEST(ChequeLayoutFile, ASaveOverALayoutAnotherUserSavedSinceItWasReadIsRefused)
{
    QTemporaryDir dir;
    const QString data = dir.path();
    const QString folder = QDir(data).filePath(QStringLiteral("001"));
    QDir(data).mkpath(QStringLiteral("001"));
    const struct {
        const char* name;
        bool fileAtStart;
    } cases[] = {{"a bank with its file", true}, {"a bank without a file yet", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 bank = c.fileAtStart ? 11 : 12;
        if (c.fileAtStart) {
            ChequeLayout first = defaultChequeLayout(Company);
            ASSERT_TRUE(saveChequeLayout(folder, bank, first).ok());
        }
        ChequeLayout a = loadChequeLayout(folder, data, bank, Company);
        ChequeLayout b = loadChequeLayout(folder, data, bank, Company);

        b[ChequeItem::Payee] = {2380, 675};
        ASSERT_TRUE(saveChequeLayout(folder, bank, b).ok());
        const QByteArray afterB = readFile(chequeLayoutPath(folder, bank));

        a[ChequeItem::Date] = {6780, 475};
        const Outcome refused = saveChequeLayout(folder, bank, a);
        EXPECT_EQ(refused.kind, Outcome::Kind::ChangedByOther);
        EXPECT_TRUE(refused.message.contains(QStringLiteral("Another user has changed the cheque layout")))
            << refused.message.toStdString();
        EXPECT_EQ(readFile(chequeLayoutPath(folder, bank)), afterB);

        // Read again, A moves the date once more and saves: both moves stay.
        a = loadChequeLayout(folder, data, bank, Company);
        EXPECT_EQ(a[ChequeItem::Payee], QPoint(2380, 675));
        a[ChequeItem::Date] = {6780, 475};
        ASSERT_TRUE(saveChequeLayout(folder, bank, a).ok());
        // A second save of the same screen is checked against what it wrote.
        a.portrait = true;
        ASSERT_TRUE(saveChequeLayout(folder, bank, a).ok());
        const ChequeLayout now = loadChequeLayout(folder, data, bank, Company);
        EXPECT_EQ(now[ChequeItem::Payee], QPoint(2380, 675));
        EXPECT_EQ(now[ChequeItem::Date], QPoint(6780, 475));
        EXPECT_TRUE(now.portrait);
        // B, still holding its first read, is refused in turn.
        b[ChequeItem::Words] = {2080, 1550};
        EXPECT_EQ(saveChequeLayout(folder, bank, b).kind, Outcome::Kind::ChangedByOther);
        EXPECT_EQ(loadChequeLayout(folder, data, bank, Company)[ChequeItem::Words], QPoint(2050, 1550));
    }
}

// The same on the cheque screen: the screen whose save is refused says so
// and shows the layout as the other user saved it, on which its next save
// builds.
TEST(ChequeLayoutScreen, ARefusedSaveShowsTheLayoutAnotherUserSaved)
{
    test::TestSession session;
    test::addVoucherLedgers(session.company());
    test::ScriptedDialogs dialogs;
    ChequeVoucher v;
    v.payee = QStringLiteral("ASHA TEXTILES");
    v.amount = 1500;
    v.date = QStringLiteral("15/06/2026");
    v.bankCode = 12;
    v.bankLine = QStringLiteral(" 12|HDFC BANK    200001");
    const auto moveRight = [](Frm999chqprintFinal& s, ChequeItem item) {
        s.Opt[static_cast<int>(item)]->setChecked(true);
        s.move(2);
    };
    Frm999chqprintFinal a(v);
    Frm999chqprintFinal b(v);
    a.Command2_Click();

    moveRight(b, ChequeItem::Payee);
    b.Command1_Click();
    ASSERT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();

    moveRight(a, ChequeItem::Date);
    a.Command1_Click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].text.startsWith(QStringLiteral("Another user has changed the cheque layout")));
    EXPECT_EQ(a.across[static_cast<int>(ChequeItem::Payee)]->text(), "2380");
    EXPECT_EQ(a.across[static_cast<int>(ChequeItem::Date)]->text(), "6750");
    EXPECT_EQ(a.working()[ChequeItem::Payee], QPoint(2380, 675));

    moveRight(a, ChequeItem::Date);
    a.Command1_Click();
    EXPECT_EQ(dialogs.asked.size(), 1u);
    const ChequeLayout saved =
        loadChequeLayout(companyFolderOf(session.company()), session.path(), 12, QStringLiteral("ABC TEXTILES"));
    EXPECT_EQ(saved[ChequeItem::Payee], QPoint(2380, 675));
    EXPECT_EQ(saved[ChequeItem::Date], QPoint(6780, 475));
}

// What the file cannot hold is refused and nothing is written: a position
// outside the file's 16-bit range (it would read back as the default) and a
// line break in a signature line (the rest of the text would be lost).
TEST(ChequeLayoutFile, ALayoutTheFileCannotHoldIsRefused)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::function<void(ChequeLayout&)> change;
        const char* message;
    } cases[] = {
        {"across past 32767", [](ChequeLayout& l) { l[ChequeItem::Payee].setX(32768); },
         "Please give every position as a whole number."},
        {"down below -32768", [](ChequeLayout& l) { l[ChequeItem::Remarks].setY(-32769); },
         "Please give every position as a whole number."},
        {"a line break in the first signature line",
         [](ChequeLayout& l) { l.signature1 = QStringLiteral("For,ABC\nTEXTILES"); },
         "The signature lines cannot hold a line break."},
        {"a carriage return in the second",
         [](ChequeLayout& l) { l.signature2 = QStringLiteral("Partner\r"); },
         "The signature lines cannot hold a line break."},
        {"the separator", [](ChequeLayout& l) { l.signature2 = QStringLiteral("Partner | Director"); },
         "The signature lines cannot hold the character \"|\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChequeLayout l = defaultChequeLayout(Company);
        c.change(l);
        const Outcome o = saveChequeLayout(dir.path(), 11, l);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromLatin1(c.message));
        EXPECT_FALSE(QFile::exists(chequeLayoutPath(dir.path(), 11)));
    }
    // The bounds themselves are kept.
    ChequeLayout l = defaultChequeLayout(Company);
    l[ChequeItem::Payee] = {32767, -32768};
    ASSERT_TRUE(saveChequeLayout(dir.path(), 11, l).ok());
    EXPECT_EQ(loadChequeLayout(dir.path(), dir.path(), 11, Company)[ChequeItem::Payee], QPoint(32767, -32768));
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

// Users saving a bank's layout while another opens the cheque screen, each
// in a process of its own: the reader always finds the whole layout of one
// save or another, never an empty or a cut file (which would silently put
// every element at its default), and a saver killed half-way leaves a whole
// layout behind.
namespace {

const char* const SaverFolder = "MB_CHEQUE_SAVER_FOLDER";
const char* const SaverId = "MB_CHEQUE_SAVER_ID";
const char* const SaverSaves = "MB_CHEQUE_SAVER_SAVES"; // 0: until killed
constexpr qint32 SharedBank = 11;

// A whole layout file reads back as the text it was written from; a cut
// one loses its last fields or its orientation line.
bool isWholeLayout(const ChequeLayoutFile& file)
{
    return file.exists && !file.bytes.isEmpty() &&
           chequeLayoutText(parseChequeLayout(reportText(file.bytes), Company)) == reportText(file.bytes);
}

} // namespace

TEST(ChequeLayoutSaver, SavesTheLayoutAgainAndAgain)
{
    const QString folder = qEnvironmentVariable(SaverFolder);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run by AReaderInAnotherProcessNeverSeesAHalfWrittenLayout";
    }
    const int id = qEnvironmentVariableIntValue(SaverId);
    const int saves = qEnvironmentVariableIntValue(SaverSaves);
    for (int i = 0; saves == 0 || i < saves;) {
        ChequeLayout l = loadChequeLayout(folder, folder, SharedBank, Company);
        l[ChequeItem::Payee] = {id * 1000 + i % 1000, 675};
        l.signature2 = QStringLiteral("Partner %1").arg(i);
        try {
            const Outcome o = saveChequeLayout(folder, SharedBank, l);
            ASSERT_TRUE(o.ok() || o.kind == Outcome::Kind::ChangedByOther) << o.message.toStdString();
            i += o.ok() ? 1 : 0;
        } catch (const Error& e) {
            // The other saver kept the lock past the wait: tried again, as
            // the message asks.
            ASSERT_TRUE(e.message().contains(QStringLiteral("another user is saving it"))) << e.message().toStdString();
        }
    }
}

TEST(ChequeLayoutFile, AReaderInAnotherProcessNeverSeesAHalfWrittenLayout)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    ChequeLayout first = defaultChequeLayout(Company);
    ASSERT_TRUE(saveChequeLayout(folder, SharedBank, first).ok());

    // Saver 1 saves until it is killed; saver 2 a fixed number of times.
    // Their temporary folder is one of the test's: what the killed saver
    // can no longer remove (its settings folders) goes with it.
    QTemporaryDir saversTemp;
    std::vector<std::unique_ptr<QProcess>> savers;
    for (const int id : {1, 2}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), saversTemp.path());
        env.insert(QString::fromLatin1(SaverFolder), folder);
        env.insert(QString::fromLatin1(SaverId), QString::number(id));
        env.insert(QString::fromLatin1(SaverSaves), id == 1 ? QStringLiteral("0") : QStringLiteral("150"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ChequeLayoutSaver.*")});
        ASSERT_TRUE(p->waitForStarted());
        savers.push_back(std::move(p));
    }
    int reads = 0;
    int half = 0;
    QSet<QByteArray> seen;
    const QDeadlineTimer limit(std::chrono::minutes(2));
    while (savers[1]->state() != QProcess::NotRunning && !limit.hasExpired()) {
        const ChequeLayout l = loadChequeLayout(folder, folder, SharedBank, Company);
        ++reads;
        if (isWholeLayout(l.file)) {
            seen.insert(l.file.bytes);
        } else {
            ++half;
        }
        savers[1]->waitForFinished(0);
    }
    ASSERT_EQ(savers[1]->state(), QProcess::NotRunning);
    EXPECT_EQ(savers[1]->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(savers[1]->exitCode(), 0);
    EXPECT_EQ(savers[0]->state(), QProcess::Running) << "saver 1 still saving";
    savers[0]->kill();
    ASSERT_TRUE(savers[0]->waitForFinished(10000));

    EXPECT_EQ(half, 0) << "of " << reads << " reads";
    EXPECT_GT(seen.size(), 10) << "the reader saw the savers' layouts come and go";
    const ChequeLayout last = loadChequeLayout(folder, folder, SharedBank, Company);
    EXPECT_TRUE(isWholeLayout(last.file)) << "after a saver was killed: " << last.file.bytes.toStdString();
}

// At the usual umask 022 every file the layout service makes is private to
// the user, or open to the group of a company folder the office shares with
// its group: the layout copied from a bank's template (not the template's
// own mode), the layout saved, and the lock held while it is saved.
TEST(ChequeLayoutFile, FilesItMakesArePrivateWhateverTheUmask)
{
    const test::Umask mask(022);
    const struct {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
    } cases[] = {{"a private company folder", 0700, 0600}, {"a company folder shared with its group", 02770, 0660}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString data = dir.path();
        const QString folder = QDir(data).filePath(QStringLiteral("001"));
        ASSERT_TRUE(QDir(data).mkpath(QStringLiteral("001")));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        writeFile(chequeTemplatePath(data, SharedBank), "1000|600|2000|1500\r\nP\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(chequeTemplatePath(data, SharedBank)).constData(), 0644), 0);

        ChequeLayout l = loadChequeLayout(folder, data, SharedBank, Company);
        const QString path = chequeLayoutPath(folder, SharedBank);
        EXPECT_EQ(readFile(path), QByteArray("1000|600|2000|1500\r\nP\r\n"));
        EXPECT_EQ(modeOf(path), c.fileMode) << "copied from the template";

        int step = 0;
        const auto lockModes = test::modesSeenWhile(path + QStringLiteral(".lock"), [&] {
            l[ChequeItem::Payee].setX(1000 + ++step % 100);
            ASSERT_TRUE(saveChequeLayout(folder, SharedBank, l).ok());
        });
        EXPECT_EQ(lockModes, std::set<mode_t>{c.fileMode}) << "the lock";
        EXPECT_EQ(modeOf(path), c.fileMode) << "saved";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("11.tx1")})
            << "nothing else is left in the company's folder";
    }
}

// In a company folder the office shares with its group, another member
// replaces the lock a save holds by a link to a private file of the user:
// the save gives no mode to that file, whatever moment the link comes.
TEST(ChequeLayoutFile, ALockSwappedForALinkGivesNoModeToWhatTheLinkNames)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString folder = dir.path();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    const QString secret = elsewhere.filePath(QStringLiteral("secret.txt"));
    writeFile(secret, "mine alone\n");
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    const QByteArray lock = QFile::encodeName(chequeLayoutPath(folder, SharedBank) + QStringLiteral(".lock"));
    const QByteArray link = QFile::encodeName(QDir(folder).filePath(QStringLiteral("link")));

    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        while (!stop) {
            struct stat st {};
            if (::lstat(lock.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
                ::unlink(link.constData());
                if (::symlink(QFile::encodeName(secret).constData(), link.constData()) == 0 &&
                    ::rename(link.constData(), lock.constData()) == 0) {
                    ++swaps;
                }
            }
        }
    });
    for (int i = 0; i < 30; ++i) {
        ChequeLayout l = loadChequeLayout(folder, folder, SharedBank, Company);
        l.signature2 = QStringLiteral("Partner %1").arg(i);
        try {
            (void)saveChequeLayout(folder, SharedBank, l);
        } catch (const Error&) {
            // A save whose lock was taken from it may fail; it says so.
        }
        ::unlink(lock.constData()); // the link, for the next save
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps.load(), 0);
    EXPECT_EQ(modeOf(secret), 0600u);
    EXPECT_EQ(readFile(secret), QByteArray("mine alone\n"));
}
