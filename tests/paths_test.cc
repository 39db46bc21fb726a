// How paths are taken apart on each system: "/" separates folders everywhere; on Windows "\"
// does too and a path may start with a drive, a network share or "\\?\", while elsewhere a
// backslash or a colon is an ordinary character of a name.
#include <gtest/gtest.h>

#include "data/os_file.h"
#include "data/paths.h"

namespace qvr {
namespace {

// Runs the path functions over tables of inputs and compares the strings or kinds they return.
// Where the systems differ, a row holds one wanted result for each, and kWindows picks the column,
// so a path like "C:\Liga\league.drs" is checked on both: as drive, folder and name on Windows, as
// one long name elsewhere. kWindows comes from os::IsSeparator, so the expectations follow what
// that function says of a backslash. The table of kinds needs one column, since its only separator
// is "/".
const bool kWindows = os::IsSeparator('\\');

// Only a dot after the last separator starts an extension. In "C:\Liga.2001\league" Windows finds
// none and appends, giving "C:\Liga.2001\league.tms"; elsewhere the whole text is one name, cut at
// its only dot to "C:\Liga.tms". A leading dot counts too, so ".hidden" is replaced whole. The new
// ending is added as given: "Stats.xml" brings no dot before it, and "" just drops the old one.
TEST(Paths, ReplaceExtensionWorksOnTheFileNamePartOnly) {
  const struct {
    const char* path;
    const char* extension;
    const char* posix;
    const char* windows;
  } cases[] = {
      {"league.ros", ".tms", "league.tms", "league.tms"},
      {"/home/gm/league.drs", ".ros", "/home/gm/league.ros", "/home/gm/league.ros"},
      {"/home/gm.old/league", ".tms", "/home/gm.old/league.tms", "/home/gm.old/league.tms"},
      {"C:\\Liga\\league.drs", ".tms", "C:\\Liga\\league.tms", "C:\\Liga\\league.tms"},
      {"C:\\Liga.2001\\league", ".tms", "C:\\Liga.tms", "C:\\Liga.2001\\league.tms"},
      {"C:\\Liga.2001/league", ".tms", "C:\\Liga.2001/league.tms", "C:\\Liga.2001/league.tms"},
      {"D:league", ".ros", "D:league.ros", "D:league.ros"},
      {"D:.hidden", ".tms", "D:.tms", "D:.tms"},
      {"\\\\server\\share.x\\league", ".tms", "\\\\server\\share.tms", "\\\\server\\share.x\\league.tms"},
      {"\\\\?\\C:\\Liga\\league.ros", "Stats.xml", "\\\\?\\C:\\Liga\\leagueStats.xml",
       "\\\\?\\C:\\Liga\\leagueStats.xml"},
      {"my.folder\\league", ".ros", "my.ros", "my.folder\\league.ros"},
      {"/a/.hidden", ".tms", "/a/.tms", "/a/.tms"},
      {"league.ros", "", "league", "league"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceExtension(c.path, c.extension), kWindows ? c.windows : c.posix) << c.path;
}

// A root keeps its separator, because "C:" alone means the drive's current folder and not "C:\".
// Otherwise just the last separator goes, so "a//league.ros" gives "a/". A path without a folder
// gives ".".
TEST(Paths, TheFolderOfAPathAndANameJoinedToIt) {
  const struct {
    const char* path;
    const char* posix;
    const char* windows;
  } folders[] = {
      {"league.ros", ".", "."},
      {"/league.ros", "/", "/"},
      {"/home/gm/league.ros", "/home/gm", "/home/gm"},
      {"a//league.ros", "a/", "a/"},
      {"C:\\Liga\\league.ros", ".", "C:\\Liga"},
      {"C:\\league.ros", ".", "C:\\"},
      {"C:league.ros", ".", "C:"},
      {"C:/Liga/league.ros", "C:/Liga", "C:/Liga"},
      {"\\\\server\\share\\league.ros", ".", "\\\\server\\share\\"},
      {"\\\\server\\share\\Liga\\league.ros", ".", "\\\\server\\share\\Liga"},
      {"\\\\?\\C:\\league.ros", ".", "\\\\?\\C:\\"},
      {"\\\\?\\UNC\\server\\share\\league.ros", ".", "\\\\?\\UNC\\server\\share\\"},
      {"\\league.ros", ".", "\\"},
  };
  for (const auto& c : folders) EXPECT_EQ(FolderOfPath(c.path), kWindows ? c.windows : c.posix) << c.path;

  // "." adds no prefix, and a folder that already ends in a separator gets no second one. On
  // Windows "C:" is joined without one, since "C:\new.drs" would be a file in the root.
  const struct {
    const char* folder;
    const char* posix;
    const char* windows;
  } joined[] = {
      {".", "new.drs", "new.drs"},
      {"/", "/new.drs", "/new.drs"},
      {"/home/gm", "/home/gm/new.drs", "/home/gm/new.drs"},
      {"C:\\Liga", "C:\\Liga/new.drs", "C:\\Liga\\new.drs"},
      {"C:\\", "C:\\/new.drs", "C:\\new.drs"},
      {"C:", "C:/new.drs", "C:new.drs"},
      {"C:/Liga", "C:/Liga/new.drs", "C:/Liga/new.drs"},  // the folder's own separator
      {"C:\\Users/gm", "C:\\Users/gm/new.drs", "C:\\Users/gm/new.drs"},
      {"\\\\server\\share\\", "\\\\server\\share\\/new.drs", "\\\\server\\share\\new.drs"},
  };
  for (const auto& c : joined) EXPECT_EQ(JoinPath(c.folder, "new.drs"), kWindows ? c.windows : c.posix) << c.folder;

  // A path that ends in a separator has an empty name; the last folder is not taken instead.
  const struct {
    const char* path;
    const char* posix;
    const char* windows;
  } names[] = {
      {"league.ros", "league.ros", "league.ros"},
      {"/home/gm/league.ros", "league.ros", "league.ros"},
      {"C:\\Liga\\league.ros", "C:\\Liga\\league.ros", "league.ros"},
      {"C:league.ros", "C:league.ros", "league.ros"},
      {"\\\\server\\share\\league.ros", "\\\\server\\share\\league.ros", "league.ros"},
      {"/home/gm/", "", ""},
  };
  for (const auto& c : names) EXPECT_EQ(FileNameOfPath(c.path), kWindows ? c.windows : c.posix) << c.path;
}

// Only the last extension of the name part decides: "league.ros.bak" and "my.ros/league" have no
// kind, while a bare ".ros" is a roster.
TEST(Paths, TheKindOfALeagueFileIsItsExtensionInAnyCase) {
  const struct {
    const char* path;
    std::optional<LeagueFileKind> kind;
  } cases[] = {
      {"league.ros", LeagueFileKind::Roster}, {"dir/LEAGUE.ROS", LeagueFileKind::Roster},
      {"a.Drs", LeagueFileKind::Database},    {"x/y.tMs", LeagueFileKind::Team},
      {"league.txt", std::nullopt},           {"league", std::nullopt},
      {"my.ros/league", std::nullopt},        {"league.ros.bak", std::nullopt},
      {".ros", LeagueFileKind::Roster},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfName(c.path), c.kind) << c.path;
}

}  // namespace
}  // namespace qvr
