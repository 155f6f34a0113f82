#pragma once
// Probes of the files the program keeps beyond a run (a cheque layout, the
// box CSV, a workbook, a backup), which it writes into a new file beside
// the kept one: that new file swapped for a link as soon as it is made, a
// disk that fills up meanwhile, and a run killed or held at that moment.

#include "common/WholeFile.h"
#include "data/Error.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mb::test {

// While it lives, every new file beside a kept file is replaced, as soon as
// it is made, by a symbolic link to `outside`, as another member of a
// shared folder's group could do.
class LinkSwap {
public:
    explicit LinkSwap(const QString& outside)
    {
        onFileBesideMadeForTests([this, outside](const QString& part) {
            QFile::remove(part);
            if (QFile::link(outside, part)) {
                ++swapped;
            }
        });
    }
    ~LinkSwap() { onFileBesideMadeForTests({}); }
    LinkSwap(const LinkSwap&) = delete;
    LinkSwap& operator=(const LinkSwap&) = delete;

    int swapped = 0;
};

// What a child process ran to: whether it ended by itself within the time
// given, and the text it handed back.
struct ChildEnd {
    bool ended = false;
    QString text;
};

// Runs `work` in a child process (a copy of this one) and waits for it at
// most `limit`; a child still running then is killed. The child hands back
// the text `work` returns.
inline ChildEnd runInChild(const std::function<QString()>& work,
                           std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return {};
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        QByteArray text;
        try {
            text = work().toUtf8();
        } catch (const Error& e) {
            text = "unexpected error: " + e.message().toUtf8();
        }
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = ::write(pipeFds[1], text.constData() + done, static_cast<size_t>(text.size() - done));
            if (n <= 0) {
                break;
            }
            done += n;
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    ChildEnd end;
    QByteArray text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 50) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, n);
                continue;
            }
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            end.ended = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, n);
    }
    ::close(pipeFds[0]);
    end.text = QString::fromUtf8(text);
    return end;
}

// The message a save (`save` throws the Error a screen shows) gives when
// the disk is full from the moment its new file beside the kept one is
// made: run in a child process whose files cannot grow any more
// (RLIMIT_FSIZE), so that every write there fails as on a full disk.
// Empty when the save succeeded.
inline QString messageOnAFullDisk(const std::function<void()>& save)
{
    return runInChild([&] {
               std::signal(SIGXFSZ, SIG_IGN);
               onFileBesideMadeForTests([](const QString&) {
                   const rlimit none{0, RLIM_INFINITY};
                   ::setrlimit(RLIMIT_FSIZE, &none);
               });
               try {
                   save();
               } catch (const Error& e) {
                   return e.message();
               }
               return QString();
           })
        .text;
}

} // namespace mb::test
