/*
 * Turns each roster slot into one line of 51 fields and gathers the lines in a buffer that goes to
 * the file whenever it reaches kReportPiece. AddLine appends to whatever the buffer holds, while
 * ExportRosterCsv decides when to write and clear it. The team table serves only for its count,
 * which fixes how many blocks of 50 slots are read.
 */
#include "reports/roster_csv.h"

#include <cstdint>
#include <type_traits>

#include "data/paths.h"
#include "data/record_file.h"
#include "data/records.h"
#include "data/team_table.h"
#include "data/text_file.h"
#include "reports/roster_walk.h"
#include "reports/text_builder.h"

namespace qvr {

std::string RosterCsvPath(const std::string& path) { return ReplaceExtension(path, ".csv"); }

namespace {

// The name, the nationality and 49 numbers, each with its separator.
constexpr size_t kMaxLine = 23 + 4 + 49 * (kMaxNumberSize + 1) + 2;

void AddLine(TextBuilder& text, const TRosPlayer& p) {
  // The room comes to 27 + 49 * 21 + 2 = 1058 bytes. A field added below needs its share in
  // kMaxLine, or a full line could throw.
  TextCursor line = text.Reserve(kMaxLine);
  // Most fields are single bytes, which take the shorter way.
  const auto number = [&](auto value) {
    // The parameter is taken by value, so its type is the field's own without const; signed bytes
    // and wider fields go to Number, which handles the minus sign.
    if constexpr (std::is_same_v<decltype(value), uint8_t>) line.Byte(value);
    else line.Number(value);
    line.Char(';');
  };
  line.Text(NameView(p));
  line.Char(';');
  number(p.Position);
  number(p.ShirtNo);
  // Written as a signed 16-bit number, so sixteen set bits come out as -1.
  number(static_cast<int16_t>(p.RookieFlag));
  number(p.Hand);
  number(p.Height);
  number(p.Weight);
  number(p.Age);
  number(p.Reserved30);
  number(p.Condition);
  for (int k = 1; k <= 13; ++k) number(p.Skill(k));
  number(p.ExtraRating);
  number(p.Salary);
  number(p.Contract);
  number(p.Suspension);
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
  number(p.GoalStreak);
  number(p.PointStreak);
  number(p.Reserved67);
  number(p.Reserved69);
  number(p.SecondGoals);
  number(p.SecondAssists);
  number(p.AwardScore);
  number(p.Reserved75);
  line.Text(std::string_view(p.Nationality, sizeof p.Nationality));
  line.Char(';');
  number(p.Reserved79);
  number(p.Reserved80);
  number(p.SecondGamesPlayed);
  number(p.SecondGoalsAgainst);
  number(p.Hits);
  line.LineEnd();
  text.Commit(line);
}

}  // namespace

void ExportRosterCsv(const std::string& path, FileKeeper& keeper) {
  const size_t teams = LoadTeamTable(path).size();
  RecordReader roster(path, kRosRecordSize);
  TextFile output(RosterCsvPath(path));
  // The lines go to the file a large piece at a time.
  TextBuilder text;
  for (size_t t = 0; t < teams; ++t) {
    ReadTeamSlots(roster, [&](const TRosPlayer& slot) {
      AddLine(text, slot);
      // Tested after a whole line, so a piece ends at a line end and stays below 65536 + 1058
      // bytes.
      if (text.size() >= kReportPiece) {
        output.Write(text.view());
        text.Clear();
      }
    });
  }
  // Writes the lines gathered since the last full piece, which would otherwise be lost.
  output.Write(text.view());
  output.Commit(keeper);
}

}  // namespace qvr
