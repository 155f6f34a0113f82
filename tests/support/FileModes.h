#pragma once
// The access of files the program makes, for tests run at a chosen umask:
// the umask of a test (put back afterwards), and the modes a short-lived
// file (a lock held only while a file is saved) is seen with while a step
// runs again and again.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include <sys/stat.h>

namespace mb::test {

class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

// Runs `step` until the file `path` has been seen at least `sightings`
// times by a watcher that looks at it all the while, or for at most
// `limit`; returns the modes (permission bits) it was seen with.
inline std::set<mode_t> modesSeenWhile(const QString& path, const std::function<void()>& step, int sightings = 5,
                                       std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const QByteArray p = QFile::encodeName(path);
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    std::set<mode_t> modes;
    std::thread watcher([&] {
        while (!stop) {
            struct stat st {};
            if (::lstat(p.constData(), &st) == 0) {
                modes.insert(st.st_mode & 07777);
                ++seen;
            }
        }
    });
    const auto end = std::chrono::steady_clock::now() + limit;
    while (seen < sightings && std::chrono::steady_clock::now() < end) {
        step();
    }
    stop = true;
    watcher.join();
    return modes;
}

} // namespace mb::test
