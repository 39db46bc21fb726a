#include "reports/xml_export.h"

#include <cassert>
#include <string_view>

#include "data/paths.h"
#include "data/record_file.h"
#include "data/records.h"
#include "data/team_table.h"
#include "data/text_file.h"
#include "reports/roster_walk.h"
#include "reports/text_builder.h"

namespace qvr {

namespace {

// Room for the lines: an opening line with a name made safe for XML, and an element line
// with the longest element name ("GOALIE_GOALSAGAINST") and the longest number.
constexpr size_t kLongestElementName = 19;
constexpr size_t kMaxOpeningLine = 14 + MaxXmlTextSize(sizeof TRosPlayer::Name) + 4;
constexpr size_t kMaxElementLine = 2 * kLongestElementName + 5 + kMaxNumberSize + 2;
constexpr size_t kBlockLines = 30;
constexpr size_t kMaxBlock = kMaxOpeningLine + kBlockLines * kMaxElementLine;

// One element or tag per line, written through a cursor. The cursor stays in a register only
// where these are inlined into the block that owns it, so they always are.
struct XmlLines {
  TextCursor out;

  [[gnu::always_inline]] void Tag(std::string_view tag) {
    out.Text(tag);
    out.LineEnd();
  }
  [[gnu::always_inline]] void Element(std::string_view name, int64_t value) {
    Open(name);
    out.Number(value);
    Close(name);
  }
  [[gnu::always_inline]] void Element(std::string_view name, std::string_view text) {
    Open(name);
    out.XmlText(text);
    Close(name);
  }
  // <TEAM NAME="..."> and <PLAYER NAME="...">
  [[gnu::always_inline]] void Opening(std::string_view name, std::string_view value) {
    out.Char('<');
    out.Text(name);
    out.Text(" NAME=\"");
    out.XmlText(value);
    out.Text("\">");
    out.LineEnd();
  }
  [[gnu::always_inline]] void Open(std::string_view name) {
    assert(name.size() <= kLongestElementName);
    out.Char('<');
    out.Text(name);
    out.Char('>');
  }
  [[gnu::always_inline]] void Close(std::string_view name) {
    out.Text("</");
    out.Text(name);
    out.Char('>');
    out.LineEnd();
  }

  [[gnu::always_inline]] void PlayerOpening(const TRosPlayer& p) { Opening("PLAYER", NameView(p)); }
  [[gnu::always_inline]] void Experience(const TRosPlayer& p) {
    Tag(IsRookie(p) ? "<EXPERIENCE>Rookie</EXPERIENCE>" : "<EXPERIENCE>Veteran</EXPERIENCE>");
  }
  [[gnu::always_inline]] void Nationality(const TRosPlayer& p) {
    Element("NATIONALITY", std::string_view(p.Nationality, sizeof p.Nationality));
  }
};

void RosterBlock(TextBuilder& text, const TRosPlayer& p) {
  static constexpr std::string_view kSkills[13] = {
      "INTENSITY", "SPEED",       "STRENGTH", "ENDURANCE", "DURABILITY", "DISCIPLINE", "SKATING",
      "PASSING",   "PUCKCONTROL", "DEFENSE",  "SCORING",   "EXPERIENCE", "LEADERSHIP"};
  XmlLines xml{text.Reserve(kMaxBlock)};
  xml.PlayerOpening(p);
  xml.Tag("<PLAYER_VITALS>");
  xml.Element("POSITION", PositionLabelView(p.Position));
  xml.Element("SHIRTNO", p.ShirtNo);
  xml.Experience(p);
  xml.Tag(ShootsRight(p) ? "<HAND>Right</HAND>" : "<HAND>Left</HAND>");
  xml.Element("HEIGHT", p.Height);
  xml.Element("WEIGHT", p.Weight);
  xml.Element("AGE", p.Age);
  xml.Element("SALARY", p.Salary);
  xml.Element("CONTRACT", p.Contract);
  xml.Element("CONDITION", p.Condition);
  xml.Nationality(p);
  xml.Tag("</PLAYER_VITALS>");
  xml.Tag("<PLAYER_SKILLS>");
  for (int k = 1; k <= 13; ++k) xml.Element(kSkills[k - 1], p.Skill(k));
  xml.Tag("</PLAYER_SKILLS>");
  xml.Tag("</PLAYER>");
  text.Commit(xml.out);
}

// A goalie's statistics carry the goalie names where his bytes mean something else.
void StatsBlock(TextBuilder& text, const TRosPlayer& p) {
  const bool goalie = p.Position == kGoalie;
  XmlLines xml{text.Reserve(kMaxBlock)};
  xml.PlayerOpening(p);
  xml.Tag("<PLAYER_VITALS>");
  xml.Element("POSITION", PositionLabelView(p.Position));
  xml.Element("SHIRTNO", p.ShirtNo);
  xml.Experience(p);
  xml.Element("HEIGHT", p.Height);
  xml.Element("WEIGHT", p.Weight);
  xml.Nationality(p);
  xml.Tag("</PLAYER_VITALS>");
  xml.Tag("<PLAYER_STATS>");
  xml.Element("GAMES_PLAYED", p.GamesPlayed);
  xml.Element(goalie ? "GOALIE_PIM" : "GOALS", p.Goals);
  xml.Element("ASSISTS", p.Assists);
  xml.Element(goalie ? "GOALIE_GOALSAGAINST" : "PIM", p.Pim);
  xml.Element("SHOTS", p.Shots);
  xml.Element(goalie ? "GOALIE_MINUTES" : "PLUSMINUS", p.PlusMinus);
  xml.Element(goalie ? "GOALIE_SHUTOUTS" : "PPG", p.Ppg);
  xml.Element(goalie ? "GOALIE_WINS" : "SHG", p.Shg);
  xml.Element(goalie ? "GOALIE_LOSSES" : "GWG", p.Gwg);
  xml.Element(goalie ? "GOALIE_TIES" : "GTG", p.Gtg);
  xml.Element("GOAL_STREAK", p.GoalStreak);
  xml.Element("POINT_STREAK", p.PointStreak);
  xml.Element("HITS", p.Hits);
  xml.Tag("</PLAYER_STATS>");
  xml.Tag("</PLAYER>");
  text.Commit(xml.out);
}

// A line of its own: the declaration, the root element's tags, a team's tags.
void Line(TextBuilder& text, std::string_view line) {
  XmlLines xml{text.Reserve(kMaxOpeningLine)};
  xml.Tag(line);
  text.Commit(xml.out);
}

void TeamOpening(TextBuilder& text, const TeamEntry& team) {
  XmlLines xml{text.Reserve(kMaxOpeningLine)};
  xml.Opening("TEAM", team.TeamName);
  text.Commit(xml.out);
}

// The declaration and the root element around the teams of the league: each team's opening,
// the block of each of its filled slots, and its closing. The text goes to the file a large
// piece at a time; a failing read leaves the earlier file, as any failure does.
void ExportXml(const std::string& path, const std::string& outputPath, std::string_view root,
               void (*playerBlock)(TextBuilder&, const TRosPlayer&), FileKeeper& keeper) {
  const TeamTable teams = LoadTeamTable(path);
  RecordReader roster(path, kRosRecordSize);
  TextFile output(outputPath);
  TextBuilder text;
  const auto flush = [&] {
    output.Write(text.view());
    text.Clear();
  };
  Line(text, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
  Line(text, "<" + std::string(root) + ">");
  for (const TeamEntry& team : teams) {
    TeamOpening(text, team);
    ReadTeamSlots(roster, [&](const TRosPlayer& slot) {
      if (IsEmpty(slot)) return;
      playerBlock(text, slot);
      if (text.size() >= kReportPiece) flush();
    });
    Line(text, "</TEAM>");
  }
  Line(text, "</" + std::string(root) + ">");
  flush();
  output.Commit(keeper);
}

}  // namespace

std::string RostersXmlPath(const std::string& path) { return ReplaceExtension(path, ".xml"); }

std::string StatsXmlPath(const std::string& path) { return ReplaceExtension(path, "") + "Stats.xml"; }

void ExportRostersXml(const std::string& path, FileKeeper& keeper) {
  ExportXml(path, RostersXmlPath(path), "QVR_ROSTERS", RosterBlock, keeper);
}

void ExportStatsXml(const std::string& path, FileKeeper& keeper) {
  ExportXml(path, StatsXmlPath(path), "QVR_STATS", StatsBlock, keeper);
}

}  // namespace qvr
