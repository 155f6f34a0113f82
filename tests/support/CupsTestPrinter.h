#pragma once
// A real CUPS scheduler for the tests of raw print jobs: a private cupsd
// (its own configuration, state and spool folders, listening on a socket
// file only) with raw queues whose device is a socket printer on
// 127.0.0.1, and that socket printer, which keeps what it is sent.
//
//   PrivateCups cups;  SocketPrinter printer;
//   cups.start(PrivateCups::findCupsd());
//   cups.addRawQueue("q", QStringLiteral("socket://127.0.0.1:%1").arg(printer.port()));
//   ... print to "q" ...;  printer.bytes()

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace mb::test {

inline constexpr int ArrivalTimeoutMs = 30000;

// A printer on 127.0.0.1 that takes one connection and keeps what it is
// sent until the sender closes.
class SocketPrinter {
public:
    SocketPrinter()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 1) != 0) {
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { receive(); });
    }
    ~SocketPrinter()
    {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int port() const { return port_; }
    // Waits for the connection to end (or the time limit).
    QByteArray bytes()
    {
        if (thread_.joinable()) {
            thread_.join();
        }
        return received_;
    }
    bool connected() const { return connected_; }

private:
    void receive()
    {
        // Waits for the backend in short steps, so that a test that ends
        // early is not held up.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ArrivalTimeoutMs);
        pollfd p{fd_, POLLIN, 0};
        while (!stop_ && ::poll(&p, 1, 100) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                return;
            }
        }
        if (stop_ || (p.revents & POLLIN) == 0) {
            return;
        }
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) {
            return;
        }
        connected_ = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ArrivalTimeoutMs);
        char buf[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 1000) <= 0) {
                continue;
            }
            const ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            received_.append(buf, n);
        }
        ::close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    QByteArray received_;
    bool connected_ = false;
    std::atomic<bool> stop_{false};
};

// A cupsd of the test's own.
class PrivateCups {
public:
    static QString findCupsd()
    {
        return QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/local/sbin")});
    }

    // `directives` are added to the scheduler's configuration ("MaxJobs 1").
    bool start(const QString& cupsd, const QString& directives = {})
    {
        // The backend runs as the scheduler's unprivileged user and must
        // reach the spool.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther);
        const QDir d(dir_.path());
        for (const char* sub : {"conf", "state", "cache", "spool", "spool/tmp", "log"}) {
            d.mkpath(QString::fromLatin1(sub));
        }
        socket_ = d.filePath(QStringLiteral("cups.sock"));
        const QString p = dir_.path();
        write(d.filePath(QStringLiteral("conf/cups-files.conf")),
              QStringLiteral("ServerRoot %1/conf\nStateDir %1/state\nCacheDir %1/cache\nRequestRoot %1/spool\n"
                             "TempDir %1/spool/tmp\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
                  .arg(p));
        write(d.filePath(QStringLiteral("conf/cupsd.conf")),
              QStringLiteral("Listen %1\nLogLevel info\nBrowsing Off\nDefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n%2\n")
                  .arg(socket_, directives));
        process_.setProgram(cupsd);
        process_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), d.filePath(QStringLiteral("conf/cupsd.conf")),
                               QStringLiteral("-s"), d.filePath(QStringLiteral("conf/cups-files.conf"))});
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start();
        if (!process_.waitForStarted(5000)) {
            return false;
        }
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        cupsSetServer(nullptr); // read CUPS_SERVER again
        for (int i = 0; i < 100; ++i) {
            if (QFile::exists(socket_)) {
                http_t* http = httpConnect2(socket_.toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC,
                                            HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
                if (http != nullptr) {
                    httpClose(http);
                    return true;
                }
            }
            QThread::msleep(100);
        }
        return false;
    }

    ~PrivateCups()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(2000);
            }
        }
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    // A queue without driver: raw, its device a socket printer.
    bool addRawQueue(const QString& name, const QString& deviceUri)
    {
        const QByteArray uri = QByteArrayLiteral("ipp://localhost/printers/") + name.toUtf8();
        const QByteArray device = deviceUri.toUtf8();
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.constData());
        ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
        return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    }

    // What an administrator does to a queue: cupsreject, cupsaccept,
    // lpadmin -x, lpadmin -d.
    bool rejectJobs(const QString& name) { return adminRequest(IPP_OP_CUPS_REJECT_JOBS, name); }
    bool acceptJobs(const QString& name) { return adminRequest(IPP_OP_CUPS_ACCEPT_JOBS, name); }
    bool deleteQueue(const QString& name) { return adminRequest(IPP_OP_CUPS_DELETE_PRINTER, name); }
    bool setDefault(const QString& name) { return adminRequest(IPP_OP_CUPS_SET_DEFAULT, name); }
    // cupsdisable: the queue takes jobs and keeps them, printing none.
    bool pause(const QString& name) { return adminRequest(IPP_OP_PAUSE_PRINTER, name); }

    // Sends a raw job of a few bytes to the queue; true when it was taken.
    bool sendRawJob(const QString& name)
    {
        const QByteArray queue = name.toUtf8();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), "held", 0, nullptr);
        if (job == 0 ||
            cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, "held", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, "held\r\n", 6) != HTTP_STATUS_CONTINUE) {
            return false;
        }
        return cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) <= IPP_STATUS_OK_CONFLICTING;
    }

    // With the scheduler started with "MaxJobs 1": a job held on `queue`
    // (disabled) takes the one place, so that the scheduler refuses every
    // other job with "Too many active jobs.", as an office's busy print
    // server does, whatever the state of the queue it is sent to.
    bool holdTheOnlyJobOn(const QString& queue) { return pause(queue) && sendRawJob(queue); }

    // Stops the scheduler; the program still looks for it where it was.
    void stop()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(2000);
            }
        }
    }

    QString log() const
    {
        QFile f(QDir(dir_.path()).filePath(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
    }

private:
    bool adminRequest(ipp_op_t op, const QString& name)
    {
        const QByteArray uri = QByteArrayLiteral("ipp://localhost/printers/") + name.toUtf8();
        ipp_t* request = ippNewRequest(op);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
        return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    }

    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(text.toUtf8());
        }
    }

    QTemporaryDir dir_{QStringLiteral("/tmp/mbcups-XXXXXX")};
    QString socket_;
    QProcess process_;
};

} // namespace mb::test
