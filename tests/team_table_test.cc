/*
 * Writes small team files into a scratch folder and checks what LoadTeamTable makes of them:
 * records in file order with their padding bytes kept, an empty table for an empty file, and a
 * FileError when there is no team file. The path handed in always ends in another extension than
 * the .tms file that is read.
 */
#include <gtest/gtest.h>

#include "data/file_error.h"
#include "data/team_table.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::ScratchFolder;

TEST(TeamTable, EveryRecordCountsWithItsBytesAsStored) {
  ScratchFolder dir;
  TTmsTeam blank = test::Team("", "");
  test::WriteRecords(dir / "league.tms", std::vector{test::Team("Wolves", "WOL"), blank, test::Team("Icebreaker", "ICE")});
  const TeamTable teams = LoadTeamTable(dir / "league.drs");  // any league file finds the team file
  ASSERT_EQ(teams.size(), 3u);
  // The length is given because a string built from the bare literal would stop at the first zero
  // byte.
  EXPECT_EQ(teams[0].TeamName, std::string("Wolves\0\0\0\0", 10));
  EXPECT_EQ(teams[0].TeamAbbrev, "WOL");
  EXPECT_EQ(teams[1].TeamName, std::string(10, '\0'));
  EXPECT_EQ(teams[2].TeamName, "Icebreaker");
}

TEST(TeamTable, KeepsBlankPaddingAndHasNoLimit) {
  ScratchFolder dir;
  // 300 is past 255, so a count kept in one byte would come out as 44.
  std::vector<TTmsTeam> records(300, test::Team("Lynx      ", "LYX"));
  test::WriteRecords(dir / "big.tms", records);
  const TeamTable teams = LoadTeamTable(dir / "big.ros");
  EXPECT_EQ(teams.size(), 300u);  // not cut to 8 bits
  EXPECT_EQ(teams[299].TeamName, "Lynx      ");
}

TEST(TeamTable, EmptyAndMissingTeamFiles) {
  ScratchFolder dir;
  test::WriteBytes(dir / "none.tms", {});
  EXPECT_TRUE(LoadTeamTable(dir / "none.ros").empty());
  try {
    LoadTeamTable(dir / "other.ros");
    ADD_FAILURE() << "no failure";
  } catch (const FileError& error) {
    EXPECT_EQ(error.text(), "File not found");
  }
}

}  // namespace
}  // namespace qvr
