// The XML export: both files line by line, texts from the records made safe for XML, and a
// real parser's verdict on files with markup characters and padding bytes in them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "failures.h"
#include "report_fixtures.h"
#include "reports/xml_export.h"

namespace qvr {
namespace {

using test::FailureText;
using test::ScratchFolder;

// A skater whose record gives OlaRosterBlock() and OlaStatsBlock() their numbers. Position code 2
// is expected as RW and Hand 1 as Right, and the negative salary, shots, plus-minus and hits check
// that signed fields keep their minus sign. Changing a value here means changing the matching line
// in those blocks.
TRosPlayer Ola() {
  TRosPlayer p = test::Clean("Ola Berg", 2);
  p.ShirtNo = 17;
  p.RookieFlag = kRookie;
  p.Hand = 1;
  p.Height = 188;
  p.Weight = 92;
  p.Age = 24;
  p.Salary = -1000;
  p.Contract = 3;
  p.Condition = 100;
  // The field holds exactly three bytes, so the code fills it completely and no terminator is
  // stored.
  std::memcpy(p.Nationality, "SWE", 3);
  // Skill() is counted from 1 here. The thirteen skills become 60 to 72, all different, so two
  // swapped skill lines would fail the comparison.
  for (int k = 1; k <= 13; ++k) p.Skill(k) = static_cast<uint8_t>(59 + k);
  p.GamesPlayed = 82;
  p.Goals = 30;
  p.Assists = 40;
  p.Pim = 300;
  p.Shots = -5;
  p.PlusMinus = -12;
  p.Ppg = 7;
  p.Shg = 2;
  p.Gwg = 6;
  p.Gtg = 1;
  p.GoalStreak = 3;
  p.PointStreak = 7;
  p.Hits = -1;
  return p;
}

// A goalie made from a copy of Ola(), so height, weight, nationality, contract and skills stay
// equal. KimRosterBlock() relies on that when it reuses Ola's lines.
TRosPlayer Kim() {
  TRosPlayer p = Ola();
  // All 22 bytes of the name are overwritten, so nothing of the copied name remains. The padding
  // spaces are expected to be gone in the output, which shows just "Kim Lund".
  std::memcpy(p.Name, "Kim Lund              ", 22);
  p.Position = kGoalie;
  p.ShirtNo = 30;
  p.RookieFlag = 0;
  p.Hand = 2;
  p.GamesPlayed = 60;
  // Goalie figures go in through the goalie helpers, while assists, shots, streaks and hits use
  // the same fields as a skater's.
  GoaliePim(p) = 4;
  p.Assists = 1;
  SetGoalsAgainst(p, 150);
  p.Shots = 1500;
  SetGoalieMinutes(p, 3000);
  Shutouts(p) = 3;
  Wins(p) = 30;
  Losses(p) = 15;
  Ties(p) = 5;
  p.GoalStreak = 0;
  p.PointStreak = 1;
  p.Hits = 2;
  return p;
}

// The roster lines expected for Ola(), in output order. Other code replaces lines by index, with 0
// the name, 2 the position, 3 the shirt number, 4 the rookie status and 5 the hand, so a line
// inserted near the top shifts those edits. EXPERIENCE occurs twice: first as rookie status, later
// as the twelfth skill, 59 + 12 = 71.
std::vector<std::string> OlaRosterBlock() {
  return {"<PLAYER NAME=\"Ola Berg\">",
          "<PLAYER_VITALS>",
          "<POSITION>RW</POSITION>",
          "<SHIRTNO>17</SHIRTNO>",
          "<EXPERIENCE>Rookie</EXPERIENCE>",
          "<HAND>Right</HAND>",
          "<HEIGHT>188</HEIGHT>",
          "<WEIGHT>92</WEIGHT>",
          "<AGE>24</AGE>",
          "<SALARY>-1000</SALARY>",
          "<CONTRACT>3</CONTRACT>",
          "<CONDITION>100</CONDITION>",
          "<NATIONALITY>SWE</NATIONALITY>",
          "</PLAYER_VITALS>",
          "<PLAYER_SKILLS>",
          "<INTENSITY>60</INTENSITY>",
          "<SPEED>61</SPEED>",
          "<STRENGTH>62</STRENGTH>",
          "<ENDURANCE>63</ENDURANCE>",
          "<DURABILITY>64</DURABILITY>",
          "<DISCIPLINE>65</DISCIPLINE>",
          "<SKATING>66</SKATING>",
          "<PASSING>67</PASSING>",
          "<PUCKCONTROL>68</PUCKCONTROL>",
          "<DEFENSE>69</DEFENSE>",
          "<SCORING>70</SCORING>",
          "<EXPERIENCE>71</EXPERIENCE>",
          "<LEADERSHIP>72</LEADERSHIP>",
          "</PLAYER_SKILLS>",
          "</PLAYER>"};
}

// Only five lines differ from Ola's, because the roster file carries no game statistics.
// RookieFlag 0 gives Veteran and Hand 2 gives Left.
std::vector<std::string> KimRosterBlock() {
  auto block = OlaRosterBlock();
  block[0] = "<PLAYER NAME=\"Kim Lund\">";
  block[2] = "<POSITION>G</POSITION>";
  block[3] = "<SHIRTNO>30</SHIRTNO>";
  block[4] = "<EXPERIENCE>Veteran</EXPERIENCE>";
  block[5] = "<HAND>Left</HAND>";
  return block;
}

// The vitals are shorter than in the roster file: hand, age, salary, contract and condition are
// left out. The position is still at index 2, which the test for unlabelled positions uses.
std::vector<std::string> OlaStatsBlock() {
  return {"<PLAYER NAME=\"Ola Berg\">",
          "<PLAYER_VITALS>",
          "<POSITION>RW</POSITION>",
          "<SHIRTNO>17</SHIRTNO>",
          "<EXPERIENCE>Rookie</EXPERIENCE>",
          "<HEIGHT>188</HEIGHT>",
          "<WEIGHT>92</WEIGHT>",
          "<NATIONALITY>SWE</NATIONALITY>",
          "</PLAYER_VITALS>",
          "<PLAYER_STATS>",
          "<GAMES_PLAYED>82</GAMES_PLAYED>",
          "<GOALS>30</GOALS>",
          "<ASSISTS>40</ASSISTS>",
          "<PIM>300</PIM>",
          "<SHOTS>-5</SHOTS>",
          "<PLUSMINUS>-12</PLUSMINUS>",
          "<PPG>7</PPG>",
          "<SHG>2</SHG>",
          "<GWG>6</GWG>",
          "<GTG>1</GTG>",
          "<GOAL_STREAK>3</GOAL_STREAK>",
          "<POINT_STREAK>7</POINT_STREAK>",
          "<HITS>-1</HITS>",
          "</PLAYER_STATS>",
          "</PLAYER>"};
}

// Written out in full because a goalie's statistics have other element names. There are thirteen
// of them, as for a skater, with shared ones such as ASSISTS and SHOTS at the same places.
std::vector<std::string> KimStatsBlock() {
  return {"<PLAYER NAME=\"Kim Lund\">",
          "<PLAYER_VITALS>",
          "<POSITION>G</POSITION>",
          "<SHIRTNO>30</SHIRTNO>",
          "<EXPERIENCE>Veteran</EXPERIENCE>",
          "<HEIGHT>188</HEIGHT>",
          "<WEIGHT>92</WEIGHT>",
          "<NATIONALITY>SWE</NATIONALITY>",
          "</PLAYER_VITALS>",
          "<PLAYER_STATS>",
          "<GAMES_PLAYED>60</GAMES_PLAYED>",
          "<GOALIE_PIM>4</GOALIE_PIM>",
          "<ASSISTS>1</ASSISTS>",
          "<GOALIE_GOALSAGAINST>150</GOALIE_GOALSAGAINST>",
          "<SHOTS>1500</SHOTS>",
          "<GOALIE_MINUTES>3000</GOALIE_MINUTES>",
          "<GOALIE_SHUTOUTS>3</GOALIE_SHUTOUTS>",
          "<GOALIE_WINS>30</GOALIE_WINS>",
          "<GOALIE_LOSSES>15</GOALIE_LOSSES>",
          "<GOALIE_TIES>5</GOALIE_TIES>",
          "<GOAL_STREAK>0</GOAL_STREAK>",
          "<POINT_STREAK>1</POINT_STREAK>",
          "<HITS>2</HITS>",
          "</PLAYER_STATS>",
          "</PLAYER>"};
}

// Declaration, root, and for each team its opening line, its blocks and its closing line.
std::string XmlFile(const std::string& root, const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& teams) {
  // Names and blocks are inserted exactly as passed, so callers must give them already escaped
  // and, for team names, padded to ten characters.
  std::vector<std::string> lines = {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>", "<" + root + ">"};
  for (const auto& [name, blocks] : teams) {
    lines.push_back("<TEAM NAME=\"" + name + "\">");
    // A team without blocks adds nothing here, leaving its opening line directly followed by its
    // closing line.
    for (const auto& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
    lines.push_back("</TEAM>");
  }
  lines.push_back("</" + root + ">");
  return test::CrLf(lines);
}

// GoogleTest builds a new fixture object for each test, so the folder object is not shared between
// tests. The checks on the exact file list depend on starting without leftovers.
struct XmlExport : ::testing::Test {
  ScratchFolder dir;
};

TEST_F(XmlExport, BothFilesHoldEveryFilledSlotTeamByTeam) {
  // The empty slot comes before both players, so the export has to skip it and go on rather than
  // stop there. The second team has no players but must still appear.
  const std::string ros =
      test::WriteLeague(dir, {test::Team("Wolves", "WOL"), test::Team("Bears     ", "BEA")},
                        {{test::EmptySlot(), Ola(), Kim()}, {}});
  ExportRostersXml(ros, KeepNothing());
  ExportStatsXml(ros, KeepNothing());
  // The 0 bytes after "Wolves" are no characters XML allows: they are written as spaces.
  EXPECT_EQ(test::ReadText(dir / "league.xml"),
            XmlFile("QVR_ROSTERS", {{"Wolves    ", {OlaRosterBlock(), KimRosterBlock()}}, {"Bears     ", {}}}));
  EXPECT_EQ(test::ReadText(dir / "leagueStats.xml"),
            XmlFile("QVR_STATS", {{"Wolves    ", {OlaStatsBlock(), KimStatsBlock()}}, {"Bears     ", {}}}));
}

// Code 7 has no label, so the number itself is expected. The statistics must then use the skater
// element names, which is why the rest of Ola's block is reused unchanged.
TEST_F(XmlExport, APositionWithoutALabelIsPrintedAsItsCodeWithTheSkaterNames) {
  TRosPlayer odd = Ola();
  odd.Position = 7;
  const std::string ros = test::WriteLeague(dir, {test::Team("Wolves    ", "WOL")}, {{odd}});
  ExportRostersXml(ros, KeepNothing());
  ExportStatsXml(ros, KeepNothing());
  auto rosterBlock = OlaRosterBlock();
  rosterBlock[2] = "<POSITION>7</POSITION>";
  auto statsBlock = OlaStatsBlock();
  statsBlock[2] = "<POSITION>7</POSITION>";
  EXPECT_EQ(test::ReadText(dir / "league.xml"), XmlFile("QVR_ROSTERS", {{"Wolves    ", {rosterBlock}}}));
  EXPECT_EQ(test::ReadText(dir / "leagueStats.xml"), XmlFile("QVR_STATS", {{"Wolves    ", {statsBlock}}}));
}

TEST_F(XmlExport, TextsFromTheRecordsAreMadeSafeAndTheFilesParse) {
  TRosPlayer odd = Ola();
  // The literal is split after \x01 because the following D is a hex digit and would be read as
  // part of the escape. The 18 bytes are then filled up to the field's 22 with zeros.
  std::string name = "  A&B <\"C\"> \x01" "D\x7f\xe9\x80\xff";
  name.resize(sizeof odd.Name, '\0');
  std::memcpy(odd.Name, name.data(), sizeof odd.Name);
  // The length is given explicitly, so the zero byte in the middle is copied too. It is expected
  // as a space between the two escaped brackets.
  std::memcpy(odd.Nationality, "<\0>", 3);
  // The second name needs its length of 10, since a string built from the literal alone would end
  // at the first zero byte. Three visible characters and seven zeros fill the field.
  const std::string ros = test::WriteLeague(
      dir, {test::Team("R&D", "RND"), test::Team(std::string("\"Q\"\0\0\0\0\0\0\0", 10), "QQQ")}, {{odd}, {Kim()}});
  ExportRostersXml(ros, KeepNothing());
  ExportStatsXml(ros, KeepNothing());
  for (const char* file : {"league.xml", "leagueStats.xml"}) {
    const std::string text = test::ReadText(dir / file);
    std::string diagnostics;
    EXPECT_TRUE(test::WellFormedXml(dir / file, diagnostics)) << file << "\n" << diagnostics;
    // The line breaks on both sides pin the whole line, so extra text before or after it would not
    // match. Team names keep their padding: three characters and seven spaces.
    EXPECT_NE(text.find("\r\n<TEAM NAME=\"R&amp;D       \">\r\n"), std::string::npos) << file;
    EXPECT_NE(text.find("\r\n<TEAM NAME=\"&quot;Q&quot;       \">\r\n"), std::string::npos) << file;
    // Player names are trimmed, unlike team names: the two leading spaces and the trailing zeros
    // are gone. The inner \x01 becomes a space, giving two before the D. The bytes from \x7f up
    // pass through unchanged, which fits the declared ISO-8859-1 encoding.
    EXPECT_NE(text.find("\r\n<PLAYER NAME=\"A&amp;B &lt;&quot;C&quot;&gt;  D\x7f\xe9\x80\xff\">\r\n"), std::string::npos)
        << file;
    EXPECT_NE(text.find("\r\n<NATIONALITY>&lt; &gt;</NATIONALITY>\r\n"), std::string::npos) << file;
  }
}

// The longest lines there can be: every text byte a double quote, every number at its widest.
TEST_F(XmlExport, TheWidestValuesAreWrittenWhole) {
  TRosPlayer wide = Ola();
  // No byte of the field is padding, so trimming removes nothing and all 22 characters have to be
  // written.
  std::memset(wide.Name, '"', sizeof wide.Name);
  std::memset(wide.Nationality, '"', sizeof wide.Nationality);
  wide.Position = 255;
  wide.Salary = std::numeric_limits<int32_t>::min();
  wide.Pim = std::numeric_limits<int16_t>::min();
  wide.Hits = std::numeric_limits<int16_t>::min();
  const std::string ros = test::WriteLeague(dir, {test::Team(std::string(10, '"'), "WOL")}, {{wide}});
  ExportRostersXml(ros, KeepNothing());
  ExportStatsXml(ros, KeepNothing());
  std::string quotes;
  // Each quote grows from one character to six, so the 22-byte name takes 132 characters in the
  // file.
  for (int k = 0; k < 22; ++k) quotes += "&quot;";
  for (const char* file : {"league.xml", "leagueStats.xml"}) {
    const std::string text = test::ReadText(dir / file);
    std::string diagnostics;
    EXPECT_TRUE(test::WellFormedXml(dir / file, diagnostics)) << file << "\n" << diagnostics;
    // Ten quotes of six characters each make the 60 taken from the longer string.
    EXPECT_NE(text.find("\r\n<TEAM NAME=\"" + quotes.substr(0, 60) + "\">\r\n"), std::string::npos) << file;
    EXPECT_NE(text.find("\r\n<PLAYER NAME=\"" + quotes + "\">\r\n"), std::string::npos) << file;
    EXPECT_NE(text.find("\r\n<POSITION>255</POSITION>\r\n"), std::string::npos) << file;
    EXPECT_NE(text.find("\r\n<NATIONALITY>&quot;&quot;&quot;</NATIONALITY>\r\n"), std::string::npos) << file;
  }
  // Salary is found only in the roster file, and penalty minutes and hits only in the statistics
  // file, so these are checked outside the loop.
  EXPECT_NE(test::ReadText(dir / "league.xml").find("\r\n<SALARY>-2147483648</SALARY>\r\n"), std::string::npos);
  EXPECT_NE(test::ReadText(dir / "leagueStats.xml").find("\r\n<PIM>-32768</PIM>\r\n"), std::string::npos);
  EXPECT_NE(test::ReadText(dir / "leagueStats.xml").find("\r\n<HITS>-32768</HITS>\r\n"), std::string::npos);
}

TEST_F(XmlExport, FilesAreNamedAfterTheRosterAndNoTeamsLeaveOnlyTheRoot) {
  // The dot in the folder name must not be taken for the start of an extension. The third path has
  // no extension at all, and cutting at its last dot would damage the folder part.
  EXPECT_EQ(RostersXmlPath("/a.b/league.ros"), "/a.b/league.xml");
  EXPECT_EQ(StatsXmlPath("/a.b/league.ros"), "/a.b/leagueStats.xml");
  EXPECT_EQ(StatsXmlPath("/a.b/league"), "/a.b/leagueStats.xml");
  // A league without teams still produces both files, each with the declaration and the root's
  // opening and closing lines.
  const std::string ros = test::WriteLeague(dir, {}, {});
  ExportRostersXml(ros, KeepNothing());
  ExportStatsXml(ros, KeepNothing());
  EXPECT_EQ(test::ReadText(dir / "league.xml"), XmlFile("QVR_ROSTERS", {}));
  EXPECT_EQ(test::ReadText(dir / "leagueStats.xml"), XmlFile("QVR_STATS", {}));
}

TEST_F(XmlExport, FailuresLeaveNothingOrTheEarlierFile) {
  // No team file: neither file is created.
  test::WriteRecords(dir / "league.ros", test::TeamSlots({Ola()}));
  EXPECT_EQ(FailureText([&] { ExportRostersXml(dir / "league.ros", KeepNothing()); }), "File not found");
  EXPECT_EQ(FailureText([&] { ExportStatsXml(dir / "league.ros", KeepNothing()); }), "File not found");
  // Comparing the whole folder listing also catches a partial or temporary file left by either
  // failed export.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.ros"});

  // A roster one slot short of its second team: the export of a whole roster stays.
  test::WriteLeague(dir, {test::Team("Wolves    ", "WOL"), test::Team("Bears     ", "BEA")}, {{Ola()}, {Kim()}});
  ExportRostersXml(dir / "league.ros", KeepNothing());
  // Read before the roster is cut short, so that it holds the result of the successful export.
  const std::string earlier = test::ReadText(dir / "league.xml");
  auto bytes = test::ReadBytes(dir / "league.ros");
  // Dropping one record leaves the first team complete and the second incomplete. The failure
  // therefore concerns data after a team that can be read in full, and an export writing straight
  // over the old file would damage it.
  bytes.resize(bytes.size() - sizeof(TRosPlayer));
  test::WriteBytes(dir / "league.ros", bytes);
  EXPECT_EQ(FailureText([&] { ExportRostersXml(dir / "league.ros", KeepNothing()); }), "Read beyond end of file");
  EXPECT_EQ(test::ReadText(dir / "league.xml"), earlier);
  // No statistics file is listed because this half of the test exports only the rosters, and the
  // failed run must leave no extra file behind.
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.ros", "league.tms", "league.xml"}));
}

}  // namespace
}  // namespace qvr
