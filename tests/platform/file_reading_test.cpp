#include "platform/file_reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// How long a child may take over a step that must not wait for anything: a FIFO without a writer
// would block it for good, so the test ends it and fails rather than hanging.
constexpr unsigned kPatienceSeconds = 10;

bool with_patience() {
    ::alarm(kPatienceSeconds);
    return true;
}

// The errno a FileReader fails to open `name` with, in a child that may not block; -1 when it
// opens, -2 when the child did not report in time.
int open_error_in_child(const std::string& name) {
    const test_support::ChildOutcome outcome = test_support::run_in_child(with_patience, [&] {
        try {
            FileReader file(name);
        } catch (const FileReadFailure& failure) {
            throw AppError(failure.stage == FileReadFailure::Stage::kOpen ? "open" : "read",
                           failure.error);
        }
        throw AppError("opened", -1);
    });
    return outcome.ran ? outcome.io_code : -2;
}

class FileReading : public ::testing::Test {
  protected:
    const test_support::ScratchFolder scratch_{"vb-file-reading"};
};

// Every reader of the program opens through FileReader: only a regular file is read. The others
// are refused at once, a FIFO that nobody writes to included.
TEST_F(FileReading, OnlyARegularFileIsOpened) {
    test_support::write_file_bytes("regular", "abc");
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    fs::create_directory("folder");
    fs::create_symlink("fifo", "link to the fifo");
    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"regular", -1},     {"fifo", EACCES},           {"link to the fifo", EACCES},
        {"folder", EISDIR},  {"/dev/zero", EACCES},      {"/dev/null", EACCES},
        {"missing", ENOENT}, {"regular/below", ENOTDIR},
    };
    for (const auto& c : cases) EXPECT_EQ(open_error_in_child(c.name), c.error) << c.name;
}

TEST_F(FileReading, APictureThatIsAFifoCannotBeOpened) {
    ASSERT_EQ(::mkfifo("dos.bmp", 0644), 0);
    const test_support::ChildOutcome outcome =
        test_support::run_in_child(with_patience, [] { load_bitmap_file("dos.bmp"); });
    ASSERT_TRUE(outcome.ran) << "loading a FIFO did not end";
    EXPECT_EQ(outcome.message, "Impossible d'ouvrir le fichier dos.bmp");
}

TEST_F(FileReading, ReadsInPiecesToTheEnd) {
    test_support::write_file_bytes("file", "0123456789");
    FileReader file("file");
    EXPECT_EQ(file.size_when_opened(), 10u);
    std::vector<std::uint8_t> piece(4);
    std::string got;
    for (std::size_t n; (n = file.read(piece)) > 0;) got.append(piece.begin(), piece.begin() + n);
    EXPECT_EQ(got, "0123456789");
    EXPECT_EQ(read_whole_file("file").size(), 10u);
}

// A sparse file's holes read as zeros; a reader that would only skip them passes them without
// reading them, and a hole that runs to the end ends the file.
TEST_F(FileReading, PassesHolesOnlyWhenAsked) {
    constexpr off_t kHole = 64 << 20;
    {
        const int fd = ::open("sparse", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "ab", 2), 2);
        ASSERT_EQ(::pwrite(fd, "cd", 2, kHole), 2);
        ASSERT_EQ(::ftruncate(fd, 2 * kHole), 0);
        ::close(fd);
    }
    struct stat st {};
    ASSERT_EQ(::stat("sparse", &st), 0);
    if (st.st_blocks * 512 >= kHole) GTEST_SKIP() << "this file system keeps no holes";

    // The data lies in two blocks, one on each side of the first hole; reading past holes gives
    // those blocks (the zeros around "ab" and "cd" within them included) and nothing else.
    FileReader file("sparse");
    std::vector<std::uint8_t> piece(1024);
    std::string got;
    for (std::size_t n; (n = file.read(piece, true)) > 0;)
        got.append(piece.begin(), piece.begin() + n);
    EXPECT_LT(got.size(), std::size_t(1) << 20);
    EXPECT_TRUE(got.starts_with("ab"));
    EXPECT_NE(got.find("cd"), std::string::npos);

    FileReader plain("sparse");
    std::vector<std::uint8_t> pair(2);
    ASSERT_EQ(plain.read(pair), 2u);
    ASSERT_EQ(plain.read(pair), 2u);
    EXPECT_EQ(pair, (std::vector<std::uint8_t>{0, 0})) << "not asked, the hole reads as zeros";
}

}  // namespace
}  // namespace vb
