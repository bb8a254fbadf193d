/*
 * Tests WriteFileAtomic and WriteFileTail on a POSIX file system. Each test builds files in a
 * testing::TempDir, writes through the function under test, then checks the contents with Slurp
 * and the folder entries with Names. The Names check also shows that no temporary file was left
 * beside the target. The atomic-write cases cover a missing parent folder, kept mode bits, a kept
 * owner (as root), links, a folder in the way, and failures run as an unprivileged user. The tail
 * cases cover appending, replacing and cutting the end of a file, and the files a tail write must
 * refuse.
 */
#include "util/file_write.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "fixtures/unprivileged.h"
#include "util/paths.h"

namespace glyphgrab {
namespace {

namespace fs = std::filesystem;

// Copies the characters of s into a Bytes so test data can be written inline.
Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Binary mode keeps the bytes exactly as stored, so "\n" and empty contents compare as written.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted so the expected lists do not depend on directory iteration order; any leftover temporary
// file would show up as an extra name.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Converts a native path string into the u16string form the functions under test take.
std::u16string P(const fs::path& p) { return NativeToPath(p.string()); }

// Used as the other owner for files and links in the root-only cases.
constexpr uid_t kNobody = 65534;

TEST(WriteFileAtomic, CreatesAndReplacesLeavingNoTemporaryFile) {
  testing::TempDir dir;
  // Neither "sub" nor the file exists yet, so the first write must create the folder as well.
  const fs::path target = dir.path() / "sub" / "settings.dat";
  ASSERT_TRUE(WriteFileAtomic(P(target), B("first")));  // the missing folder is made
  EXPECT_EQ(Slurp(target), "first");

  // The mode is set before the replace and checked after it, so the replacing file must carry the
  // old 0640 bits.
  fs::permissions(target, fs::perms(0640));
  ASSERT_TRUE(WriteFileAtomic(P(target), B("second, longer")));
  EXPECT_EQ(Slurp(target), "second, longer");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));

  // Only root may chown to another uid, so the ownership check runs only then.
  if (::geteuid() == 0) {  // root keeps a user's file the user's
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
    ASSERT_TRUE(WriteFileAtomic(P(target), B("by root")));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
  }

  // Empty content is a valid write; the Names check after it shows that "sub" holds only the
  // target.
  ASSERT_TRUE(WriteFileAtomic(P(target), B("")));
  EXPECT_EQ(Slurp(target), "");
  EXPECT_EQ(Names(target.parent_path()), std::vector<std::string>{"settings.dat"});
}

TEST(WriteFileAtomic, SymbolicLinkStaysALink) {
  testing::TempDir dir;
  const fs::path real = dir.Write("real.dat", std::string_view("old"));
  const fs::path link = dir.path() / "link.dat";
  fs::create_symlink(real, link);
  // Writing through the link must change the file it points at and leave link.dat a symbolic link.
  ASSERT_TRUE(WriteFileAtomic(P(link), B("new")));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(real), "new");
}

// A link is followed only into a regular file of the writing user, set by that user: a
// planted link must not make root's save rewrite another file.
TEST(WriteFileAtomic, LinksIntoOtherFilesPlacesAreRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  // Each case breaks one condition: the target belongs to kNobody, the link belongs to kNobody, or
  // the target is a FIFO. Each must fail with EPERM and leave the link in place.
  const struct {
    const char* what;
    uid_t targetOwner, linkOwner;
    bool fifo;
  } cases[] = {
      {"another user's file", kNobody, 0, false},
      {"a link set by another user", 0, kNobody, false},
      {"not a regular file", 0, 0, true},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    const fs::path target = dir.path() / "target";
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    } else {
      // Recognisable content, compared after the refused write to show the target was not touched.
      dir.Write("target", std::string_view("root:x:0:0"));
      ASSERT_EQ(::chown(target.c_str(), c.targetOwner, c.targetOwner), 0);
    }
    const fs::path link = dir.path() / "glyphgrab.dat";
    fs::create_symlink(target, link);
    // lchown changes the owner of the link itself, not of the file it points at.
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    int error = 0;
    EXPECT_FALSE(WriteFileAtomic(P(link), B("settings"), &error)) << c.what;
    EXPECT_EQ(error, EPERM) << c.what;
    EXPECT_TRUE(fs::is_symlink(link)) << c.what;
    if (!c.fifo) {
      EXPECT_EQ(Slurp(target), "root:x:0:0") << c.what;
    }
  }
}

// A non-empty folder at the target path makes the write fail without removing the folder or
// leaving a temporary file; an empty path fails too.
TEST(WriteFileAtomic, FolderInTheWayFailsAndLeavesNothing) {
  testing::TempDir dir;
  dir.MakeDir("busy/inner");
  EXPECT_FALSE(WriteFileAtomic(P(dir.path() / "busy"), B("x")));
  EXPECT_TRUE(fs::is_directory(dir.path() / "busy" / "inner"));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"busy"});
  EXPECT_FALSE(WriteFileAtomic(u"", B("x")));
}

// Permission failures must keep the old file; checked as an unprivileged user.
TEST(WriteFileAtomic, NoPermissionKeepsTheOldFile) {
  testing::TempDir dir;
  const fs::path lockedFolder = dir.MakeDir("locked");
  const fs::path inLocked = dir.Write("locked/settings.dat", std::string_view("old settings"));
  const fs::path openFolder = dir.MakeDir("open");
  const fs::path readOnly = dir.Write("open/memo.txt", std::string_view("old memo"));
  fs::permissions(openFolder, fs::perms(0777));  // files may be created here
  fs::permissions(inLocked, fs::perms(0666));    // the file itself is writable
  fs::permissions(readOnly, fs::perms(0444));
  const testing::ReadOnlyFolder locked(dir.path(), lockedFolder);  // but not replaced

  // RunUnprivileged returns the lambda's result, and each wrongly successful write sets its own
  // bit: for example, 5 means the first and third writes went through.
  const int failures = testing::RunUnprivileged([&] {
    int bad = 0;
    // The file itself is writable but its folder is not, so a replace through a new file in that
    // folder must fail.
    if (WriteFileAtomic(P(inLocked), B("new"))) bad |= 1;
    if (WriteFileAtomic(P(readOnly), B("new"))) bad |= 2;
    if (WriteFileAtomic(P(lockedFolder / "fresh.dat"), B("new"))) bad |= 4;
    return bad;
  });
  EXPECT_EQ(failures, 0) << "a write without permission was reported as done";
  EXPECT_EQ(Slurp(inLocked), "old settings");
  EXPECT_EQ(Slurp(readOnly), "old memo");
  // Neither folder may gain a temporary or new file.
  EXPECT_EQ(Names(lockedFolder), std::vector<std::string>{"settings.dat"});
  EXPECT_EQ(Names(openFolder), std::vector<std::string>{"memo.txt"});
}

// The end of a file rewritten in place, and every file it must leave alone: one of
// another size (changed meanwhile), a link (WriteFileAtomic decides about links), a
// folder, a missing file.
TEST(WriteFileTail, RewritesTheEndOnlyOfTheFileItExpects) {
  testing::TempDir dir;
  const fs::path file = dir.Write("memo.txt", std::string_view("line 1\nline 2"));
  // Arguments are the expected current size, the offset to write from, the new tail, and the bytes
  // now between that offset and the end. Here size 13 and offset 13 append "2\nline 3", giving 21
  // bytes.
  ASSERT_TRUE(WriteFileTail(P(file), 13, 13, B("2\nline 3"), B("")));  // append
  EXPECT_EQ(Slurp(file), "line 1\nline 22\nline 3");
  // From offset 18 the file holds "e 3"; writing "e" there and cutting the rest gives 19 bytes.
  ASSERT_TRUE(WriteFileTail(P(file), 21, 18, B("e"), B("e 3")));  // replace and cut
  EXPECT_EQ(Slurp(file), "line 1\nline 22\nline");
  ASSERT_TRUE(WriteFileTail(P(file), 19, 7, B(""), B("line 22\nline")));  // cut
  EXPECT_EQ(Slurp(file), "line 1\n");

  const fs::path link = dir.path() / "link.txt";
  fs::create_symlink(file, link);
  const fs::path folder = dir.MakeDir("folder");
  const struct {
    const char* what;
    fs::path path;
    std::uint64_t size;
  } refused[] = {
      {"changed size", file, 6},
      {"a link", link, 7},
      {"a folder", folder, 7},
      {"missing", dir.path() / "gone.txt", 7},
  };
  for (const auto& c : refused) {
    int error = 0;
    // Each case passes its own size as both the size and the offset. The "changed size" case
    // passes 6 while memo.txt holds 7 bytes. Every case must fail with a nonzero error and leave
    // memo.txt unchanged.
    EXPECT_FALSE(WriteFileTail(P(c.path), c.size, c.size, B("x"), B(""), &error)) << c.what;
    EXPECT_NE(error, 0) << c.what;
    EXPECT_EQ(Slurp(file), "line 1\n") << c.what;
  }
  // A refused tail write must not create the missing file.
  EXPECT_FALSE(fs::exists(dir.path() / "gone.txt"));
}

}  // namespace
}  // namespace glyphgrab
