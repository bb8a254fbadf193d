// glyphgrab-cli as a process: output it could not write is an error, never a success.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CliProcess, OutputToAFullDiskIsAnError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  glyphgrab::testing::TempDir dir;
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "line " + std::to_string(i) + "\n";
  dir.Write("tree/big.txt", lines);
  const std::string root = dir.path().string();
  const std::string err = root + "/err";
  for (const std::string& args : {"extract --json '" + root + "/tree/big.txt'", "extract '" + root + "/tree/big.txt'",
                                 "info '" + root + "/tree/big.txt'", "tree '" + root + "'",
                                 "search '" + root + "' line", std::string("keys '@DA^V'")}) {
    const std::string command = std::string(GLYPHGRAB_CLI) + " " + args + " > /dev/full 2> '" + err + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << args;
    EXPECT_EQ(WEXITSTATUS(raw), 2) << args;
    EXPECT_NE(Slurp(err).find("glyphgrab-cli: write error: No space left on device"), std::string::npos)
        << args << ": " << Slurp(err);
  }
}

// A text file of more distinct lines than the memory allowed holds is that file's error
// (exit status 2, its name and the reason), not a crash; the next file is still listed.
TEST(CliProcess, MemoryRunningOutIsTheFilesError) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own memory does not fit under a cap";
#endif
  glyphgrab::testing::TempDir dir;
  std::string lines;
  for (int i = 0; i < 4000000; ++i) lines += "row " + std::to_string(10000000 + i) + " ok\n";
  dir.Write("huge.txt", lines);
  lines.clear();
  lines.shrink_to_fit();
  dir.Write("small.txt", "after the huge one\n");
  const std::string root = dir.path().string();
  const std::string command = "ulimit -v 250000; " + std::string(GLYPHGRAB_CLI) + " extract '" + root + "/huge.txt' '" +
                              root + "/small.txt' > '" + root + "/out' 2> '" + root + "/err'";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << Slurp(root + "/err");
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(Slurp(root + "/err"), root + "/huge.txt: cannot allocate memory\n");
  EXPECT_NE(Slurp(root + "/out").find("after the huge one\n"), std::string::npos);
}

}  // namespace
