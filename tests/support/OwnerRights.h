#pragma once
// The modes of files as their owner meets them, for the tests of a write a
// file's mode refuses (a file made read-only): the test machines run as
// root, whose right to override modes would let every such write through.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mb::test {

// While it lives, this thread meets each file's mode as its owner does:
// the right to override modes (CAP_DAC_OVERRIDE) is out of the thread's
// effective rights, and given back after. Rights are a thread's own, so no
// other thread of the test program is touched. For a user without that
// right, nothing changes.
class OwnerRights {
public:
    OwnerRights()
    {
        ::syscall(SYS_capget, &header_, kept_);
        __user_cap_data_struct lessened[2] = {kept_[0], kept_[1]};
        lessened[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        ::syscall(SYS_capset, &header_, lessened);
    }
    ~OwnerRights() { ::syscall(SYS_capset, &header_, kept_); }
    OwnerRights(const OwnerRights&) = delete;
    OwnerRights& operator=(const OwnerRights&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept_[2]{};
};

} // namespace mb::test
