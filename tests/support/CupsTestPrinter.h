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
//
// ServiceStoppingAtTheJob stands in front of that scheduler as a print
// service that stops between the check before a print and its job.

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
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace mb::test {

inline constexpr int ArrivalTimeoutMs = 30000;

// Whether the scheduler took a request (a queue added, a job, an
// administrator's change): the successful statuses of IPP.
inline bool granted(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_CONFLICTING;
}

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
    // Waits for the connection to end (or the time limit, counted from
    // this call: a test may print long after it made its printer).
    QByteArray bytes()
    {
        asked_ = std::chrono::steady_clock::now().time_since_epoch().count();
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
        // early is not held up; once the test asks for the bytes, for the
        // time limit at most.
        pollfd p{fd_, POLLIN, 0};
        while (!stop_ && ::poll(&p, 1, 100) == 0) {
            const auto asked = asked_.load();
            if (asked != 0 && std::chrono::steady_clock::now().time_since_epoch().count() - asked >
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::milliseconds(ArrivalTimeoutMs))
                                      .count()) {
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
    std::atomic<std::chrono::steady_clock::rep> asked_{0}; // when bytes() was first called; 0 before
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
        return administer(request);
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
        return granted(cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()));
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

    // The socket file the scheduler listens on.
    QString socket() const { return socket_; }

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
        return administer(request);
    }

    // Sends an administrator's request (freed here); true when it was taken.
    static bool administer(ipp_t* request)
    {
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
        return granted(cupsLastError());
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

// The print service as the program reaches it, going away at the first
// job: while it lives, the program's requests reach the scheduler of
// `cups` through a socket file of its own, passed on unchanged, until one
// asks for a job (Create-Job or Print-Job). Then the service is gone, as a
// cupsd stopped between the check before a print and its job: that request
// and every connection are dropped and the socket file is removed, while
// the scheduler behind stays up for the test to count its jobs. Once it
// ends, the program finds the scheduler again.
class ServiceStoppingAtTheJob {
public:
    explicit ServiceStoppingAtTheJob(const PrivateCups& cups)
        : scheduler_(cups.socket()), front_(QFileInfo(cups.socket()).dir().filePath(QStringLiteral("front.sock")))
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un addr = address(front_);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 16) != 0) {
            return;
        }
        qputenv("CUPS_SERVER", front_.toLocal8Bit());
        cupsSetServer(nullptr); // read CUPS_SERVER again
        thread_ = std::thread([this] { relay(); });
    }
    ~ServiceStoppingAtTheJob()
    {
        end_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        goAway();
        qputenv("CUPS_SERVER", scheduler_.toLocal8Bit());
        cupsSetServer(nullptr);
    }
    ServiceStoppingAtTheJob(const ServiceStoppingAtTheJob&) = delete;
    ServiceStoppingAtTheJob& operator=(const ServiceStoppingAtTheJob&) = delete;

    // Whether a job was asked for, and the service went away.
    bool stopped() const { return stopped_; }

private:
    struct Link {
        int client = -1;
        int scheduler = -1;
        QByteArray seen; // the client's last bytes, for a request split between reads
    };

    static sockaddr_un address(const QString& path)
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = path.toLocal8Bit();
        std::memcpy(addr.sun_path, p.constData(), std::min<size_t>(p.size(), sizeof addr.sun_path - 1));
        return addr;
    }

    // Whether the bytes hold the start of a job request: the end of an
    // HTTP request's header, then an IPP request (version 1.x or 2.x) of
    // operation Print-Job (0x0002) or Create-Job (0x0005).
    static bool asksForAJob(const QByteArray& bytes)
    {
        for (qsizetype at = bytes.indexOf("\r\n\r\n"); at >= 0 && at + 8 <= bytes.size();
             at = bytes.indexOf("\r\n\r\n", at + 1)) {
            const auto b = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + 4 + i]); };
            if ((b(0) == 1 || b(0) == 2) && b(2) == 0 && (b(3) == 0x02 || b(3) == 0x05)) {
                return true;
            }
        }
        return false;
    }

    static bool sendAll(int fd, const char* data, ssize_t size)
    {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            data += n;
            size -= n;
        }
        return true;
    }

    static void close(Link& l)
    {
        ::close(l.client);
        ::close(l.scheduler);
        l.client = l.scheduler = -1;
    }

    // The service stops: no connection, no socket file.
    void goAway()
    {
        for (Link& l : links_) {
            close(l);
        }
        links_.clear();
        if (listener_ >= 0) {
            ::close(listener_);
            listener_ = -1;
            QFile::remove(front_);
        }
    }

    void accept()
    {
        Link l;
        l.client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        l.scheduler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un addr = address(scheduler_);
        if (l.client < 0 || l.scheduler < 0 ||
            ::connect(l.scheduler, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            close(l);
            return;
        }
        links_.push_back(l);
    }

    void relay()
    {
        char buffer[16384];
        while (!end_ && listener_ >= 0) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (const Link& l : links_) {
                fds.push_back({l.client, POLLIN, 0});
                fds.push_back({l.scheduler, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 50) <= 0) {
                continue;
            }
            for (size_t i = 0; i < links_.size(); ++i) {
                Link& l = links_[i];
                bool alive = true;
                if (fds[1 + 2 * i].revents != 0) {
                    const ssize_t n = ::read(l.client, buffer, sizeof buffer);
                    l.seen = l.seen.right(8) + QByteArray(buffer, std::max<ssize_t>(n, 0));
                    if (n > 0 && asksForAJob(l.seen)) {
                        stopped_ = true;
                        break;
                    }
                    alive = n > 0 && sendAll(l.scheduler, buffer, n);
                }
                if (alive && fds[2 + 2 * i].revents != 0) {
                    const ssize_t n = ::read(l.scheduler, buffer, sizeof buffer);
                    alive = n > 0 && sendAll(l.client, buffer, n);
                }
                if (!alive) {
                    close(l);
                }
            }
            if (stopped_) {
                goAway();
                return;
            }
            std::erase_if(links_, [](const Link& l) { return l.client < 0; });
            if (fds[0].revents != 0) {
                accept();
            }
        }
    }

    QString scheduler_;
    QString front_;
    int listener_ = -1;
    std::vector<Link> links_;
    std::thread thread_;
    std::atomic<bool> end_{false};
    std::atomic<bool> stopped_{false};
};

} // namespace mb::test
