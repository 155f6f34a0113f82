// Mail of a report: the e-mail frame, the FTP upload of the attachment
// (encrypted when the server offers TLS) and the relay request, against an
// FTP server (pyftpdlib, or a small server that takes TLS only) and a small
// HTTP relay started by the test on 127.0.0.1, each stopping by itself
// within a time limit; and the remembered recipients and subjects in `Mail1`.

#include "ViewerFixture.h"
#include "support/Golden.h"
#include "data/Transaction.h"
#include "viewer/Mail.h"
#include "viewer/MailChoices.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrlQuery>

using namespace mb;
using namespace mb::viewer;

namespace {

// Seconds after which the servers stop by themselves, whatever the test does.
constexpr int ServerLifetimeSeconds = 120;
// The FTP account both servers are started with; configure() hands this password (or a wrong one)
// to the program, and several tests check that it never shows up in any message.
const QString FtpUser = QStringLiteral("mbmail");
const QString FtpPassword = QStringLiteral("s3cret-pass");

// The Python that has pyftpdlib: the system's first.
QString python()
{
    // Tries the fixed path first, then whatever python3 is on the PATH; each candidate must run
    // "import pyftpdlib" to a normal exit with code 0 within 20 seconds. Returns an empty string
    // when neither does, which start() turns into its reason.
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            return candidate;
        }
    }
    return {};
}

// A plain FTP server, or one that takes logins and files over TLS only.
enum class Ftp { Plain, TlsOnly };

// Runs an FTP server and an HTTP relay as child processes inside a temporary folder: call start()
// first, then configure() to point the program at them, then read relayRequests() and
// uploadedFiles() to see what the program sent.
class MailServers {
public:
    // Returns false with the reason in *why when a server gives no port. The FTP server is started
    // first and the relay second. relayStatus is passed to the relay script as the HTTP status it
    // answers with, e.g. 500 for the error test.
    bool start(QString* why, Ftp kind = Ftp::Plain, int relayStatus = 200)
    {
        const QString py = python();
        if (py.isEmpty()) {
            *why = QStringLiteral("no python3 with pyftpdlib (package python3-pyftpdlib)");
            return false;
        }
        // Each server runs under the timeout program, with ServerLifetimeSeconds as its first
        // argument, so it stops after that many seconds even if the test never reaches the
        // destructor.
        const QString timeoutProgram = QStandardPaths::findExecutable(QStringLiteral("timeout"));
        // The FTP server: the account's root is the upload folder.
        QByteArray seen;
        // Limits the plain server's wait for its start-up line to 15 seconds in all, however many
        // reads that takes.
        QElapsedTimer clock;
        clock.start();
        // The TLS-only script writes its port as the first line on standard output; its standard
        // error is kept only as the reason when no port comes.
        if (kind == Ftp::TlsOnly) {
            ftp_.start(timeoutProgram, {QString::number(ServerLifetimeSeconds), py,
                                        test::testDataPath(QStringLiteral("viewer/ftps_server.py")), uploads(),
                                        FtpUser, FtpPassword, QString::number(ServerLifetimeSeconds)});
            if (ftp_.waitForReadyRead(15000)) {
                // A line that is not a number gives 0, which counts as "did not start" below.
                ftpPort_ = ftp_.readLine().trimmed().toInt();
            }
            seen = ftp_.readAllStandardError();
        } else {
            // The start-up line is looked for in the merged output. Port 0 lets the system choose
            // a free port, which that line then names, and the upload folder is the account's
            // root.
            ftp_.setProcessChannelMode(QProcess::MergedChannels);
            ftp_.start(timeoutProgram, {QString::number(ServerLifetimeSeconds), py, QStringLiteral("-m"),
                                        QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                                        QStringLiteral("-p"), QStringLiteral("0"), QStringLiteral("-w"),
                                        QStringLiteral("-d"), uploads(), QStringLiteral("-u"), FtpUser,
                                        QStringLiteral("-P"), FtpPassword});
            static const QRegularExpression started(QStringLiteral("starting FTP server on 127\\.0\\.0\\.1:(\\d+)"));
            // Polls in 200 ms steps and matches against everything read so far, since the line may
            // arrive split over reads; stops once a port is found, after 15 seconds, or when the
            // process has exited.
            while (ftpPort_ == 0 && clock.elapsed() < 15000 && ftp_.state() != QProcess::NotRunning) {
                ftp_.waitForReadyRead(200);
                seen += ftp_.readAll();
                const auto m = started.match(QString::fromLatin1(seen));
                if (m.hasMatch()) {
                    ftpPort_ = m.captured(1).toInt();
                }
            }
        }
        // Neither branch found a port: whatever output was read becomes the reason.
        if (ftpPort_ == 0) {
            *why = QStringLiteral("the FTP server did not start: ") + QString::fromLatin1(seen);
            return false;
        }
        // The relay script gets its log file, its lifetime and its answer status, and writes its
        // port as its first line.
        relay_.start(timeoutProgram,
                     {QString::number(ServerLifetimeSeconds), py, test::testDataPath(QStringLiteral("viewer/relay_server.py")),
                      relayLog(), QString::number(ServerLifetimeSeconds), QString::number(relayStatus)});
        if (!relay_.waitForReadyRead(15000)) {
            *why = QStringLiteral("the relay did not start: ") + QString::fromLatin1(relay_.readAllStandardError());
            return false;
        }
        relayPort_ = relay_.readLine().trimmed().toInt();
        // start() succeeds only when the relay reported a port above 0.
        return relayPort_ > 0;
    }

    // Asks each running server to stop, waits up to 3 seconds, then kills it and waits again. The
    // members are destroyed after this body, the temporary folder last, so the servers stop before
    // their folders go.
    ~MailServers()
    {
        for (QProcess* p : {&ftp_, &relay_}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
        }
    }

    // Points the program's mail settings at these servers.
    void configure(const QString& password) const
    {
        // Sets every mail setting the tests depend on. Require-TLS off and no certificate file are
        // defaults that a test may override after this call, as the TLS test does.
        setProgramSetting(viewer::setting::MailFtpHost, QStringLiteral("127.0.0.1"));
        setProgramSetting(viewer::setting::MailFtpPort, QString::number(ftpPort_));
        setProgramSetting(viewer::setting::MailFtpUser, FtpUser);
        setProgramSetting(viewer::setting::MailFtpPassword, password);
        setProgramSetting(viewer::setting::MailRelayUrl, QStringLiteral("http://127.0.0.1:%1").arg(relayPort_));
        setProgramSetting(viewer::setting::MailTimeoutSeconds, QStringLiteral("20"));
        setProgramSetting(viewer::setting::MailFtpRequireTls, QStringLiteral("0"));
        setProgramSetting(viewer::setting::MailFtpCaFile, QString());
    }

    // The FTP account's root: each uploaded attachment lands here.
    QString uploads() const { return QDir(dir_.path()).filePath(QStringLiteral("ftp")); }
    // The TLS server's own certificate, to trust it by.
    static QString certificate() { return test::testDataPath(QStringLiteral("viewer/ftps-test-server.pem")); }
    // The relay script writes one line for each request it gets; relayRequests() returns those
    // lines, or an empty list when no log was written, meaning no request came.
    QString relayLog() const { return QDir(dir_.path()).filePath(QStringLiteral("relay.log")); }
    QStringList relayRequests() const
    {
        QFile f(relayLog());
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList uploadedFiles() const { return QDir(uploads()).entryList(QDir::Files); }

    // The upload folder must exist before start(), since the FTP server is given it as its root.
    MailServers() { QDir().mkpath(uploads()); }

private:
    QTemporaryDir dir_;
    QProcess ftp_;
    QProcess relay_;
    int ftpPort_ = 0;
    int relayPort_ = 0;
};

// Adds and opens company "001", so that commst and Mail1 are there for the tests.
class MailTest : public test::ViewerFixture {
protected:
    MailTest()
    {
        data.addCompany({});
        data.openCompany(QStringLiteral("001"));
    }
    void setSender(const QVariant& email)
    {
        // The UPDATE has no WHERE, so it sets the sender on every commst row; a null QVariant
        // stores NULL, unlike an empty QString.
        data.exec(data.company(), QStringLiteral("UPDATE commst SET Email = ?"), {email});
    }
};

} // namespace

// NULL and empty addresses give both messages, a three-letter address only the second, and only a
// full address opens the e-mail frame.
TEST_F(MailTest, SenderAddressIsCheckedBeforeTheFrameOpens)
{
    report(QStringLiteral("r.txt"), pages(1));
    struct Case {
        const char* name;
        QVariant email;
        QStringList messages;
        bool frame;
    };
    const std::vector<Case> cases = {
        {"no address", QVariant(), {"Please Enter Email Address in Comney Master", "Please ChecK Email Address"}, false},
        {"empty address", QString(), {"Please Enter Email Address in Comney Master", "Please ChecK Email Address"}, false},
        {"three letters", QStringLiteral("abc"), {"Please ChecK Email Address"}, false},
        {"an address", QStringLiteral("office@abctextiles.in"), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSender(c.email);
        dialogs.asked.clear();
        auto v = open();
        v->show();
        v->JeweledButton2->click();
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(v->FrEmail->isVisible(), c.frame);
        // When both messages come, the first is shown with the critical icon.
        if (!c.messages.isEmpty() && c.messages.size() == 2) {
            EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);
        }
    }
}

// The whole send: one upload holding the report's bytes, one relay request, the reply shown, and
// the recipient and subject kept for the next viewer.
TEST_F(MailTest, SendsTheAttachmentAndTheRelayRequestAndRemembersTheRecipient)
{
    MailServers servers;
    QString why;
    ASSERT_TRUE(servers.start(&why)) << why.toStdString();
    servers.configure(FtpPassword);
    setSender(QStringLiteral("office@abctextiles.in"));
    const QByteArray reportBytes = pages(2);
    report(QStringLiteral("stock.txt"), reportBytes);

    auto v = open();
    v->show();
    v->JeweledButton2->click();
    ASSERT_TRUE(v->FrEmail->isVisible());
    EXPECT_EQ(v->Label15->text(), QStringLiteral("office@abctextiles.in"));
    // The values hold an apostrophe, &, /, =, ? and a line break, so the relay request's encoding
    // is exercised.
    v->ComboTo->setEditText(QStringLiteral("buyer@example.com"));
    v->ComboCC->setEditText(QStringLiteral("o'brien@example.com"));
    v->ComboSub->setEditText(QStringLiteral("Stock & Sales 1/4"));
    v->Text1->setPlainText(QStringLiteral("Dear Sir,\nplease find = the report?"));
    v->Command6->click();

    // The attachment arrived under a name of its own.
    const QStringList files = servers.uploadedFiles();
    // On failure the dialog messages are printed, to show why nothing arrived.
    ASSERT_EQ(files.size(), 1) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    // "mailatt-", then 36 hex digits and hyphens in UUID form, then ".txt".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^mailatt-[0-9a-f-]{36}\\.txt$")).match(files[0]).hasMatch())
        << files[0].toStdString();
    QFile uploaded(QDir(servers.uploads()).filePath(files[0]));
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(uploaded.readAll(), reportBytes);

    // One relay request, its keys in order, its values encoded.
    const QStringList requests = servers.relayRequests();
    ASSERT_EQ(requests.size(), 1);
    // A log line is "METHOD target version"; exactly three space-separated parts means the target
    // holds no raw space.
    const QStringList parts = requests[0].split(QLatin1Char(' '));
    ASSERT_EQ(parts.size(), 3) << requests[0].toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("GET"));
    const QString target = parts[1];
    ASSERT_TRUE(target.startsWith(QStringLiteral("/1.php?"))) << target.toStdString();
    // Skips the 7 characters of "/1.php?" to keep only the query.
    const QString query = target.mid(7);
    QStringList keys;
    // Keys are read from the raw query so their order can be checked, which QUrlQuery lookups
    // alone would not show.
    for (const QString& pair : query.split(QLatin1Char('&'))) {
        keys << pair.section(QLatin1Char('='), 0, 0);
    }
    EXPECT_EQ(keys, QStringList({"html1", "Sender", "cc", "Recipiant", "Subject", "file1"}));
    const QUrlQuery q(query);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("html1"), QUrl::FullyDecoded),
              QStringLiteral("Dear Sir,\nplease find = the report?"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("Sender"), QUrl::FullyDecoded), QStringLiteral("office@abctextiles.in"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("cc"), QUrl::FullyDecoded), QStringLiteral("o'brien@example.com"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("Recipiant"), QUrl::FullyDecoded), QStringLiteral("buyer@example.com"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded), QStringLiteral("Stock & Sales 1/4"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("file1"), QUrl::FullyDecoded), files[0]);
    // Checked raw as well: space as %20, & as %26 and / as %2F in the subject.
    EXPECT_TRUE(query.contains(QStringLiteral("Stock%20%26%20Sales%201%2F4"))) << query.toStdString();

    // The reply is shown; the frame and the Send button are gone.
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Mail queued for sending")));
    EXPECT_FALSE(v->FrEmail->isVisible());
    // Visibility relative to the frame shows that the Send button itself was hidden, apart from
    // the frame being closed.
    EXPECT_FALSE(v->Command6->isVisibleTo(v->FrEmail));
    EXPECT_TRUE(v->isEnabled());
    for (const auto& a : dialogs.asked) {
        EXPECT_FALSE(a.text.contains(FtpPassword));
    }

    // The next viewer lists the recipient (in both address lists) and the
    // subject, and has its own Send button.
    auto next = open();
    EXPECT_NE(next->ComboTo->findText(QStringLiteral("buyer@example.com")), -1);
    EXPECT_NE(next->ComboCC->findText(QStringLiteral("buyer@example.com")), -1);
    EXPECT_EQ(next->ComboCC->findText(QStringLiteral("o'brien@example.com")), -1) << "copy recipients are not kept";
    EXPECT_NE(next->ComboSub->findText(QStringLiteral("Stock & Sales 1/4")), -1);
    EXPECT_TRUE(next->Command6->isVisibleTo(next->FrEmail));
}

// A wrong password makes the FTP login fail with 530: no file, no relay request, one message and
// nothing remembered.
TEST_F(MailTest, FailedUploadStopsTheSendWithoutRelayRequest)
{
    MailServers servers;
    QString why;
    ASSERT_TRUE(servers.start(&why)) << why.toStdString();
    servers.configure(QStringLiteral("wrong-password"));
    setSender(QStringLiteral("office@abctextiles.in"));
    report(QStringLiteral("r.txt"), pages(1));
    auto v = open();
    v->show();
    v->JeweledButton2->click();
    v->ComboTo->setEditText(QStringLiteral("buyer@example.com"));
    v->Command6->click();
    EXPECT_TRUE(servers.uploadedFiles().isEmpty());
    EXPECT_TRUE(servers.relayRequests().isEmpty());
    // One message, with the server's own reason in it.
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The attachment was not uploaded, so the mail was not sent.\r\n"
                                                      "The FTP server answered: 530 ")))
        << messages[0].toStdString();
    // The title is "Email - " as shown.
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Email - "));
    for (const QString& m : messages) {
        EXPECT_FALSE(m.contains(QStringLiteral("wrong-password")));
    }
    EXPECT_TRUE(v->isEnabled());
    EXPECT_TRUE(v->Command6->isVisibleTo(v->FrEmail)) << "nothing was sent: the user may try again";
    EXPECT_TRUE(rememberedRecipients(data.company()).isEmpty());
}

// A relay that answers with an error status did not send the mail, whatever
// its page says: the frame stays open with Send, and nothing is remembered.
TEST_F(MailTest, ARelaysErrorStatusIsToldAsNotSent)
{
    MailServers servers;
    QString why;
    // The relay answers every request with status 500.
    ASSERT_TRUE(servers.start(&why, Ftp::Plain, 500)) << why.toStdString();
    servers.configure(FtpPassword);
    setSender(QStringLiteral("office@abctextiles.in"));
    report(QStringLiteral("r.txt"), pages(1));
    auto v = open();
    v->show();
    v->JeweledButton2->click();
    v->ComboTo->setEditText(QStringLiteral("buyer@example.com"));
    v->ComboSub->setEditText(QStringLiteral("Stock"));
    v->Command6->click();
    ASSERT_EQ(servers.relayRequests().size(), 1);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The mail was not sent: the mail relay answered with the error status 500.\r\n"
                                         "Mail server refused the message")});
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Email - "));
    EXPECT_TRUE(v->FrEmail->isVisible());
    EXPECT_TRUE(v->Command6->isVisibleTo(v->FrEmail)) << "the mail may be sent again";
    EXPECT_TRUE(v->isEnabled());
    // The status label shows the error text.
    EXPECT_EQ(v->LblStatus->text(), QStringLiteral("Error....!"));
    EXPECT_TRUE(rememberedRecipients(data.company()).isEmpty());
    EXPECT_TRUE(rememberedSubjects(data.company()).isEmpty());
}

// Each case starts its own servers and sets both TLS settings after configure(), which resets
// them.
TEST_F(MailTest, UploadIsEncryptedWhenTheServerOffersTlsAndCanBeMadeToRequireIt)
{
    setSender(QStringLiteral("office@abctextiles.in"));
    report(QStringLiteral("r.txt"), pages(1));
    struct Case {
        const char* name;
        Ftp server;
        bool requireTls;
        bool trustServer; // its certificate in the settings' certificate file
        bool uploaded;
        QString why; // the start of the reason told after a failed upload
    };
    const std::vector<Case> cases = {
        {"TLS offered: taken", Ftp::TlsOnly, false, true, true, {}},
        {"TLS required and offered", Ftp::TlsOnly, true, true, true, {}},
        {"TLS required, plain server: nothing sent in the clear", Ftp::Plain, true, false, false,
         QStringLiteral("The FTP server does not offer encryption (TLS), which the setting MailFtpRequireTls "
                        "requires; nothing was sent.\r\nThe FTP server answered: 500 ")},
        {"a server certificate nobody vouches for is refused", Ftp::TlsOnly, false, false, false,
         QStringLiteral("SSL certificate problem")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh servers for each case, so the upload folder and the relay log start empty.
        MailServers servers;
        QString why;
        ASSERT_TRUE(servers.start(&why, c.server)) << why.toStdString();
        servers.configure(FtpPassword);
        setProgramSetting(viewer::setting::MailFtpRequireTls, c.requireTls ? QStringLiteral("1") : QStringLiteral("0"));
        setProgramSetting(viewer::setting::MailFtpCaFile, c.trustServer ? servers.certificate() : QString());
        // Cleared so that messages().back() is this case's message.
        dialogs.asked.clear();
        auto v = open();
        v->show();
        v->JeweledButton2->click();
        v->ComboTo->setEditText(QStringLiteral("buyer@example.com"));
        v->Command6->click();
        // The TLS server takes nothing but an encrypted login and file.
        EXPECT_EQ(servers.uploadedFiles().size(), c.uploaded ? 1 : 0) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(servers.relayRequests().size(), c.uploaded ? 1 : 0);
        // A failed upload is told with the fixed opening line followed by the case's reason.
        if (!c.uploaded) {
            ASSERT_FALSE(dialogs.messages().isEmpty());
            EXPECT_TRUE(dialogs.messages().back().startsWith(
                QStringLiteral("The attachment was not uploaded, so the mail was not sent.\r\n") + c.why))
                << dialogs.messages().back().toStdString();
        }
        for (const QString& m : dialogs.messages()) {
            EXPECT_FALSE(m.contains(FtpPassword));
        }
    }
}

// With the page option chosen, only the page being viewed is uploaded, both in page view and in
// the continuous view.
TEST_F(MailTest, CurrentPageIsAttachedWhenChosen)
{
    MailServers servers;
    QString why;
    ASSERT_TRUE(servers.start(&why)) << why.toStdString();
    servers.configure(FtpPassword);
    setSender(QStringLiteral("office@abctextiles.in"));
    report(QStringLiteral("r.txt"), pages(3));
    // Also while "Cont.. " shows the whole file: the page the user is on.
    for (const bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous view" : "page view");
        // The servers are shared by both rounds, so the upload folder is emptied to leave exactly
        // one file per round.
        QDir(servers.uploads()).removeRecursively();
        QDir().mkpath(servers.uploads());
        auto v = open();
        v->show();
        // Moves to page 2 before choosing Op[1], the option whose attachment is checked below to
        // be page 2 alone.
        v->CmdNxt->click();
        if (continuous) {
            v->Check3->click();
        }
        v->Op[1]->click();
        v->JeweledButton2->click();
        v->Command6->click();
        const QStringList files = servers.uploadedFiles();
        ASSERT_EQ(files.size(), 1);
        QFile uploaded(QDir(servers.uploads()).filePath(files[0]));
        ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
        // Page 2 opens with the line end that follows page 1's form feed and ends with its own
        // form feed.
        EXPECT_EQ(uploaded.readAll(), QByteArrayLiteral("\r\nPAGE 2\r\nline of page 2\r\n\f"));
        // The attachment is written inside the viewer's work folder.
        EXPECT_TRUE(v->mailAttachmentPath().startsWith(v->workFolder()));
    }
}

TEST_F(MailTest, RememberedValuesAreBoundAndKeptOnce)
{
    const QSqlDatabase db = data.company();
    {
        // The remembering calls are made inside a transaction; one made outside it throws below.
        data::Transaction tx(db);
        rememberRecipient(db, QStringLiteral("o'brien@example.com"));
        // Differs from the first only in letter case, so it is not kept a second time; the first
        // spelling stays.
        rememberRecipient(db, QStringLiteral("O'BRIEN@example.com")); // the same, case aside
        // An empty recipient is kept as a value of its own.
        rememberRecipient(db, QString());
        // A subject with a quote and SQL text is stored exactly as given, and Mail1 is still there
        // to read it back.
        rememberSubject(db, QStringLiteral("x'); DROP TABLE Mail1; --"));
        tx.commit();
    }
    EXPECT_EQ(rememberedRecipients(db), (QStringList{QStringLiteral("o'brien@example.com"), QString()}));
    EXPECT_EQ(rememberedSubjects(db), QStringList{QStringLiteral("x'); DROP TABLE Mail1; --")});
    EXPECT_THROW(rememberRecipient(db, QStringLiteral("outside a transaction")), data::DbError);
    // Before a company is chosen the company connection has no Mail1.
    EXPECT_TRUE(rememberedRecipients(data.app()).isEmpty());
}

// Recipient and subject are written together, so a refused subject leaves the recipient of the
// same mail out as well.
TEST_F(MailTest, RecipientAndSubjectAreRememberedTogetherOrNotAtAll)
{
    const QSqlDatabase db = data.company();
    rememberMailChoices(db, QStringLiteral("buyer@example.com"), QStringLiteral("Stock"));
    // A subject the database refuses: the recipient of the same mail is not
    // kept either.
    data.exec(db, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Mail1 WHEN NEW.subject = 'Refused' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The failed call throws, and the lists still hold only the first mail's values.
    EXPECT_THROW(rememberMailChoices(db, QStringLiteral("new@example.com"), QStringLiteral("Refused")), data::DbError);
    const MailChoices kept = rememberedMailChoices(db);
    EXPECT_EQ(kept.recipients, QStringList{QStringLiteral("buyer@example.com")});
    EXPECT_EQ(kept.subjects, QStringList{QStringLiteral("Stock")});
}

// Every value is percent-encoded: space as %20, & as %26, @ as %40, = as %3D and % as %25. The
// empty copy recipient still appears, as "cc=".
TEST(MailRelay, RequestPathEncodesEveryValue)
{
    MailMessage m;
    m.text = QStringLiteral("a b&c");
    m.sender = QStringLiteral("s@x.in");
    m.recipient = QStringLiteral("r@y.in");
    m.subject = QStringLiteral("Sale=100%");
    EXPECT_EQ(relayRequestPath(m, QStringLiteral("mailatt-1.txt")),
              QStringLiteral("/1.php?html1=a%20b%26c&Sender=s%40x.in&cc=&Recipiant=r%40y.in&Subject=Sale%3D100%25"
                             "&file1=mailatt-1.txt"));
    // Two calls give different names.
    EXPECT_NE(uniqueAttachmentName(), uniqueAttachmentName());
}
