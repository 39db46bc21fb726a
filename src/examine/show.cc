/*
 * Prints a league file as text tables or as one JSON document. Show reads the file, for a roster
 * also reads the team labels and checks the team number, and then calls the table or the JSON
 * writer. Both build their text in the buffer of Output, call Lines after each row or record and
 * Flush at the end. Teams in a roster are found by position alone: each run of kSlotsPerTeam
 * records is one team, and the last run may be short. Headers and rows are built from the same
 * column tables, so a player column is added in one place.
 */
#include "examine/show.h"

#include <charconv>
#include <cstring>

#include "data/file_error.h"
#include "data/rating.h"
#include "data/records.h"
#include "data/text.h"
#include "examine/display_text.h"
#include "examine/record_json.h"

namespace qvr::examine {

namespace {

// --- Table cells ---------------------------------------------------------------------------

void AppendRight(std::string& out, int64_t value, size_t width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<size_t>(end - digits);
  // Pads but never cuts: 7 in a width of 3 becomes two blanks and the digit, while a number wider
  // than its column pushes the rest of the row to the right.
  if (length < width) out.append(width - length, ' ');
  out.append(digits, length);
}

void AppendRight(std::string& out, std::string_view text, size_t width) {
  // Padding counts terminal columns, not bytes, since an accented letter takes two bytes in UTF-8
  // and would otherwise shorten the padding.
  const size_t columns = DisplayWidth(text);
  if (columns < width) out.append(width - columns, ' ');
  out.append(text);
}

void AppendLeft(std::string& out, std::string_view text, size_t width) {
  out.append(text);
  const size_t columns = DisplayWidth(text);
  if (columns < width) out.append(width - columns, ' ');
}

// A number column of the player tables.
struct Column {
  std::string_view header;
  size_t width;
  // A plain function pointer: the lambdas in the tables capture nothing, which lets the tables be
  // constexpr.
  int64_t (*value)(const TRosPlayer&);
};

// A database row fills the 100 columns exactly: 6 for the record number, 1 for the mark, 1 + 22
// for the name, 1 + 3 for the position, 12 for the shared columns and 54 for either the skater or
// the goalie columns. A roster row takes 95. Widening a column or adding one breaks the limit for
// databases.
constexpr size_t kNameWidth = 22;
constexpr size_t kPositionWidth = 3;

// Who the player is: the columns every player table starts with, after the name and position.
constexpr Column kPlayerColumns[] = {
    {"Age", 3, [](const TRosPlayer& p) -> int64_t { return p.Age; }},
    {"Ctr", 3, [](const TRosPlayer& p) -> int64_t { return p.Contract; }},
    {"Ovr", 3, [](const TRosPlayer& p) -> int64_t { return OverallRating(p); }},
};

// The skills that weigh most in a skater's rating, then his season.
constexpr Column kSkaterColumns[] = {
    {"SP", 3, [](const TRosPlayer& p) -> int64_t { return p.Speed; }},
    {"ST", 3, [](const TRosPlayer& p) -> int64_t { return p.Strength; }},
    {"SK", 3, [](const TRosPlayer& p) -> int64_t { return p.Skating; }},
    {"PA", 3, [](const TRosPlayer& p) -> int64_t { return p.Passing; }},
    {"PC", 3, [](const TRosPlayer& p) -> int64_t { return p.PuckControl; }},
    {"DF", 3, [](const TRosPlayer& p) -> int64_t { return p.Defense; }},
    {"SC", 3, [](const TRosPlayer& p) -> int64_t { return p.Scoring; }},
    {"GP", 3, [](const TRosPlayer& p) -> int64_t { return p.GamesPlayed; }},
    {"G", 3, [](const TRosPlayer& p) -> int64_t { return p.Goals; }},
    {"A", 3, [](const TRosPlayer& p) -> int64_t { return p.Assists; }},
    {"+/-", 6, [](const TRosPlayer& p) -> int64_t { return p.PlusMinus; }},
    {"PIM", 6, [](const TRosPlayer& p) -> int64_t { return p.Pim; }},
};

// A goalie's own skills, then his season under the goalie names of the same bytes.
constexpr Column kGoalieColumns[] = {
    {"IN", 3, [](const TRosPlayer& p) -> int64_t { return p.Intensity; }},
    {"SP", 3, [](const TRosPlayer& p) -> int64_t { return p.Speed; }},
    {"ST", 3, [](const TRosPlayer& p) -> int64_t { return p.Strength; }},
    {"SK", 3, [](const TRosPlayer& p) -> int64_t { return p.Skating; }},
    {"PC", 3, [](const TRosPlayer& p) -> int64_t { return p.PuckControl; }},
    {"GP", 3, [](const TRosPlayer& p) -> int64_t { return p.GamesPlayed; }},
    {"Min", 6, [](const TRosPlayer& p) -> int64_t { return GoalieMinutes(p); }},
    {"GA", 6, [](const TRosPlayer& p) -> int64_t { return GoalsAgainst(p); }},
    {"W", 3, [](const TRosPlayer& p) -> int64_t { return p.Shg; }},
    {"L", 3, [](const TRosPlayer& p) -> int64_t { return p.Gwg; }},
    {"T", 3, [](const TRosPlayer& p) -> int64_t { return p.Gtg; }},
    {"SO", 3, [](const TRosPlayer& p) -> int64_t { return p.Ppg; }},
};

// The array is taken by reference so that its length is deduced and tables of different lengths
// share this code. Each column brings its own leading blank, so a column costs its width plus one.
template <size_t N>
void AppendHeaders(std::string& out, const Column (&columns)[N]) {
  for (const Column& column : columns) {
    out += ' ';
    AppendRight(out, column.header, column.width);
  }
}

template <size_t N>
void AppendValues(std::string& out, const TRosPlayer& player, const Column (&columns)[N]) {
  for (const Column& column : columns) {
    out += ' ';
    AppendRight(out, column.value(player), column.width);
  }
}

// The place column: a roster's slot, or a database's record number with a mark for a used one.
struct Place {
  std::string_view header;
  size_t width;
  bool marked;
};

constexpr Place kSlotPlace{"#", 2, false};
constexpr Place kRecordPlace{"Record", 6, true};

void AppendHeader(std::string& out, const Place& place, bool goalies) {
  AppendRight(out, place.header, place.width);
  // Stands above the used mark that AppendRow puts straight after the number; without it the
  // headers would sit one column to the left of their values.
  if (place.marked) out += ' ';
  out += ' ';
  AppendLeft(out, goalies ? "Goalie" : "Skater", kNameWidth);
  out += ' ';
  AppendLeft(out, "Pos", kPositionWidth);
  AppendHeaders(out, kPlayerColumns);
  if (goalies) AppendHeaders(out, kGoalieColumns);
  else AppendHeaders(out, kSkaterColumns);
  out += '\n';
}

// A flag that is neither zero nor kUsedPlayer is shown as '?', so an unexpected value in the file
// stays visible.
char UsedMark(uint16_t usedFlag) {
  if (usedFlag == 0) return ' ';
  return usedFlag == kUsedPlayer ? '*' : '?';
}

// The order and widths here must match AppendHeader, which does not share this code for the
// number, name and position.
void AppendRow(std::string& out, const Place& place, size_t number, uint16_t usedFlag, const TRosPlayer& player) {
  AppendRight(out, static_cast<int64_t>(number), place.width);
  if (place.marked) out += UsedMark(usedFlag);
  out += ' ';
  // The name is cut after it is made displayable, because the width that counts is that of the
  // text as shown. AppendLeft then pads short names to the same width.
  AppendLeft(out, FitToWidth(DisplayText(NameText(player)), kNameWidth), kNameWidth);
  out += ' ';
  AppendLeft(out, PositionLabel(player.Position), kPositionWidth);
  AppendValues(out, player, kPlayerColumns);
  // The position alone picks the table, and WritePlayers groups by the same test, so a row always
  // stands under the matching header.
  if (player.Position == kGoalie) AppendValues(out, player, kGoalieColumns);
  else AppendValues(out, player, kSkaterColumns);
  out += '\n';
}

// --- Players ------------------------------------------------------------------------------

TRosPlayer PlayerAt(const LeagueFile& file, size_t index) {
  TRosPlayer player;
  // Copied out rather than cast, as a record may start at an address that does not suit the
  // alignment of the struct.
  std::memcpy(&player, file.record(index) + LayoutOf(file.kind).playerOffset, sizeof player);
  return player;
}

uint16_t UsedFlagAt(const LeagueFile& file, size_t index) {
  // Only database records begin with a used flag. Other kinds report 0, and their tables have no
  // mark column to show it in.
  if (file.kind != RecordKind::Database) return 0;
  uint16_t flag;
  std::memcpy(&flag, file.record(index), sizeof flag);
  return flag;
}

// The non-empty players of records [begin, end), skaters first and then goalies, each in
// file order, each group under its own header.
void WritePlayers(const LeagueFile& file, size_t begin, size_t end, const Place& place, Output& out) {
  // Goes over the range twice, once for each group, so file order is kept within a group without
  // sorting or storing players.
  for (const bool goalies : {false, true}) {
    bool headed = false;
    for (size_t i = begin; i < end; ++i) {
      const TRosPlayer player = PlayerAt(file, i);
      if (IsEmpty(player) || (player.Position == kGoalie) != goalies) continue;
      // The header waits for the first player of the group, so a team without goalies gets no
      // empty goalie table.
      if (!headed) AppendHeader(out.text(), place, goalies), headed = true;
      // Numbers count from 1 within the range and include skipped empty records: if the second
      // slot is empty, the rows read 1, 3. For a database the range starts at 0, which makes this
      // the record number.
      AppendRow(out.text(), place, i - begin + 1, UsedFlagAt(file, i), player);
      out.Lines();
    }
  }
}

size_t CountPlayers(const LeagueFile& file, size_t begin, size_t end) {
  size_t players = 0;
  // Looks only at the first byte of the player, the same test that sets "empty" in the JSON. Each
  // comparison adds 0 or 1.
  for (size_t i = begin; i < end; ++i) players += file.record(i)[LayoutOf(file.kind).playerOffset] != 0;
  return players;
}

// Rounds up, so a short last team counts: kSlotsPerTeam + 1 records make two teams, and no records
// make none.
size_t TeamCount(const LeagueFile& file) { return (file.count() + kSlotsPerTeam - 1) / kSlotsPerTeam; }

// Only adds an "s", so it suits nouns with a regular plural. Zero takes the plural too.
std::string Plural(size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

void WriteRoster(const LeagueFile& file, const std::optional<std::vector<TeamLabel>>& teams,
                 std::optional<size_t> only, Output& out) {
  const size_t teamCount = TeamCount(file);
  if (only) {
    out.Line("Roster " + DisplayPath(file.path) + ": team " + std::to_string(*only) + " of " + std::to_string(teamCount));
  } else {
    out.Line("Roster " + DisplayPath(file.path) + ": " + Plural(teamCount, "team") + ", " +
             Plural(CountPlayers(file, 0, file.count()), "player"));
  }
  for (size_t team = 1; team <= teamCount; ++team) {
    if (only && team != *only) continue;
    const size_t begin = (team - 1) * kSlotsPerTeam;
    // The last team ends where the file does when its slots are not all there.
    const size_t end = std::min(file.count(), begin + kSlotsPerTeam);
    std::string title = TeamTitle(teams, team);
    // The team file may be absent or list fewer teams than the roster holds, so the label is
    // looked up only within its bounds.
    if (teams && team <= teams->size()) {
      const std::string abbrev = TrimmedText((*teams)[team - 1].abbrev);
      if (!abbrev.empty()) title += " (" + DisplayText(abbrev) + ")";
    }
    const size_t players = CountPlayers(file, begin, end);
    out.Line();
    out.Line(title + ": " + (players ? Plural(players, "player") : "no players"));
    WritePlayers(file, begin, end, kSlotPlace, out);
  }
}

void WriteDatabase(const LeagueFile& file, Output& out) {
  size_t used = 0;
  // Counts flags whether or not the record holds a player, so this number and the player count can
  // differ.
  for (size_t i = 0; i < file.count(); ++i) used += UsedFlagAt(file, i) == kUsedPlayer;
  out.Line("Database " + DisplayPath(file.path) + ": " + Plural(file.count(), "record") + ", " +
           Plural(CountPlayers(file, 0, file.count()), "player") + ", " + std::to_string(used) + " marked used (*)");
  out.Line();
  WritePlayers(file, 0, file.count(), kRecordPlace, out);
}

void WriteTeams(const LeagueFile& file, Output& out) {
  out.Line("Team file " + DisplayPath(file.path) + ": " + Plural(file.count(), "team"));
  out.Line();
  // Header and rows are built through this one reference, which has to stay good across the calls
  // to Lines.
  std::string& text = out.text();
  // These widths are repeated by hand in the row loop below; change both together.
  AppendRight(text, "#", 3);
  text += ' ';
  AppendLeft(text, "Name", 10);
  text += ' ';
  AppendLeft(text, "Abbr", 5);
  for (const char* header : {"R1", "R2", "R3"}) {
    text += ' ';
    AppendRight(text, header, 3);
  }
  text += ' ';
  AppendRight(text, "Games", 5);
  text += '\n';
  for (size_t i = 0; i < file.count(); ++i) {
    TTmsTeam team;
    std::memcpy(&team, file.record(i), sizeof team);
    AppendRight(text, static_cast<int64_t>(i + 1), 3);
    text += ' ';
    AppendLeft(text, FitToWidth(DisplayText(TrimmedText(RawText(team.TeamName, sizeof team.TeamName))), 10), 10);
    text += ' ';
    AppendLeft(text, FitToWidth(DisplayText(TrimmedText(RawText(team.TeamAbbrev, sizeof team.TeamAbbrev))), 5), 5);
    int64_t games = 0;
    // The total is not stored but added up from the result counts: 10, 5 and 2 give 17 games.
    for (const uint8_t count : team.TeamResults) {
      text += ' ';
      AppendRight(text, count, 3);
      games += count;
    }
    text += ' ';
    AppendRight(text, games, 5);
    text += '\n';
    out.Lines();
  }
}

// The bytes after the last whole record are shown nowhere in the tables, yet they are part of
// the file: every rewrite keeps them, so the person should know they are there, whichever team
// is listed.
std::string TrailingText(size_t count) {
  if (count == 1)
    return "The last byte of the file makes no whole record; no operation reads it as a record, and every rewrite "
           "keeps it as it is.";
  return "The last " + std::to_string(count) +
         " bytes of the file make no whole record; no operation reads them as a record, and every rewrite keeps "
         "them as they are.";
}

// --- JSON ---------------------------------------------------------------------------------

Json TeamsJson(const std::vector<TeamLabel>& teams) {
  Json list = Json::array();
  for (size_t i = 0; i < teams.size(); ++i) {
    Json team = Json::object();
    team["team"] = i + 1;
    // Only the zero padding is removed here. Blanks around a name stay in the JSON, whereas the
    // tables trim them.
    team["TeamName"] = Latin1ToUtf8(WithoutZeroPadding(teams[i].name));
    team["TeamAbbrev"] = Latin1ToUtf8(WithoutZeroPadding(teams[i].abbrev));
    list.push_back(std::move(team));
  }
  return list;
}

// The keys must stand in the order in which WriteShowJson passes their values to
// RecordJson::Append, which matches them by position only.
std::vector<std::string> PlaceKeys(RecordKind kind) {
  switch (kind) {
    case RecordKind::Roster: return {"record", "team", "slot"};
    case RecordKind::Database: return {"record"};
    case RecordKind::Team: break;
  }
  return {"team"};
}

}  // namespace

// `team` has an effect only for a roster; the tables of the other kinds list the whole file.
void WriteShowTable(const LeagueFile& file, const std::optional<std::vector<TeamLabel>>& teams,
                    std::optional<size_t> team, Output& out) {
  switch (file.kind) {
    case RecordKind::Roster: WriteRoster(file, teams, team, out); break;
    case RecordKind::Database: WriteDatabase(file, out); break;
    case RecordKind::Team: WriteTeams(file, out); break;
  }
  if (file.trailing() > 0) {
    out.Line();
    out.Line(TrailingText(file.trailing()));
  }
  out.Flush();
}

void WriteShowJson(const LeagueFile& file, const std::optional<std::vector<TeamLabel>>& teams,
                   std::optional<size_t> team, Output& out) {
  // The records are written one at a time: a whole database as one document in memory
  // would take many times the file's size.
  Json head = Json::object();
  head["file"] = file.path;
  head["kind"] = LayoutOf(file.kind).noun;
  head["recordSize"] = file.recordSize();
  head["recordCount"] = file.count();
  head["trailingBytes"] = file.trailing();
  Json tail = Json::array();
  for (size_t i = 0; i < file.trailing(); ++i) tail.push_back(file.tail()[i]);
  head["tail"] = std::move(tail);
  if (file.kind == RecordKind::Roster && teams) head["teams"] = TeamsJson(*teams);
  std::string& text = out.text();
  // A file name is the system's text, not the league's; bytes that are not UTF-8 are replaced.
  std::string opening;
  AppendJson(opening, head, true);
  // The head is never empty, so what remains ends in a value and the comma before "records" is
  // valid JSON.
  opening.pop_back();  // the closing brace: the records follow inside the same object
  text += opening;
  text += ",\"records\":[\n";

  size_t begin = 0;
  size_t end = file.count();
  if (team) {
    // Teams count from 1, so 0 must not get here: the subtraction would wrap around. A team past
    // the end moves `begin` to `end` and leaves the list of records empty.
    begin = std::min(end, (*team - 1) * kSlotsPerTeam);
    end = std::min(end, begin + kSlotsPerTeam);
  }
  // Made once before the loop, as its constructor does the work of turning keys into JSON.
  const RecordJson record(file.kind, PlaceKeys(file.kind));
  for (size_t i = begin; i < end; ++i) {
    if (file.kind == RecordKind::Roster) {
      // All three count from 1. The record at index kSlotsPerTeam is the first of the second team:
      // record kSlotsPerTeam + 1, team 2, slot 1.
      record.Append(text, {i + 1, i / kSlotsPerTeam + 1, i % kSlotsPerTeam + 1}, file.record(i));
    } else {
      record.Append(text, {i + 1}, file.record(i));
    }
    // The last record gets no comma, which JSON does not allow. With no records the list closes
    // straight after its opening line.
    text += i + 1 < end ? ",\n" : "\n";
    out.Lines();
  }
  text += "]}\n";
  out.Flush();
}

void Show(const std::string& path, RecordKind kind, std::optional<size_t> team, bool json, Output& out) {
  const LeagueFile file = ReadLeagueFile(path, kind);
  std::optional<std::vector<TeamLabel>> teams;
  if (kind == RecordKind::Roster) {
    teams = ReadTeamLabels(path);
    const size_t teamCount = TeamCount(file);
    // Checked before anything is written, so a wrong number leaves no partial output. An empty
    // roster has no teams and refuses every number.
    if (team && (*team < 1 || *team > teamCount))
      throw FileError("The roster has " + Plural(teamCount, "team") + ": there is no team " + std::to_string(*team),
                      path);
  }
  if (json) WriteShowJson(file, teams, team, out);
  else WriteShowTable(file, teams, team, out);
}

}  // namespace qvr::examine
