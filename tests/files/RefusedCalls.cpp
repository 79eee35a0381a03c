#include "RefusedCalls.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

namespace files::test {

namespace {

// A filter of independent rules, each a short block that either returns its answer or falls
// through to the next; calls no rule takes run as usual.
class Filter {
public:
    // Every call of `number` answers -`error` (0: success, doing nothing).
    void Always(std::uint32_t number, std::uint32_t error) {
        LoadNumber();
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 1));
        Answer(error);
    }

    // Calls of `number` whose argument `index` has one of `bits` set.
    void WhenBitsSet(std::uint32_t number, int index, std::uint32_t bits, std::uint32_t error) {
        ArgumentOf(number, index);
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, 1));
        Answer(error);
    }

    void WhenEqual(std::uint32_t number, int index, std::uint32_t value, std::uint32_t error) {
        ArgumentOf(number, index);
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 1));
        Answer(error);
    }

    void WhenNotEqual(std::uint32_t number, int index, std::uint32_t value, std::uint32_t error) {
        ArgumentOf(number, index);
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 1, 0));
        Answer(error);
    }

    bool Install() {
        code_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog program{static_cast<unsigned short>(code_.size()), code_.data()};
        return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
               ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
    }

private:
    void LoadNumber() {
        code_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    }

    // Loads argument `index` of a call of `number`; any other call skips the test that follows and
    // its answer.
    void ArgumentOf(std::uint32_t number, int index) {
        LoadNumber();
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 3));
        code_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                 static_cast<std::uint32_t>(offsetof(seccomp_data, args) +
                                                            8 * static_cast<std::size_t>(index))));
    }

    void Answer(std::uint32_t error) {
        code_.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error));
    }

    std::vector<sock_filter> code_;
};

} // namespace

void RefuseInThisProcess(const Refused& refused) {
    Filter filter;
    if (refused.unnamedFiles) {
        filter.WhenBitsSet(__NR_openat, 2, O_TMPFILE & ~O_DIRECTORY, EOPNOTSUPP);
    }
    if (refused.links) {
        filter.Always(__NR_link, EPERM);
        filter.Always(__NR_linkat, EPERM);
    }
    if (refused.renameWithoutReplace) {
        filter.WhenNotEqual(__NR_renameat2, 4, 0, EINVAL);
    }
    if (refused.lockExclusion) {
        filter.WhenEqual(__NR_fcntl, 1, F_OFD_SETLK, 0);
        filter.Always(__NR_flock, 0);
    }
    if (!filter.Install()) {
        std::_Exit(5);
    }
}

} // namespace files::test
