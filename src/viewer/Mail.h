#pragma once
// Mail of a report through a web mail relay: the report is uploaded by FTP
// as the attachment (MailUpload), then one HTTP request asks the relay to
// send the message with that file attached (MailRelayRequest). The servers
// and the FTP account are program settings. What the mail frame keeps in the
// company database: viewer/MailChoices.h.

#include "common/Settings.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace mb::viewer {

namespace setting {
// The FTP server that takes the attachment, and its account.
inline constexpr ProgramSetting MailFtpHost{"MailFtpHost", "localhost"};
inline constexpr ProgramSetting MailFtpPort{"MailFtpPort", "21"};
inline constexpr ProgramSetting MailFtpUser{"MailFtpUser", "anonymous"};
inline constexpr ProgramSetting MailFtpPassword{"MailFtpPassword", ""};
// The upload goes encrypted (TLS) whenever the server offers it; "1" refuses
// to send the account and the report in the clear to a server that does not.
inline constexpr ProgramSetting MailFtpRequireTls{"MailFtpRequireTls", "0"};
// A file of the certificates that the FTP server's certificate may be signed
// by (PEM), for a server whose certificate the system does not know (one the
// office made itself); empty: the system's certificates only.
inline constexpr ProgramSetting MailFtpCaFile{"MailFtpCaFile", ""};
// The relay: scheme, host and port; the request goes to its path "/1.php".
inline constexpr ProgramSetting MailRelayUrl{"MailRelayUrl", "http://localhost"};
// Longest time one transfer may take, in seconds.
inline constexpr ProgramSetting MailTimeoutSeconds{"MailTimeoutSeconds", "60"};
} // namespace setting

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password; // never shown or logged
    bool requireTls = false; // else TLS when the server offers it
    QString caFile;          // certificates to check the server's against
};

// The account of the settings.
FtpAccount mailFtpAccount();
int mailTimeoutSeconds();

// A remote file name that no other send uses: "mailatt-" and a random
// identifier, ".txt".
QString uniqueAttachmentName();

struct MailMessage {
    QString text;      // "Massage"
    QString sender;    // the company's address
    QString cc;
    QString recipient;
    QString subject;
};

// The relay request's path and query: "/1.php?html1=...&Sender=...&cc=...
// &Recipiant=...&Subject=...&file1=..." with every value URL-encoded (UTF-8).
QString relayRequestPath(const MailMessage& message, const QString& remoteFile);

// The states of a transfer, numbered as the status table of the mail frame.
enum class TransferState : int {
    None = 0,
    Resolving = 1,
    Resolved = 2,
    Connecting = 3,
    Connected = 4,
    Requesting = 5,
    RequestSent = 6,
    Receiving = 7,
    ResponseReceived = 8,
    Closing = 9,
    Closed = 10,
    Error = 11,
    Completed = 12,
};

// The status line of a state ("Connecting", "Error....!", ...); empty for a
// state that leaves the line as it is.
QString transferStateText(TransferState state);

// The FTP upload of a local file under a remote name in the account's root
// folder. It runs in steps so that a screen can show its states: start(),
// then step() until it returns false (no longer executing).
class MailUpload {
public:
    MailUpload();
    ~MailUpload();
    MailUpload(const MailUpload&) = delete;
    MailUpload& operator=(const MailUpload&) = delete;

    // Begins the upload; false (with error() set) when the file cannot be
    // read.
    bool start(const QString& localPath, const QString& remoteName, const FtpAccount& account, int timeoutSeconds);
    // Moves the transfer on, waiting at most `waitMs` for the network; true
    // while it is still executing.
    bool step(int waitMs = 0);
    // Runs the whole upload; true when the file arrived.
    bool run(const QString& localPath, const QString& remoteName, const FtpAccount& account, int timeoutSeconds);

    TransferState state() const;
    bool executing() const;
    bool succeeded() const;
    // The response code of a failed upload, and what failed: the server's
    // own reply when it refused, else what the transfer met (never the
    // password).
    long responseCode() const;
    QString error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct RelayReply {
    bool ok = false;       // the relay answered with a success status (2xx)
    bool answered = false; // the relay answered at all
    int status = 0;        // its HTTP status
    QString text;          // the relay's answer, shown to the user
    QString error;         // what failed when the relay could not be asked
};

// The relay request: one GET to the relay's base address followed by
// relayRequestPath(); waits for the reply (at most `timeoutSeconds`).
RelayReply MailRelayRequest(const QString& relayBase, const MailMessage& message, const QString& remoteFile,
                            int timeoutSeconds);

enum class SenderCheck { Ok, Empty, Malformed };
// Empty, or without "@" or ".": the frame is not opened.
SenderCheck checkSenderAddress(const QString& address);

} // namespace mb::viewer
