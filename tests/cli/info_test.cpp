/*
 * Tests the command-line info command, and the one wording that extract, info and render share for
 * a file of the wrong format. Each test writes files into a temporary folder, runs the command
 * through RunCli, and checks the exit status, standard output and per-file messages on standard
 * error. Drawing builds the drawings, and Fields splits each tab-separated output line so its
 * fields can be compared.
 */
#include <cstdint>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/cli.h"
#include "cli/cli_util.h"
#include "fixtures/cli_run.h"
#include "fixtures/jww_builder.h"
#include "fixtures/temp_dir.h"
#include "util/paths.h"

namespace glyphgrab::cli {
namespace {

using testing::CliRun;
using testing::RunCli;

// Builds a drawing whose header declares version 600 and holds the given memo, followed by two
// zero counts and nothing else.
std::vector<std::uint8_t> Drawing(const testing::Txt& memo) {
  testing::JwArchiveWriter w(600);
  testing::JwwHeaderFields spec;
  spec.memo = memo;
  WriteJwwHeader(w, spec);
  w.Count(0).Count(0);
  return w.bytes();
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream s(line);
  for (std::string f; std::getline(s, f, '\t');) out.push_back(f);
  // getline yields nothing after a final tab, so an empty last field is added here; a line that
  // ends in a tab still gives six fields.
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

TEST(CliInfo, SixFieldsPerFileErrorsOnStderr) {
  testing::TempDir dir;
  const auto bytes = Drawing(testing::Txt::Sjis(u"平面図\r\n１／１００"));
  dir.Write("Plan.JWW", bytes);
  // Keeps only the first 100 bytes, so reading stops inside the drawing, yet the file still gets
  // an output line whose version field is empty.
  dir.Write("cut.jww", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100));
  const std::string folder = dir.folder();
  // The missing file and the folder get no output line, only a message on stderr, and either fault
  // makes the exit status an error.
  const CliRun r = RunCli({"info", folder + "Plan.JWW", folder + "missing.jww", folder + "cut.jww", folder});
  EXPECT_EQ(r.status, kExitError);
  std::stringstream lines(r.out);
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  EXPECT_FALSE(std::getline(lines, extra));
  const auto f = Fields(first);
  ASSERT_EQ(f.size(), 6u) << first;
  EXPECT_EQ(f[0], "Plan.JWW");
  EXPECT_EQ(f[1], ".jww");
  // The memo's line break is dropped from the field.
  EXPECT_EQ(f[2], "平面図１／１００");
  // The time field is checked only by its length and by a '/' after its first four characters.
  EXPECT_EQ(f[3].size(), 19u);
  EXPECT_EQ(f[3][4], '/');
  EXPECT_EQ(f[4], std::to_string(bytes.size()));
  EXPECT_EQ(f[5], "600");
  const auto g = Fields(second);
  ASSERT_EQ(g.size(), 6u) << second;
  EXPECT_EQ(g[0], "cut.jww");
  EXPECT_EQ(g[5], "");
  EXPECT_NE(r.err.find(folder + "missing.jww: no such file\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(folder + "cut.jww: reading stopped at byte 100\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(folder + ": is a folder\n"), std::string::npos) << r.err;

  // A memo of two bytes that do not decode is reported on stderr but leaves the exit status ok.
  dir.Write("bad.jww", Drawing(testing::Txt(std::string("\x85\x40"))));
  const CliRun bad = RunCli({"info", folder + "bad.jww"});
  EXPECT_EQ(bad.status, kExitOk);
  EXPECT_NE(bad.err.find("bad.jww: 2 undecodable bytes\n"), std::string::npos) << bad.err;
}

TEST(CliInfo, JsonDocument) {
  testing::TempDir dir;
  dir.Write("a.jww", Drawing("say \"hi\"\r\n"));
  const CliRun r = RunCli({"info", "--json", dir.folder() + "a.jww"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_TRUE(r.err.empty());
  // rfind at position 0 checks only that the output starts with the opening of the files array.
  EXPECT_EQ(r.out.rfind("{\"files\":[\n{\"path\":", 0), 0u) << r.out;
  // The expected memo has lost both its space and its line break, and its quotes are escaped.
  EXPECT_NE(r.out.find("\"name\":\"a.jww\",\"type\":\".jww\",\"memo\":\"say\\\"hi\\\"\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"version\":\"600\"}\n]}\n"), std::string::npos) << r.out;
}

TEST(CliInfo, UsageErrors) {
  // Running with no path, or with an unknown option, is a usage error that prints nothing on
  // stdout.
  for (const auto& args : std::vector<std::vector<std::string>>{{"info"}, {"info", "--bogus", "x"}}) {
    const CliRun r = RunCli(args);
    EXPECT_EQ(r.status, kExitError);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace glyphgrab::cli

namespace glyphgrab::cli {
namespace {

// The same fault is worded once, whichever command meets it, and is an error in each.
TEST(CliWording, ANotFormatFileIsTheSameFaultEverywhere) {
  testing::TempDir dir;
  dir.Write("fake.jww", "not a drawing at all");
  const std::string file = (dir.path() / "fake.jww").string();
  // Each command must print exactly this one line on stderr, and nothing more.
  const std::string expected = file + ": not a .jww file of an accepted version\n";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"extract", file}, {"extract", "--json", file}, {"info", file}, {"info", "--json", file},
           {"render", file, "-o", (dir.path() / "o.svg").string()}}) {
    const testing::CliRun r = testing::RunCli(args);
    EXPECT_EQ(r.err, expected) << args[0];
    EXPECT_EQ(r.status, kExitError) << args[0];
  }
}

// A drawing of another format is refused by its first bytes, before the rest is read:
// files of a terabyte (sparse, garbage at the start) are refused at once by extract,
// info and render, and a search passes over the drawings and symbols, where reading them
// whole would never end or run out of memory.
TEST(CliWording, AHugeFileOfAnotherFormatIsRefusedByItsStart) {
  testing::TempDir dir;
  dir.Write("tree/needle.txt", "the needle\n");
  for (const char* name : {"huge.jww", "huge.jws", "huge.jwc", "huge.jwk", "huge.bak"}) {
    // The search reads every JWC and JWK file whole, identified or not: they stay apart.
    const std::string_view n = name;
    // Only the .jww and .jws files share the searched tree with the needle.
    const std::string folder = n.ends_with(".jww") || n.ends_with(".jws") ? "tree/" : "other/";
    // The file starts with a drawing's marker text, then it is resized below to a huge size.
    const std::filesystem::path path = dir.Write(folder + name, "JwwData. but not a drawing at all");
    std::error_code ec;
    // Shifting 1 by 40 gives a terabyte; where the file system has no sparse files the resize
    // fails and the test is skipped.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 40, ec);
    if (ec) GTEST_SKIP() << "no sparse files here: " << ec.message();
    const std::string file = path.string();
    // The expected reason comes from NotFormatReason, not from a fixed string.
    const std::string expected = file + ": " + NotFormatReason(NativeToPath(file)) + "\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"extract", file}, {"info", file}, {"render", file, "-o", (dir.path() / "o.svg").string()}}) {
      const testing::CliRun r = testing::RunCli(args);
      EXPECT_EQ(r.err, expected) << name << ' ' << args[0];
      EXPECT_EQ(r.status, kExitError) << name << ' ' << args[0];
    }
  }
  const testing::CliRun r = testing::RunCli({"search", "--contents", (dir.path() / "tree").string(), "needle"});
  // The tree holds three files, needle.txt, huge.jww and huge.jws, and only one of them matches.
  EXPECT_EQ(r.err, "検索終了：対象3ファイル中、1ファイル\n");  // none of them unreadable
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_NE(r.out.find("needle.txt"), std::string::npos);
}

}  // namespace
}  // namespace glyphgrab::cli
