#pragma once
// A disk with little room left, for the tests of what a full disk does to
// a print or a save.

#include <csignal>
#include <sys/resource.h>

namespace mb::test {

// While it lives, no file of this process grows beyond `room` bytes, as on
// a disk with only that much room left: a write past it fails (EFBIG, its
// signal ignored), a write across it stops there, and the process goes on.
class DiskWithRoom {
public:
    explicit DiskWithRoom(rlim_t room)
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{room, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskWithRoom()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    DiskWithRoom(const DiskWithRoom&) = delete;
    DiskWithRoom& operator=(const DiskWithRoom&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

} // namespace mb::test
