// The two ways a script line is split into words: as a POSIX shell splits it, and where a
// backslash separates folders (Windows) with the backslash left alone.
#include <gtest/gtest.h>

#include "cli/script.h"
#include "data/os_file.h"

namespace qvr::cli {
namespace {

using Words = std::vector<std::string>;

TEST(ScriptQuoting, EachSystemSplitsLinesByItsOwnRules) {
  const struct {
    const char* line;
    std::optional<Words> posix;
    std::optional<Words> windows;
  } cases[] = {
      {"zero-hits a.ros", Words{"zero-hits", "a.ros"}, Words{"zero-hits", "a.ros"}},
      {"  zero-hits\t a.ros \r", Words{"zero-hits", "a.ros"}, Words{"zero-hits", "a.ros"}},
      {"zero-hits C:\\Liga\\a.ros", Words{"zero-hits", "C:Ligaa.ros"}, Words{"zero-hits", "C:\\Liga\\a.ros"}},
      {"zero-hits \"C:\\My Liga\\a.ros\"", Words{"zero-hits", "C:\\My Liga\\a.ros"},
       Words{"zero-hits", "C:\\My Liga\\a.ros"}},
      // A folder ending in a backslash: an escaped quote to a POSIX shell.
      {"zero-hits \"C:\\My Liga\\\" x", std::nullopt, Words{"zero-hits", "C:\\My Liga\\", "x"}},
      {"zero-hits 'C:\\My Liga\\'", Words{"zero-hits", "C:\\My Liga\\"}, Words{"zero-hits", "C:\\My Liga\\"}},
      {"zero-hits \\\\server\\share\\a.ros", Words{"zero-hits", "\\serversharea.ros"},
       Words{"zero-hits", "\\\\server\\share\\a.ros"}},
      {"retire My\\ League/a.ros", Words{"retire", "My League/a.ros"}, Words{"retire", "My\\", "League/a.ros"}},
      {"retire \"O'Brien's\"/a.ros", Words{"retire", "O'Brien's/a.ros"}, Words{"retire", "O'Brien's/a.ros"}},
      {"retire \"a \\\"b\\\"\"", Words{"retire", "a \"b\""}, Words{"retire", "a \\b\\"}},
      {"retire a#b.ros # comment", Words{"retire", "a#b.ros"}, Words{"retire", "a#b.ros"}},
      {"skills a.ros mod --by=-1", Words{"skills", "a.ros", "mod", "--by=-1"}, Words{"skills", "a.ros", "mod", "--by=-1"}},
      {"retire 'open", std::nullopt, std::nullopt},
      {"retire \"open", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitWords(c.line, Quoting::Posix), c.posix) << c.line;
    EXPECT_EQ(SplitWords(c.line, Quoting::Windows), c.windows) << c.line;
  }
}

// A command named back to the person (a script's failing line) reads as it was written, and
// splits again into the same words by either rule.
TEST(ScriptQuoting, WordsJoinedBackSplitIntoTheSameWords) {
  const struct {
    Words words;
    const char* posix;
    const char* windows;
  } cases[] = {
      {{"zero-hits", "league/a.ros"}, "zero-hits league/a.ros", "zero-hits league/a.ros"},
      {{"skills", "a.ros", "mod", "--by=-1"}, "skills a.ros mod --by=-1", "skills a.ros mod --by=-1"},
      {{"zero-hits", "My League/a.ros"}, "zero-hits 'My League/a.ros'", "zero-hits 'My League/a.ros'"},
      {{"zero-hits", "C:\\Liga\\a.ros"}, "zero-hits 'C:\\Liga\\a.ros'", "zero-hits C:\\Liga\\a.ros"},
      {{"retire", "O'Brien's/a.ros"}, "retire 'O'\"'\"'Brien'\"'\"'s/a.ros'", "retire 'O'\"'\"'Brien'\"'\"'s/a.ros'"},
      {{"retire", "'quoted'"}, "retire \"'\"'quoted'\"'\"", "retire \"'\"'quoted'\"'\""},
      {{"retire", "#1.ros", "a\"b", "$HOME", ""}, "retire '#1.ros' 'a\"b' '$HOME' ''", "retire '#1.ros' 'a\"b' '$HOME' ''"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinWords(c.words, Quoting::Posix), c.posix);
    EXPECT_EQ(JoinWords(c.words, Quoting::Windows), c.windows);
    EXPECT_EQ(SplitWords(c.posix, Quoting::Posix), c.words) << c.posix;
    EXPECT_EQ(SplitWords(c.windows, Quoting::Windows), c.words) << c.windows;
  }
}

TEST(ScriptQuoting, ScriptsFollowTheRulesOfTheSystemTheyRunOn) {
  EXPECT_EQ(NativeQuoting(), os::IsSeparator('\\') ? Quoting::Windows : Quoting::Posix);
  EXPECT_EQ(SplitWords("zero-hits a\\b.ros"), SplitWords("zero-hits a\\b.ros", NativeQuoting()));
}

}  // namespace
}  // namespace qvr::cli
