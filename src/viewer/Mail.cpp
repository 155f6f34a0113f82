/*
 * Mails a report in two stages: an FTP upload of a local file, then one HTTP GET that asks a relay
 * to send the message with that uploaded file attached. The upload runs on libcurl's multi
 * interface so a screen can follow it. MailUpload::Impl holds the curl handles, the open file and
 * the outcome. start() clears any earlier upload and builds the handles, step() drives them until
 * they finish, then records the result and frees them, and run() loops step(). Settings become an
 * FtpAccount with fallbacks. Failures are told from the server's last reply, libcurl's error
 * buffer or its code text.
 */
#include "viewer/Mail.h"

#include <QFile>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>
#include <mutex>

namespace mb::viewer {

namespace {

// curl_global_init must run before any handle is made; call_once runs it a single time however
// often start() and MailRelayRequest call this.
void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A value that does not parse as an integer, or is zero or negative, gives the fallback: " 2121 "
// gives 2121, while "" or "-5" gives `fallback`.
int settingNumber(const ProgramSetting& s, int fallback)
{
    bool ok = false;
    const int v = programSetting(s).trimmed().toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

// libcurl write callback: appends each piece of the reply body to the QByteArray given as
// WRITEDATA; returning the whole byte count tells libcurl all of it was taken.
size_t appendReply(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// libcurl read callback that feeds the upload from the QFile given as READDATA: 0 at end of file
// ends the upload, and a read error aborts the transfer rather than sending a short file.
size_t readFile(char* buffer, size_t size, size_t count, void* source)
{
    const qint64 n = static_cast<QFile*>(source)->read(buffer, static_cast<qint64>(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

// Keeps the last line the server answered (a control connection's reply,
// such as "530 Login authentication failed."): the reason of a failure in
// the server's own words. Only what comes in is looked at, so the password
// sent is never kept.
int keepServerReply(CURL*, curl_infotype type, char* data, size_t size, void* target)
{
    // Each nonempty incoming line overwrites the last, so after a failure the string holds the
    // server's final reply.
    if (type == CURLINFO_HEADER_IN) {
        const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
        if (!line.isEmpty()) {
            *static_cast<QString*>(target) = line;
        }
    }
    // libcurl requires a debug callback to return 0.
    return 0;
}

// Seconds to wait for the connection itself; the whole transfer has its own
// limit.
constexpr long ConnectTimeoutSeconds = 15;

} // namespace

// Only exactly "1" (after trimming) requires TLS, so "yes" or "true" leave it optional; the port
// falls back to 21 when it is not a positive number.
FtpAccount mailFtpAccount()
{
    FtpAccount a;
    a.host = programSetting(setting::MailFtpHost).trimmed();
    a.port = settingNumber(setting::MailFtpPort, 21);
    a.user = programSetting(setting::MailFtpUser);
    a.password = programSetting(setting::MailFtpPassword);
    a.requireTls = programSetting(setting::MailFtpRequireTls).trimmed() == QLatin1String("1");
    a.caFile = programSetting(setting::MailFtpCaFile).trimmed();
    return a;
}

// 60 seconds when the setting is missing, not a number or not positive.
int mailTimeoutSeconds()
{
    return settingNumber(setting::MailTimeoutSeconds, 60);
}

QString uniqueAttachmentName()
{
    return QStringLiteral("mailatt-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".txt");
}

QString relayRequestPath(const MailMessage& m, const QString& remoteFile)
{
    // Each value is percent-encoded from UTF-8, so an '&', '=' or space in it cannot split the
    // query: a subject "A&B" goes as "A%26B".
    const auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return QStringLiteral("/1.php?html1=") + enc(m.text) + QStringLiteral("&Sender=") + enc(m.sender) +
           QStringLiteral("&cc=") + enc(m.cc) + QStringLiteral("&Recipiant=") + enc(m.recipient) +
           QStringLiteral("&Subject=") + enc(m.subject) + QStringLiteral("&file1=") + enc(remoteFile);
}

QString transferStateText(TransferState state)
{
    switch (state) {
    case TransferState::None: return QStringLiteral("Connect Failed.... Error");
    case TransferState::Resolving: return QStringLiteral("Looking for IP Address");
    case TransferState::Resolved: return QStringLiteral("Found IP Address");
    case TransferState::Connecting: return QStringLiteral("Connecting");
    case TransferState::Connected: return QStringLiteral("Connected");
    case TransferState::Requesting: return QStringLiteral("Sending a Request");
    case TransferState::RequestSent: return QStringLiteral("Request Send Successfully");
    case TransferState::Receiving: return QStringLiteral("Receiving Response");
    case TransferState::ResponseReceived: return QStringLiteral("Response Received");
    case TransferState::Closing: return QStringLiteral("Disconnecting");
    case TransferState::Closed: return QStringLiteral("Disconnected");
    case TransferState::Error: return QStringLiteral("Error....!");
    case TransferState::Completed: return QStringLiteral("Response Completed");
    }
    // Reached only by a value outside the listed states, which gives an empty line.
    return {};
}

// One upload's state between calls: `multi` drives `easy`, readFile reads `file`, libcurl fills
// `errorBuffer` and keepServerReply fills `serverReply`. `executing` is true from a successful
// start() until step() sees the end.
struct MailUpload::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    QFile file;
    TransferState state = TransferState::None;
    bool executing = false;
    bool ok = false;
    long code = 0;
    QString error;
    QString serverReply; // the last line the server answered
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Removes the easy handle from the multi handle before cleaning up either, and nulls both, so
    // a second call (start() and then the destructor) does not free them again.
    void release()
    {
        if (multi != nullptr && easy != nullptr) {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (multi != nullptr) {
            curl_multi_cleanup(multi);
            multi = nullptr;
        }
        file.close();
    }
};

MailUpload::MailUpload() : d(std::make_unique<Impl>()) {}

MailUpload::~MailUpload()
{
    d->release();
}

bool MailUpload::start(const QString& localPath, const QString& remoteName, const FtpAccount& account,
                       int timeoutSeconds)
{
    initCurl();
    // A MailUpload may be started again: the handles and file of an earlier upload are released
    // and its outcome cleared first.
    d->release();
    d->ok = false;
    d->code = 0;
    d->error.clear();
    d->serverReply.clear();
    d->file.setFileName(localPath);
    // No handles are made for an unreadable file; state is Error and step() returns false at once.
    if (!d->file.open(QIODevice::ReadOnly)) {
        d->state = TransferState::Error;
        d->executing = false;
        d->error = QStringLiteral("The attachment %1 cannot be read: %2").arg(localPath, d->file.errorString());
        return false;
    }
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(account.host);
    url.setPort(account.port);
    url.setPath(QLatin1Char('/') + remoteName);
    const QByteArray address = url.toEncoded();
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(account.caFile);

    d->easy = curl_easy_init();
    d->multi = curl_multi_init();
    CURL* e = d->easy;
    curl_easy_setopt(e, CURLOPT_URL, address.constData());
    // Only ftp is allowed, whatever the host setting holds.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    // The account and the report go encrypted whenever the server offers
    // TLS (AUTH TLS); when the settings require it, never in the clear.
    curl_easy_setopt(e, CURLOPT_USE_SSL, account.requireTls ? static_cast<long>(CURLUSESSL_ALL)
                                                            : static_cast<long>(CURLUSESSL_TRY));
    if (!caFile.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, caFile.constData());
    }
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, readFile);
    curl_easy_setopt(e, CURLOPT_READDATA, &d->file);
    // The size is given up front, so the upload has a known length.
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(d->file.size()));
    // libcurl then uses no signals for its timeouts.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, d->errorBuffer);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, keepServerReply);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &d->serverReply);
    // Verbose mode is what makes libcurl call keepServerReply; without it serverReply stays empty
    // and errors fall back to libcurl's own text.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_multi_add_handle(d->multi, e);
    // Resolving holds from the moment the handle is added; step() moves it on.
    d->state = TransferState::Resolving;
    d->executing = true;
    return true;
}

bool MailUpload::step(int waitMs)
{
    if (!d->executing) {
        return false;
    }
    int running = 0;
    // Does whatever network work is ready without blocking; `running` counts the transfers not yet
    // finished, here 0 or 1.
    curl_multi_perform(d->multi, &running);
    if (running > 0) {
        curl_off_t connected = 0;
        curl_off_t sent = 0;
        curl_easy_getinfo(d->easy, CURLINFO_CONNECT_TIME_T, &connected);
        curl_easy_getinfo(d->easy, CURLINFO_SIZE_UPLOAD_T, &sent);
        // The state is read off libcurl's counts, most advanced first: any byte sent is
        // Requesting, a nonzero connect time is Connected, else Resolving becomes Connecting on
        // the first step. The other states are never set here.
        if (sent > 0) {
            d->state = TransferState::Requesting;
        } else if (connected > 0) {
            d->state = TransferState::Connected;
        } else if (d->state == TransferState::Resolving) {
            d->state = TransferState::Connecting;
        }
        // With waitMs 0 the call returns at once, for a caller that polls on a timer.
        if (waitMs > 0) {
            curl_multi_poll(d->multi, nullptr, 0, waitMs, nullptr);
        }
        return true;
    }
    CURLcode result = CURLE_OK;
    int left = 0;
    // Drains libcurl's message queue; the single easy handle yields at most one DONE message, and
    // if none is read the result stays CURLE_OK.
    while (CURLMsg* msg = curl_multi_info_read(d->multi, &left)) {
        if (msg->msg == CURLMSG_DONE) {
            result = msg->data.result;
        }
    }
    // For FTP this is the last reply code of the control connection, such as 530 for a refused
    // login.
    curl_easy_getinfo(d->easy, CURLINFO_RESPONSE_CODE, &d->code);
    d->ok = result == CURLE_OK;
    if (!d->ok) {
        // The server's refusal in its own words when it gave one (a reply
        // of 400 or more); else what the transfer met (no connection, a
        // time limit, a certificate refused).
        const QString answered =
            d->serverReply.isEmpty() ? QString() : QStringLiteral("The FTP server answered: ") + d->serverReply;
        if (result == CURLE_USE_SSL_FAILED) {
            // Its refusal of the encryption the settings require is only
            // the sign; the cause is that requirement.
            d->error = QStringLiteral("The FTP server does not offer encryption (TLS), which the setting %1 "
                                      "requires; nothing was sent.")
                           .arg(QString::fromLatin1(setting::MailFtpRequireTls.key)) +
                       (answered.isEmpty() ? QString() : QStringLiteral("\r\n") + answered);
        } else if (d->code >= 400 && !answered.isEmpty()) {
            // For example code 530 with the line "530 Login incorrect." gives "The FTP server
            // answered: 530 Login incorrect."; a code below 400 or no kept line falls through to
            // libcurl's text.
            d->error = answered;
        } else {
            // libcurl's detailed message when it wrote one, else the generic text of the result
            // code.
            d->error = QString::fromUtf8(d->errorBuffer[0] != '\0' ? d->errorBuffer : curl_easy_strerror(result));
        }
    }
    d->state = d->ok ? TransferState::Completed : TransferState::Error;
    d->executing = false;
    // Handles and file are freed as soon as the outcome is known; the outcome fields stay until
    // the next start().
    d->release();
    return false;
}

bool MailUpload::run(const QString& localPath, const QString& remoteName, const FtpAccount& account,
                     int timeoutSeconds)
{
    // A failed start leaves error() set and no transfer running.
    if (!start(localPath, remoteName, account, timeoutSeconds)) {
        return false;
    }
    // Blocks the caller, waiting up to 100 ms per step; the overall limit is the TIMEOUT given to
    // libcurl.
    while (step(100)) {
    }
    return succeeded();
}

TransferState MailUpload::state() const
{
    return d->state;
}

bool MailUpload::executing() const
{
    return d->executing;
}

bool MailUpload::succeeded() const
{
    return d->ok;
}

long MailUpload::responseCode() const
{
    return d->code;
}

QString MailUpload::error() const
{
    return d->error;
}

RelayReply MailRelayRequest(const QString& relayBase, const MailMessage& message, const QString& remoteFile,
                            int timeoutSeconds)
{
    initCurl();
    QString base = relayBase.trimmed();
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    const QByteArray address = (base + relayRequestPath(message, remoteFile)).toUtf8();
    QByteArray body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, address.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendReply);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    // Blocks for at most `timeoutSeconds`; the body arrives through appendReply.
    const CURLcode result = curl_easy_perform(e);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(e);
    RelayReply reply;
    // Answered means a full HTTP exchange took place: a 404 or 500 page is answered but not ok.
    reply.answered = result == CURLE_OK;
    reply.status = static_cast<int>(status);
    // Only a success status says that the relay took the mail; an error
    // page is no confirmation, whatever it reads.
    reply.ok = reply.answered && status >= 200 && status < 300;
    // The body is kept only when the relay answered; the error only when it did not.
    if (reply.answered) {
        reply.text = QString::fromUtf8(body);
    } else {
        reply.error = QString::fromUtf8(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result));
    }
    return reply;
}

SenderCheck checkSenderAddress(const QString& address)
{
    if (address.isEmpty()) {
        return SenderCheck::Empty;
    }
    if (!address.contains(QLatin1Char('@')) || !address.contains(QLatin1Char('.'))) {
        return SenderCheck::Malformed;
    }
    return SenderCheck::Ok;
}

} // namespace mb::viewer
