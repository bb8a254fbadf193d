/*
 * Tests text extraction: lenient CSV field splitting, HTML title and body lines, text files in
 * UTF-8 and code page 932, stop requests, and a memory failure inside one of several files. The
 * CSV and HTML tests also feed each line in two pieces at every cut point. They expect the same
 * output as for the whole line, so the splitter and the HTML steps must carry partial state across
 * Feed calls whose lineEnds is false.
 */
#include "extract/text_extract.h"

#include "extract/html_text.h"

#include <cerrno>
#include <memory>
#include <new>

#include <gtest/gtest.h>

#include "extract/extract_driver.h"
#include "fixtures/temp_dir.h"
#include "util/paths.h"

namespace glyphgrab {
namespace {

using Lines = std::vector<std::u16string>;

TEST(Csv, LenientFieldRule) {
  struct Case {
    std::u16string line;
    Lines fields;
  } cases[] = {
      {u"a, b", {u"a", u"b"}},
      {u"a b", {u"a", u"b"}},
      {u"a b c", {u"a", u"b", u"c"}},
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a", u""}},
      {u",a", {u"", u"a"}},
      {u"x, y,,\"quoted, text\"", {u"x", u"y", u"", u"quoted, text"}},
      {u"\"say \"\"hi\"\"\",z", {u"say \"hi\"", u"z"}},
      {u"\"never closed, at all", {u"never closed, at all"}},
      {u"  \tlead", {u"lead"}},
      {u"全角　空白,x", {u"全角　空白", u"x"}},
      {u"", {}},
      {u"   ", {}},
      {std::u16string(u"a\0b", 3), {u"a", u"b"}},  // NUL separates and never stalls
  };
  for (const auto& c : cases) {
    // The failure message identifies the case by the line's length.
    EXPECT_EQ(SplitCsvFields(c.line), c.fields) << c.line.size();
    // A line given in two pieces splits as the whole line does.
    for (std::size_t cut = 0; cut <= c.line.size(); ++cut) {
      Lines fields;
      CsvFieldSplitter splitter;
      const auto add = [&](std::u16string_view f) { fields.emplace_back(f); };
      // With lineEnds false the splitter must hold back a partly read field; only the second call,
      // with true, may finish the line.
      splitter.Feed(std::u16string_view(c.line).substr(0, cut), false, add);
      splitter.Feed(std::u16string_view(c.line).substr(cut), true, add);
      EXPECT_EQ(fields, c.fields) << c.line.size() << " cut at " << cut;
    }
  }
}

// Runs the whole-file extractor with no stop check and returns the lines it listed.
Lines Html(const Lines& file) {
  ExtractionList list;
  ExtractHtmlLines(file, list, nullptr);
  return list.lines();
}

TEST(Html, TitleAndBody) {
  struct Case {
    const char* what;
    Lines file, out;
  } cases[] = {
      {"lower-case title", {u"<html><head><title>Plan A</title></head>"}, {u"Plan A"}},
      {"split title", {u"<TITLE>Plan", u"B</TITLE>"}, {u"PlanB"}},
      {"unclosed title", {u"<title>Never"}, {}},
      {"body text between tags",
       {u"<title>T</title>", u"<body>", u"<p>Hello <b>World</b></p>"},
       {u"T", u"Hello ", u"World"}},
      {"paragraph on the body line is lost", {u"<body><p>Lost</p>", u"<p>Kept</p>"}, {u"Kept"}},
      {"text after the last tag is dropped", {u"<body>", u"<p>a</p>tail"}, {u"a"}},
      {"text across lines joins", {u"<BODY>", u"<p>one", u"two</p>"}, {u"onetwo"}},
      {"no body", {u"<title>Only</title>", u"<p>x</p>"}, {u"Only"}},
      {"no entity decoding", {u"<body>", u"<p>a &amp; b</p>"}, {u"a &amp; b"}},
      {"a > before the next < stays text", {u"<body>", u"a > b <i>"}, {u"a > b "}},
      {"a lone > is consumed", {u"<body>", u"x>y<i>"}, {u"x>y"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Html(c.file), c.out) << c.what;
    // Any one line given in two pieces reads as the whole line.
    for (std::size_t k = 0; k < c.file.size(); ++k) {
      for (std::size_t cut = 0; cut <= c.file[k].size(); ++cut) {
        ExtractionList list;
        HtmlTitleStep title;
        HtmlBodyStep body;
        // Pass 0 feeds every line to the title step, pass 1 to the body step, so the title comes
        // before the body text, as in {"T", "Hello ", "World"}.
        for (int pass = 0; pass < 2; ++pass) {
          for (std::size_t i = 0; i < c.file.size(); ++i) {
            const std::u16string_view line = c.file[i];
            std::vector<TextPiece> pieces = {{line, true}};
            // Only line k is split; every other line arrives whole with lineEnds true.
            if (i == k) pieces = {{line.substr(0, cut), false}, {line.substr(cut), true}};
            for (const TextPiece& p : pieces) {
              if (pass == 0) title.Feed(p.text, p.lineEnds, list);
              else body.Feed(p.text, p.lineEnds, list, nullptr);
            }
          }
        }
        EXPECT_EQ(list.lines(), c.out) << c.what << ": line " << k << " cut at " << cut;
      }
    }
  }
}

TEST(Html, ManyTagsOnOneLineStopWithinTheLine) {
  std::u16string line = u"x";
  // The line is 400001 characters long, and the stop check answers true from its fifth call on.
  for (int k = 0; k < 100000; ++k) line += u"<b>t";
  int asked = 0;
  ExtractionList list;
  ExtractHtmlLines({u"<body>", line}, list, [&] { return ++asked > 4; });
  EXPECT_EQ(list.lines(), (Lines{u"x", u"t"}));  // the first run and the duplicate-free rest
  // With only two lines, more than four asks shows the check is asked within one line, not just
  // once per line.
  EXPECT_GT(asked, 4);
}

TEST(TextFiles, SameLinesFromUtf8AndCodePage932) {
  testing::TempDir dir;
  const std::u16string base = NativeToPath(dir.folder());
  // The same text is written as UTF-8 with a byte-order mark and in code page 932, both with CRLF
  // endings; the expected lines show the leading tab dropped and the inner double space kept.
  dir.Write("u.txt", "\xEF\xBB\xBF\xE5\x9B\xB3\xE9\x9D\xA2\r\n\tA  B\r\n");
  dir.Write("s.txt", "\x90\x7D\x96\xCA\r\n\tA  B\r\n");
  ExtractionList u, s;
  EXPECT_TRUE(ExtractTxt(base + u"u.txt", u, nullptr));
  EXPECT_TRUE(ExtractTxt(base + u"s.txt", s, nullptr));
  EXPECT_EQ(u.lines(), (Lines{u"図面", u"A  B"}));
  EXPECT_EQ(s.lines(), u.lines());

  ExtractionList none;
  // A missing file answers false and lists nothing.
  EXPECT_FALSE(ExtractCsv(base + u"missing.csv", none, nullptr));
  EXPECT_TRUE(none.lines().empty());
}

TEST(TextFiles, StopRequestEndsTheFilePartWay) {
  const Lines file = {u"one", u"two", u"three"};
  int asked = 0;
  ExtractionList list;
  // The check is asked before each line: calls 1 and 2 answer false, call 3 answers true, so
  // "three" is never listed.
  ExtractTxtLines(file, list, [&] { return ++asked > 2; });
  EXPECT_EQ(list.lines(), (Lines{u"one", u"two"}));

  ExtractionList csv;
  ExtractCsvLines({u"a,b", u"c"}, csv, [] { return true; });
  EXPECT_TRUE(csv.lines().empty());
}

// Memory running out while one file is read makes that file unreadable, with its texts
// taken back; the files before and after it are read as ever. The stop check, asked
// before every line, stands in for the allocation that fails.
TEST(TextFiles, MemoryRunningOutIsThatFilesError) {
  testing::TempDir dir;
  const std::u16string base = NativeToPath(dir.folder());
  dir.Write("a.txt", "alpha\nshared\n");
  dir.Write("huge.txt", "shared\nh1\nh2\nh3\nh4\nh5\n");
  dir.Write("c.txt", "h2\ngamma\n");
  ExtractionList list;
  std::vector<ExtractFileReport> reports;
  bool failed = false;
  // The list reaches 6 entries only while huge.txt is read, since a.txt adds three (its header,
  // alpha, shared). The throw happens once there, and later asks answer false.
  const auto stop = [&] {
    if (!failed && list.size() >= 6) {
      failed = true;
      throw std::bad_alloc();
    }
    return false;
  };
  const OptFlags opt{};
  ASSERT_NO_THROW(ExtractFiles({base + u"a.txt", base + u"huge.txt", base + u"c.txt"}, opt, *std::make_unique<TDocumentSet>(),
                               list, stop, &reports));
  EXPECT_TRUE(failed);
  // huge.txt keeps only its header, and h2 is listed again for c.txt, since huge.txt's texts were
  // taken back.
  EXPECT_EQ(list.lines(), (Lines{u"【a.txt】", u"alpha", u"shared", u"【huge.txt】", u"【c.txt】", u"h2", u"gamma"}));
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].outcome, ExtractFileReport::Outcome::kRead);
  EXPECT_EQ(reports[1].outcome, ExtractFileReport::Outcome::kCannotRead);
  // The bad_alloc becomes this file's error as ENOMEM, rather than leaving ExtractFiles.
  EXPECT_EQ(reports[1].error, ENOMEM);
  EXPECT_EQ(reports[1].listPos, 4u);
  EXPECT_EQ(reports[2].outcome, ExtractFileReport::Outcome::kRead);
}

}  // namespace
}  // namespace glyphgrab
