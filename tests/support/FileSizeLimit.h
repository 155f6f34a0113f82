#pragma once
// A limit on the size of this process's files, for the tests of a write
// that stops part way for a cause other than a full disk (a full disk:
// WorkDisk.h).

#include <csignal>
#include <sys/resource.h>

namespace mb::test {

// While it lives, no file of this process grows beyond `size` bytes: a
// write past it fails (EFBIG, "File too large"; its signal ignored), a
// write across it stops there, and the process goes on.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t size)
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{size, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

} // namespace mb::test
