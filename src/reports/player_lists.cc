/*
 * Writes three text lists: two walk a roster team by team, the third reads a database record by
 * record to its end. In the roster walks the team table and the reader advance in step:
 * ReadTeamSlots takes the next 50 records, so a slot belongs to a team only by its position in the
 * file. Commit comes last, so a read that throws leaves it uncalled.
 */
#include "reports/player_lists.h"

#include "data/rating.h"
#include "data/record_file.h"
#include "data/records.h"
#include "data/team_table.h"
#include "data/text_file.h"
#include "reports/roster_walk.h"
#include "reports/text_builder.h"

namespace qvr {

namespace {

// A name, a label, a number and two texts of three bytes, with their four separators.
constexpr size_t kMaxNationsLine = 22 + 3 + kMaxNumberSize + 2 * 3 + 4;
// A name and a label with the parentheses around it.
constexpr size_t kMaxNamesPositionsLine = 22 + 2 + 3 + 1;

}  // namespace

void ListIneligibleRookies(const std::string& path, const std::string& outputPath, FileKeeper& keeper) {
  RecordReader roster(path, kRosRecordSize);
  const TeamTable teams = LoadTeamTable(path);
  TextFile output(outputPath);
  for (const TeamEntry& team : teams) {
    ReadTeamSlots(roster, [&](const TRosPlayer& slot) {
      // A rookie with exactly 20 games is left out; one with 21 is listed.
      if (!IsEmpty(slot) && IsRookie(slot) && slot.GamesPlayed > kRookieGamesLimit)
        output.WriteLine(NameText(slot) + ", " + team.TeamAbbrev);
    });
  }
  output.Commit(keeper);
}

void ListPlayerNations(const std::string& path, const std::string& outputPath, FileKeeper& keeper) {
  const TeamTable teams = LoadTeamTable(path);
  RecordReader roster(path, kRosRecordSize);
  TextFile output(outputPath);
  TextBuilder text;
  for (const TeamEntry& team : teams) {
    ReadTeamSlots(roster, [&](const TRosPlayer& slot) {
      if (IsEmpty(slot)) return;
      text.Clear();
      // The room is 22 + 3 + 20 + 6 + 4 = 55 bytes, and a longer line throws std::logic_error.
      // Clear has to come first: Reserve starts behind the committed text, so the line would
      // otherwise be added to the earlier ones.
      TextCursor line = text.Reserve(kMaxNationsLine);
      line.Text(NameText(slot));
      line.Char(';');
      line.Text(PositionLabel(slot.Position));
      line.Char(';');
      line.Number(OverallRating(slot));
      line.Char(';');
      line.Text(std::string_view(slot.Nationality, sizeof slot.Nationality));
      line.Char(';');
      line.Text(team.TeamAbbrev);
      text.Commit(line);
      output.WriteLine(text.view());
    });
  }
  output.Commit(keeper);
}

void ListNamesPositions(const std::string& path, const std::string& outputPath, FileKeeper& keeper) {
  RecordReader database(path, kDrsRecordSize);
  TextFile output(outputPath);
  TextBuilder text;
  TDrsPlayer record;
  // The end is tested before each read, so a database without records gives a list without lines.
  while (!database.AtEnd()) {
    database.Read(record);
    text.Clear();
    TextCursor line = text.Reserve(kMaxNamesPositionsLine);
    line.Text(NameText(record.Player));
    line.Text(" (");
    line.Text(PositionLabel(record.Player.Position));
    line.Char(')');
    text.Commit(line);
    output.WriteLine(text.view());
  }
  output.Commit(keeper);
}

}  // namespace qvr
