// Opening a file that another program holds locked: one that is writing it under a lock is not
// read half-written, and readers are denied nothing.

#include "ChildProcess.h"
#include "LockHolder.h"
#include "files/SafeFile.h"
#include "support/TemporaryFolder.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace files {
namespace {

namespace fs = std::filesystem;
using test::Failure;
using test::Lock;

struct ReadCase {
    const char* name;
    Lock held;
    bool opens;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadCaseTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCaseTest, OpensUnlessAnotherProgramIsWritingTheFile) {
    const ReadCase& c = GetParam();
    testing_support::TemporaryFolder folder;
    const fs::path file = folder / "list.fam";
    testing_support::WriteBytes(file, "surname\r\n");
    std::optional<std::string> read;
    Failure failure;
    {
        const test::LockHolder other(file, c.held);
        failure = test::FailureOf([&] { read = ReadFile(file, 1024); });
    }
    if (c.opens) {
        EXPECT_EQ(failure, Failure{});
        EXPECT_EQ(read, "surname\r\n");
    } else {
        EXPECT_EQ(failure, test::Raised<vcl::EFOpenError>("Cannot open file " + file.string()));
    }
    // The lock gone, the file opens again: the refused open took nothing of it.
    EXPECT_EQ(ReadFile(file, 1024), "surname\r\n");
}

const ReadCase kReadCases[] = {
    {"FlockExclusive", Lock::kFlockExclusive, false},
    {"FlockShared", Lock::kFlockShared, true},
    {"RecordWriteLock", Lock::kRecordWrite, false},
    {"RecordReadLock", Lock::kRecordRead, true},
    {"OpenFileWriteLock", Lock::kOpenFileWrite, false},
    {"OpenFileReadLock", Lock::kOpenFileRead, true},
};

INSTANTIATE_TEST_SUITE_P(Opening, ReadCaseTest, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace files
