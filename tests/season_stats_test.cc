// The season statistics export: one line of seventeen fields for every filled slot, tagged
// with the year and the trimmed team abbreviation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "failures.h"
#include "report_fixtures.h"
#include "reports/season_stats.h"

namespace qvr {
namespace {

using test::FailureText;
using test::ScratchFolder;

// The ten values of stats are taken by position: games, goals, assists, plus-minus, penalty
// minutes, shots, then power-play, short-handed, winning and tying goals. A shorter list would be
// read past its end, since operator[] checks nothing. Plus-minus, penalty minutes and shots are
// cast to signed 16 bits and may be negative or above 255; the rest must fit 0 to 255 or they
// wrap.
TRosPlayer WithStats(const std::string& name, uint8_t position, int height, int weight, std::vector<int> stats) {
  TRosPlayer p = test::Clean(name, position);
  p.Height = static_cast<uint8_t>(height);
  p.Weight = static_cast<uint8_t>(weight);
  p.GamesPlayed = static_cast<uint8_t>(stats[0]);
  p.Goals = static_cast<uint8_t>(stats[1]);
  p.Assists = static_cast<uint8_t>(stats[2]);
  p.PlusMinus = static_cast<int16_t>(stats[3]);
  p.Pim = static_cast<int16_t>(stats[4]);
  p.Shots = static_cast<int16_t>(stats[5]);
  p.Ppg = static_cast<uint8_t>(stats[6]);
  p.Shg = static_cast<uint8_t>(stats[7]);
  p.Gwg = static_cast<uint8_t>(stats[8]);
  p.Gtg = static_cast<uint8_t>(stats[9]);
  return p;
}

// The path in out is built from dir, so dir must stay declared before it.
struct SeasonStats : ::testing::Test {
  ScratchFolder dir;
  std::string out = dir / "2002.skv";
};

TEST_F(SeasonStats, OneLinePerFilledSlotWithEveryNumberInItsSignedness) {
  // Numbers at the edges of their types: weight 255 would print as -1 if its byte were taken as
  // signed, 300 does not fit a byte, and -12 and -5 need a signed field. The blanks and the tab
  // around the name must be gone from the line.
  TRosPlayer ola = WithStats("  Ola Berg\t", 0, 200, 255, {82, 30, 40, -12, 300, -5, 7, 2, 6, 1});
  ola.RookieFlag = kRookie;
  TRosPlayer kim = WithStats("Kim Lund", kGoalie, 190, 90, {60, 4, 1, 3000, 150, 1500, 3, 30, 15, 5});
  // 0xFFFE is 65534, which as a signed 16-bit number is 65534 - 65536 = -2.
  kim.RookieFlag = 0xFFFE;  // a veteran, printed as a signed number
  // Position 7 has no letter, so the line is expected to carry the number itself.
  const TRosPlayer odd = WithStats("Odd Pos", 7, 180, 80, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const TRosPlayer per = WithStats("Per Holm", kDefence, 185, 95, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The first team's slot 0 is empty and must give no line, yet the players after it are still
  // exported.
  const std::string ros = test::WriteLeague(
      dir,
      {test::Team("Wolves", " WO"), test::Team("", std::string("\0\0\0", 3)), test::Team("Bears", "BE\0")},
      {{test::EmptySlot(), ola, kim}, {odd}, {per}});

  ExportSeasonStats(ros, 2002, out, KeepNothing());

  EXPECT_EQ(test::ReadText(out), test::CrLf({
                                     "2002;WO;Ola Berg;C;-1;200;255;82;30;40;-12;300;-5;7;2;6;1",
                                     "2002;WO;Kim Lund;G;-2;190;90;60;4;1;3000;150;1500;3;30;15;5",
                                     "2002;;Odd Pos;7;0;180;80;1;2;3;4;5;6;7;8;9;10",  // an empty team record is a team
                                     "2002;BE;Per Holm;D;0;185;95;0;0;0;0;0;0;0;0;0;0",
                                 }));
}

TEST_F(SeasonStats, ANegativeYearLeadsEveryLineAndTheFileName) {
  EXPECT_EQ(SeasonStatsFileName(-5), "-5.skv");
  EXPECT_EQ(SeasonStatsFileName(2002), "2002.skv");
  const std::string ros = test::WriteLeague(dir, {test::Team("Wolves", "WOL")}, {{test::Clean("A B"), test::Clean("C D")}});
  ExportSeasonStats(ros, -5, dir / "-5.skv", KeepNothing());
  const std::string text = test::ReadText(dir / "-5.skv");
  // Searching backwards from index 0 can match only at index 0, so this checks how the text
  // starts.
  EXPECT_EQ(text.rfind("-5;WOL;A B;C;0;", 0), 0u);
  // The line break in the pattern ties the match to the start of a later line.
  EXPECT_NE(text.find("\r\n-5;WOL;C D;C;0;"), std::string::npos);
}

TEST_F(SeasonStats, NoTeamsGiveAnEmptyFileAndARunReplacesAnEarlierOne) {
  // Old contents are put there first, so an empty result shows that the file was replaced and not
  // merely left alone.
  test::WriteBytes(out, {'o', 'l', 'd'});
  const std::string ros = test::WriteLeague(dir, {}, {});
  ExportSeasonStats(ros, 2002, out, KeepNothing());
  EXPECT_EQ(test::ReadText(out), "");
}

TEST_F(SeasonStats, AFailureLeavesTheEarlierFileOrNone) {
  const struct {
    const char* what;
    void (*spoil)(const ScratchFolder& dir);
    const char* text;
  } cases[] = {
      {"no team file", [](const ScratchFolder& d) { std::filesystem::remove(d / "league.tms"); }, "File not found"},
      {"no roster", [](const ScratchFolder& d) { std::filesystem::remove(d / "league.ros"); }, "File not found"},
      {"read-only roster", [](const ScratchFolder& d) { ::chmod((d / "league.ros").c_str(), 0444); },
       "File access denied"},
      {"second team short of its 50 slots",
       [](const ScratchFolder& d) {
         auto bytes = test::ReadBytes(d / "league.ros");
         // One record is 86 bytes, so the second team is left with 49 whole slots.
         bytes.resize(bytes.size() - 86);
         test::WriteBytes(d / "league.ros", bytes);
       },
       "Read beyond end of file"},
  };
  for (const bool earlier : {false, true}) {
    for (const auto& c : cases) {
      // Clears what the previous case left, so that each case starts from the state that earlier
      // names.
      std::filesystem::remove(out);
      if (earlier) test::WriteBytes(out, {'o', 'l', 'd'});
      ::chmod((dir / "league.ros").c_str(), 0644);
      // Both league files are written anew, because the case before may have removed, shortened or
      // locked one of them.
      const std::string ros = test::WriteLeague(dir, {test::Team("Wolves", "WOL"), test::Team("Bears", "BEA")},
                                                {{test::Clean("A B")}, {test::Clean("C D")}});
      c.spoil(dir);
      EXPECT_EQ(FailureText([&] { ExportSeasonStats(ros, 2002, out, KeepNothing()); }), c.text) << c.what;
      if (earlier) {
        EXPECT_EQ(test::ReadText(out), "old") << c.what;
      } else {
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
      }
    }
  }
}

TEST_F(SeasonStats, AWriteFailureLeavesTheEarlierFile) {
  const std::string ros =
      test::WriteLeague(dir, {test::Team("Wolves", "WOL")}, {{test::Clean("A B"), test::Clean("C D")}});
  test::WriteBytes(out, {'o', 'l', 'd'});
  // Set only once the league and the old export are in place, so that the failing writes fall on
  // the export alone.
  test::SeamGuard guard(test::FailEvery(os::Call::Write, test::kDiskFull));
  EXPECT_EQ(FailureText([&] { ExportSeasonStats(ros, 2002, out, KeepNothing()); }), "Disk full");
  EXPECT_EQ(test::ReadText(out), "old");
  // The full listing also shows that the failed run leaves no partial file beside the old one.
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"2002.skv", "league.ros", "league.tms"}));
}

}  // namespace
}  // namespace qvr
