/*
 * Walks the roster team by team and turns each filled slot into a line of 17 fields, gathered in
 * one buffer and written out in large pieces. The year and the team's abbreviation come from
 * outside the record, so they are passed to AddLine with each slot. The abbreviation is right only
 * while the team table and the roster reader advance together, 50 slots a team.
 */
#include "reports/season_stats.h"

#include "data/record_file.h"
#include "data/records.h"
#include "data/team_table.h"
#include "data/text.h"
#include "data/text_file.h"
#include "reports/roster_walk.h"
#include "reports/text_builder.h"

namespace qvr {

namespace {

// The year, two texts of at most 22 bytes, a label and 13 numbers, each with its separator.
constexpr size_t kMaxLine = 3 * 23 + 4 + 14 * (kMaxNumberSize + 1) + 2;

void AddLine(TextBuilder& text, int32_t year, const std::string& teamAbbrev, const TRosPlayer& p) {
  TextCursor line = text.Reserve(kMaxLine);
  // The separator goes before the number, so the line ends without one. The wide parameter lets
  // byte fields print as numbers, not characters.
  const auto number = [&](int64_t value) {
    line.Char(';');
    line.Number(value);
  };
  line.Number(year);
  line.Char(';');
  line.Text(teamAbbrev);
  line.Char(';');
  line.Text(NameView(p));
  line.Char(';');
  line.Text(PositionLabelView(p.Position));
  number(static_cast<int16_t>(p.RookieFlag));
  number(p.Height);
  number(p.Weight);
  number(p.GamesPlayed);
  number(p.Goals);
  number(p.Assists);
  number(p.PlusMinus);
  number(p.Pim);
  number(p.Shots);
  number(p.Ppg);
  number(p.Shg);
  number(p.Gwg);
  number(p.Gtg);
  line.LineEnd();
  text.Commit(line);
}

}  // namespace

std::string SeasonStatsFileName(int32_t year) { return std::to_string(year) + ".skv"; }

void ExportSeasonStats(const std::string& path, int32_t year, const std::string& outputPath, FileKeeper& keeper) {
  const TeamTable teams = LoadTeamTable(path);
  RecordReader roster(path, kRosRecordSize);
  TextFile output(outputPath);
  // The lines go to the file a large piece at a time.
  TextBuilder text;
  for (const TeamEntry& team : teams) {
    const std::string abbrev = TrimmedText(team.TeamAbbrev);
    ReadTeamSlots(roster, [&](const TRosPlayer& slot) {
      // This leaves only the visitor: the empty slot has been read and still counts towards the
      // team's 50.
      if (IsEmpty(slot)) return;
      AddLine(text, year, abbrev, slot);
      if (text.size() >= kReportPiece) {
        output.Write(text.view());
        text.Clear();
      }
    });
  }
  // The rest, below kReportPiece, has not been written yet; it is empty when the last line just
  // completed a piece.
  output.Write(text.view());
  output.Commit(keeper);
}

}  // namespace qvr
