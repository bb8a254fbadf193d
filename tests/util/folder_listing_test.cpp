/*
 * Tests the folder helpers. MaskMatches checks wildcard matching. ListFolderFiles gives rows
 * (name, size, date, time, dirf) for plain files and links to plain files, in the order shown.
 * ListFolderFileNames and ListFolderFileStamps must give the same names as ListFolderFiles. Each
 * test creates entries in a testing::TempDir and compares names through Names. The failure cases
 * show that a missing folder empties the caller's outputs and reports ENOENT.
 */
#include "util/folder_listing.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "util/paths.h"

namespace glyphgrab {
namespace {

// Keeps the rows' order, so comparisons also check the listing's sort.
std::vector<std::u16string> Names(const FolderListing& rows) {
  std::vector<std::u16string> names;
  for (const auto& r : rows) names.push_back(r.name);
  return names;
}

// The cases show that "?" takes exactly one character of any kind ("$" included), "*" may take
// none, and ASCII letters match in either case while full-width letters do not match ASCII ones.
TEST(MaskMatches, WindowsWildcards) {
  struct Case {
    std::u16string mask, name;
    bool match;
  } cases[] = {
      {u"*", u"anything", true},        {u"*", u"", true},
      {u"*.jw?", u"a.jww", true},       {u"*.jw?", u"a.JW$", true},
      {u"*.jw?", u"a.jwwx", false},     {u"*.jww", u"A.JWW", true},
      {u"*.htm*", u"x.html", true},     {u"*.htm*", u"x.HTM", true},
      {u"*.txt", u"a.txt.bak", false},  {u"a?c", u"abc", true},
      {u"a?c", u"ac", false},           {u"*.jwc", u"図面.ＪＷＣ", false},
      {u"*a*b*c", u"xaybzc", true},     {u"*a*b*c", u"xaybz", false},
      {u"*.csv", u".csv", true},
  };
  // The failure message carries the name's length, not the name itself.
  for (const auto& c : cases) EXPECT_EQ(MaskMatches(c.mask, c.name), c.match) << c.name.size();
}

// In the expected order, ".hidden" comes first and "A.jws" precedes "a.JWW" as "s" precedes "w",
// so case is ignored. The folder and the dangling link are absent, and the link to c.txt is kept.
TEST(ListFolderFiles, PlainFilesOnlyInNtfsOrder) {
  testing::TempDir dir;
  for (const char* n : {"b.jww", "A.jws", "a.JWW", "c.txt", ".hidden.jww", "Z.jw$"}) dir.Write(n, "x");
  dir.MakeDir("sub.jww");
  std::filesystem::create_symlink(dir.path() / "c.txt", dir.path() / "link.jww");
  std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "dangling.jww");

  const std::u16string folder = NativeToPath(dir.folder());
  EXPECT_EQ(Names(ListFolderFiles(folder, u"*.jw?")),
            (std::vector<std::u16string>{u".hidden.jww", u"A.jws", u"a.JWW", u"b.jww", u"link.jww", u"Z.jw$"}));
  EXPECT_EQ(Names(ListFolderFiles(folder, u"*.txt")), (std::vector<std::u16string>{u"c.txt"}));
  EXPECT_TRUE(ListFolderFiles(folder, u"*.csv").empty());
  // Without the trailing delimiter the folder is found all the same.
  EXPECT_EQ(ListFolderFiles(RemoveTrailingDelim(folder), u"*").size(), 7u);

  // Starts with one stale row to show that a failed listing empties it.
  FolderListing rows{TFileField{}};
  EXPECT_FALSE(ListFolderFiles(folder + u"missing/", u"*", rows));
  EXPECT_TRUE(rows.empty());
}

// The names alone are the rows' names, whatever kind each entry is: links to plain files
// count, links to folders, dangling links, loops and FIFOs do not.
TEST(ListFolderFileNames, TheNamesOfTheListing) {
  testing::TempDir dir;
  // Sizes that tell the files apart.
  std::size_t size = 0;
  // ++size gives the seven files the lengths 1 to 7, so a stamp taken from the wrong file shows
  // up.
  for (const char* n : {"b.jww", "A.jws", "a.JWW", "c.txt", ".hidden.jww", "Z.jw$", "ｚ.jwk"}) dir.Write(n, std::string(++size, 'x'));
  dir.MakeDir("sub.jww");
  std::filesystem::create_symlink(dir.path() / "c.txt", dir.path() / "link.jww");
  std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "dangling.jww");
  std::filesystem::create_symlink(dir.path() / "sub.jww", dir.path() / "folder-link.jww");
  // A link that points at itself, so following it never reaches a file.
  std::filesystem::create_symlink(dir.path() / "loop.jww", dir.path() / "loop.jww");
  ASSERT_EQ(::mkfifo((dir.folder() + "pipe.jww").c_str(), 0600), 0);

  const std::u16string folder = NativeToPath(dir.folder());
  // The stale entry shows the call replaces the vector instead of appending to it.
  std::vector<std::u16string> names{u"stale"};
  ASSERT_TRUE(ListFolderFileNames(folder, names));
  EXPECT_EQ(names, Names(ListFolderFiles(folder, u"*")));
  // Eight names: the seven files plus link.jww. The folder, the folder link, the dangling link,
  // the loop and the FIFO are left out.
  EXPECT_EQ(names.size(), 8u);
  ASSERT_TRUE(ListFolderFileNames(RemoveTrailingDelim(folder), names));
  EXPECT_EQ(names.size(), 8u);

  int error = 0;
  EXPECT_FALSE(ListFolderFileNames(folder + u"missing/", names, &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_TRUE(names.empty());

  // With the stamps: the same names in the same order, each with the size and time a
  // status query of the file gives (through the link for a link).
  std::vector<std::u16string> stamped{u"stale"};
  std::vector<FileStamp> stamps{FileStamp{}};
  ASSERT_TRUE(ListFolderFileStamps(folder, stamped, stamps));
  EXPECT_EQ(stamped, Names(ListFolderFiles(folder, u"*")));
  ASSERT_EQ(stamps.size(), stamped.size());
  for (std::size_t k = 0; k < stamped.size(); ++k) {
    struct stat st {};
    // stat follows links, so link.jww is expected to carry c.txt's size and time.
    ASSERT_EQ(::stat((dir.folder() + PathToNative(stamped[k])).c_str(), &st), 0);
    EXPECT_EQ(stamps[k].size, st.st_size) << k;
    // The stamp's mtime is nanoseconds since the epoch: seconds times 1000000000 plus the
    // nanosecond part.
    EXPECT_EQ(stamps[k].mtime, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec) << k;
  }
  EXPECT_FALSE(ListFolderFileStamps(folder + u"missing/", stamped, stamps, &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_TRUE(stamped.empty());
  EXPECT_TRUE(stamps.empty());
}

TEST(ListFolderFiles, ManyFilesAllListed) {
  testing::TempDir dir;
  for (int k = 0; k < 150; ++k) dir.Write("f" + std::to_string(k) + ".jww", "");
  // Each of the 150 files must be listed exactly once.
  EXPECT_EQ(ListFolderFiles(NativeToPath(dir.folder()), u"*.jww").size(), 150u);
}

TEST(ListFolderFiles, LocalTimeAndTrueSize) {
  testing::TempDir dir;
  const auto p = dir.Write("t.txt", "hello");
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from zero, so the row's date must show month 03.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 7;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 3;
  // -1 lets mktime decide whether daylight saving applies to that local time.
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  const timespec times[2] = {{t, 0}, {t, 0}};
  // Flags 0 follows links; both the access and the modification time get t.
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);

  // A sparse file beyond 2 GiB keeps its true size (no 32-bit wrap).
  const auto big = dir.Write("big.csv", "");
  // 3221225472 is 3 GiB, beyond 2^31, so a 32-bit size would wrap.
  ASSERT_EQ(::truncate(big.c_str(), 3221225472LL), 0);

  const FolderListing rows = ListFolderFiles(NativeToPath(dir.folder()), u"*");
  ASSERT_EQ(rows.size(), 2u);
  // big.csv sorts before t.txt, so index 0 is the big file.
  EXPECT_EQ(rows[0].name, u"big.csv");
  EXPECT_EQ(rows[0].size, 3221225472LL);
  EXPECT_EQ(rows[1].name, u"t.txt");
  EXPECT_EQ(rows[1].size, 5);
  EXPECT_EQ(rows[1].date, u"2024/03/07");
  EXPECT_EQ(rows[1].time, u"09:05:03");
  EXPECT_FALSE(rows[1].dirf);
}

}  // namespace
}  // namespace glyphgrab
