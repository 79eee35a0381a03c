#include "LineBreaks.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>

namespace session {

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kLow7Bits = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kFirstByteMark = 0x80;

// 0x80 in every byte of `word` that equals `byte`, 0 in all others; exact, with no carries between
// bytes.
std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char byte) {
    const std::uint64_t differences = word ^ (kEveryByte * byte);
    return ~(((differences & kLow7Bits) + kLow7Bits) | differences | kLow7Bits);
}

// Whether every CR is followed by an LF and every LF follows a CR: text the conversion leaves as
// it is. Eight bytes at a time, as Normaliser::SkipWellFormedWords reads them.
bool HasOnlyCrLfBreaks(std::string_view bytes) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    std::size_t at = 0;
    std::uint64_t dueLf = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + kWord <= bytes.size(); at += kWord) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, kWord);
            const std::uint64_t crs = BytesEqualTo(word, '\r');
            if (BytesEqualTo(word, '\n') != ((crs << 8) | dueLf)) {
                return false;
            }
            dueLf = crs >> 56;
        }
    }
    bool afterCr = dueLf != 0;
    for (; at < bytes.size(); ++at) {
        if ((bytes[at] == '\n') != afterCr) {
            return false;
        }
        afterCr = bytes[at] == '\r';
    }
    return !afterCr;
}

// A large output is written into fresh memory, and faulting it in page by page costs more than
// the conversion itself; huge pages cut the number of faults by 512. Only advice: where the system
// does not take it, nothing changes.
void AdviseHugePages(std::string& buffer) {
    constexpr std::size_t kHugePage = 2u << 20;
    if (buffer.capacity() < 2 * kHugePage) {
        return;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + buffer.capacity()) & ~(kHugePage - 1);
    if (first < last) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

// The output is the input with a byte inserted here and there, so it is built from bulk copies of
// the stretches between insertions.
class Normaliser {
public:
    explicit Normaliser(std::string_view bytes) : in_(bytes) {
        out_.reserve(bytes.size() + bytes.size() / 16 + 1);
        AdviseHugePages(out_);
    }

    std::string Run() {
        std::size_t at = 0;
        if constexpr (std::endian::native == std::endian::little) {
            at = SkipWellFormedWords();
        }
        for (; at < in_.size(); ++at) {
            Step(at);
        }
        out_.append(in_.substr(copied_));
        if (pendingCr_) {
            out_.push_back('\n');
        }
        return std::move(out_);
    }

private:
    // Takes eight bytes at a time and looks at single bytes only in words that hold a lone CR or
    // LF. A word needs nothing when its LF bytes stand exactly one place after its CR bytes (or
    // after a CR that ended the previous word); a CR in its last byte is settled by the next word.
    std::size_t SkipWellFormedWords() {
        constexpr std::size_t kWord = sizeof(std::uint64_t);
        std::size_t at = 0;
        // The mark of an LF due in the first byte of the next word, kept local so that the loop
        // carries it in a register.
        std::uint64_t dueLf = 0;
        for (; at + kWord <= in_.size(); at += kWord) {
            std::uint64_t word;
            std::memcpy(&word, in_.data() + at, kWord);
            const std::uint64_t crs = BytesEqualTo(word, '\r');
            const std::uint64_t lfs = BytesEqualTo(word, '\n');
            if (lfs == ((crs << 8) | dueLf)) [[likely]] {
                dueLf = crs >> 56;
                continue;
            }
            pendingCr_ = dueLf != 0;
            for (std::size_t i = at; i < at + kWord; ++i) {
                Step(i);
            }
            dueLf = pendingCr_ ? kFirstByteMark : 0;
        }
        pendingCr_ = dueLf != 0;
        return at;
    }

    void Step(std::size_t at) {
        const char byte = in_[at];
        if (byte == '\n') {
            if (!pendingCr_) {
                InsertBefore(at, '\r');
            }
            pendingCr_ = false;
            return;
        }
        if (pendingCr_) {
            InsertBefore(at, '\n');
        }
        pendingCr_ = byte == '\r';
    }

    void InsertBefore(std::size_t at, char byte) {
        out_.append(in_.substr(copied_, at - copied_));
        out_.push_back(byte);
        copied_ = at;
    }

    std::string_view in_;
    std::string out_;
    std::size_t copied_ = 0; // the input before this index is in out_ already
    bool pendingCr_ = false; // the byte before is a CR still waiting for its LF
};

} // namespace

std::string NormaliseLineBreaks(std::string_view bytes) {
    return Normaliser(bytes).Run();
}

std::string NormaliseLineBreaks(std::string&& bytes) {
    if (HasOnlyCrLfBreaks(bytes)) {
        return std::move(bytes);
    }
    return Normaliser(bytes).Run();
}

} // namespace session
