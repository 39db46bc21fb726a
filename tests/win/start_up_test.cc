// What qvrstuff.exe's command line asks for: a folder, a file (its folder, the file offered),
// the version, help, and the mistakes it says no to with one line.
#include <gtest/gtest.h>

#include "app/start_up.h"
#include "fixtures.h"

namespace qvr::win {
namespace {

using qvr::ReadStartUp;
using qvr::StartUp;

TEST(WinStartUp, ReadsAFolderAFileOrWhatIsAsked) {
  qvr::test::ScratchFolder dir;
  qvr::test::WriteBytes(dir / "league.ros", {});
  const std::string folder = [&] {
    std::string windows = dir.path();
    for (char& c : windows)
      if (c == '/') c = '\\';
    return windows;
  }();
  const struct {
    std::vector<std::string> arguments;
    StartUp::Kind kind;
    std::string folder, file, error;
  } cases[] = {
      {{}, StartUp::Kind::Window, "", "", ""},
      {{dir.path()}, StartUp::Kind::Window, folder, "", ""},
      {{dir / "league.ros"}, StartUp::Kind::Window, folder, folder + "\\league.ros", ""},
      {{"--version"}, StartUp::Kind::Version, "", "", ""},
      {{dir.path(), "--help"}, StartUp::Kind::Help, "", "", ""},
      {{dir / "missing.ros"}, StartUp::Kind::Wrong, "", "", "qvrstuff: no such file or folder: " + dir / "missing.ros"},
      {{dir.path(), dir.path()}, StartUp::Kind::Wrong, "", "", "qvrstuff: one file or folder at most"},
      {{"--colour"}, StartUp::Kind::Wrong, "", "", "qvrstuff: unknown option --colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    const StartUp start = ReadStartUp(c.arguments);
    EXPECT_EQ(start.kind, c.kind);
    EXPECT_EQ(start.folder, c.folder);
    EXPECT_EQ(start.file, c.file);
    EXPECT_EQ(start.error, c.error);
  }
}

}  // namespace
}  // namespace qvr::win
