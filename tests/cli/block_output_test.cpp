#include "cli/block_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include "fixtures/temp_dir.h"

namespace glyphgrab::cli {
namespace {

// A file to write to and read back ("w+b").
std::FILE* Scratch(const testing::TempDir& dir) {
  return std::fopen((dir.path() / "out").string().c_str(), "w+b");
}

// What has reached the file so far.
std::string Written(std::FILE* f) {
  std::string s;
  std::fflush(f);
  const long end = std::ftell(f);
  std::rewind(f);
  s.resize(static_cast<std::size_t>(end));
  if (end > 0) {
    EXPECT_EQ(std::fread(s.data(), 1, s.size(), f), s.size());
  }
  std::fseek(f, 0, SEEK_END);
  return s;
}

TEST(BlockOutput, BlocksReachTheFileWholeAndInOrder) {
  testing::TempDir dir;
  std::FILE* f = Scratch(dir);
  ASSERT_NE(f, nullptr);
  std::string expected;
  {
    BlockOutput blocks(f, 1000);
    std::ostream out(&blocks);
    out << "first line\n";
    EXPECT_EQ(Written(f), "") << "a line alone stays in the block";
    for (int k = 0; k < 500; ++k) {
      const std::string piece = std::string(static_cast<std::size_t>(k % 37), 'x') + std::to_string(k);
      out << piece << '\n';
      expected += piece + '\n';
    }
    EXPECT_EQ(Written(f).size() % 1000, 0u) << "only whole blocks before the end";
  }
  EXPECT_EQ(Written(f), "first line\n" + expected);
  std::fclose(f);
}

TEST(BlockOutput, WholeLinesPassOnAsEachEnds) {
  testing::TempDir dir;
  std::FILE* f = Scratch(dir);
  ASSERT_NE(f, nullptr);
  BlockOutput lines(f, 64, true);
  std::ostream err(&lines);
  err << "path" << ": " << "permission denied";
  EXPECT_EQ(Written(f), "");
  err << '\n';
  EXPECT_EQ(Written(f), "path: permission denied\n");
  err << "two\nlines\n";
  EXPECT_EQ(Written(f), "path: permission denied\ntwo\nlines\n");
  const std::string longLine(200, 'y');
  err << longLine << '\n';
  EXPECT_EQ(Written(f), "path: permission denied\ntwo\nlines\n" + longLine + '\n');
  std::fclose(f);
}

TEST(BlockOutput, FailedWriteIsSaidAndLaterOutputDropped) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (!full) GTEST_SKIP() << "no /dev/full";
  BlockOutput blocks(full, 16);
  std::ostream out(&blocks);
  out << std::string(100, 'z');
  EXPECT_FALSE(blocks.good());
  out.clear();
  out << "more\n";
  out.flush();
  EXPECT_FALSE(blocks.good());
  std::fclose(full);
}

#ifdef __GLIBC__
// A file whose writes all succeed and whose close fails with `closeError` (0: succeeds),
// as on a network file system that reports a lost write only then.
std::FILE* FailingAtClose(int* closeError) {
  cookie_io_functions_t io{};
  io.write = [](void*, const char*, std::size_t n) -> ssize_t { return static_cast<ssize_t>(n); };
  io.close = [](void* cookie) {
    errno = *static_cast<int*>(cookie);
    return errno == 0 ? 0 : -1;
  };
  return fopencookie(closeError, "w", io);
}

// The close of the output is checked as every write is: a failure there is exit status
// 2 with a message, but a reader that went away is not told of.
TEST(CloseOutput, AFailedCloseIsAWriteError) {
  const struct {
    int closeError;
    int status;
    std::string err;
  } cases[] = {
      {0, 0, ""}, {0, 1, ""}, {EIO, 2, "glyphgrab-cli: write error: Input/output error\n"},
      {ENOSPC, 2, "glyphgrab-cli: write error: No space left on device\n"}, {EPIPE, 2, ""}};
  for (auto c : cases) {
    std::FILE* f = FailingAtClose(&c.closeError);
    ASSERT_NE(f, nullptr);
    BlockOutput blocks(f, 64);
    std::ostream out(&blocks);
    std::ostringstream err;
    out << "some output\n";
    EXPECT_EQ(CloseOutput(out, blocks, f, c.status == 2 ? 0 : c.status, err), c.status) << c.closeError;
    EXPECT_EQ(err.str(), c.err) << c.closeError;
  }
}
#endif

}  // namespace
}  // namespace glyphgrab::cli
