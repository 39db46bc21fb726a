// The free-agent pool: the unassigned players of the player database, best first. A database
// may hold 100,000 of them, so this page is written out as it is made, a piece at a time, and
// its rows leave out the end tags that HTML does not need.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "data/rating.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/player_tables.h"

namespace qvr::site {

namespace {

// Cells come out in the order of the headings WritePoolPage writes and of the CSV's columns, so a
// column added here has to be added there too. `career` is an index into the league's careers;
// without one the name stands as plain text.
void Row(std::string& out, const TRosPlayer& p, uint8_t rating, std::optional<size_t> career) {
  out += "<tr><td>";
  // Tests whether there is an index, not its value: career 0 is a player like the others and gets
  // his link.
  if (career) {
    out += "<a href=\"" + PlayerFile(*career) + "\">";
    AppendPlayerName(out, p);
    out += "</a>";
  } else {
    AppendPlayerName(out, p);
  }
  out += "<td>";
  AppendPosition(out, p.Position);
  out += "<td>";
  // The field is taken by its full size, so nothing here relies on a terminating zero.
  AppendLeagueText(out, std::string_view(p.Nationality, sizeof p.Nationality));
  out += "<td>";
  AppendNumber(out, p.Age);
  out += "<td>";
  AppendNumber(out, rating);
  for (int k = 1; k <= 13; ++k) {
    out += "<td>";
    AppendNumber(out, p.Skill(k));
  }
  out += "<td>";
  AppendNumber(out, p.ExtraRating);
  out += '\n';
}

// What the links of the names do not say: the namesakes of the league's players whom the
// records do not tell apart for certain.
std::string UnsureNote(const FreeAgents& pool) {
  // Stays empty when both counts are zero, and then no paragraph is written at all.
  std::string note;
  const auto agents = [](size_t count) { return std::to_string(count) + (count == 1 ? " free agent" : " free agents"); };
  if (pool.unsure > 0)
    note += agents(pool.unsure) + (pool.unsure == 1 ? " has" : " have") +
            " the name of a player of the league and no link: the records cannot tell whether " +
            (pool.unsure == 1 ? "he is that player." : "they are those players.");
  if (pool.byPosition > 0)
    note += std::string(note.empty() ? "" : " ") + agents(pool.byPosition) +
            (pool.byPosition == 1 ? " is" : " are") +
            " linked to a player of his name by position alone: the rest of the record fits another of that name too.";
  return note.empty() ? note : "<p class=\"note\">" + note + "</p>\n";
}

// The free agents, best first (between equals, in the database's order).
struct Pool {
  // Indexed by place in the database, while `players` holds such places in page order: the rating
  // of the row at n is ratings[players[n]].
  std::vector<uint8_t> ratings;   // by player
  std::vector<uint32_t> players;  // best first
};

// A counting sort: one pass counts the ratings, one places the players, with no comparisons
// between them.
Pool PoolOf(const std::vector<TRosPlayer>& players) {
  Pool pool;
  pool.ratings.resize(players.size());
  // A rating r is counted in slot 256 - r, one past its own slot 255 - r, so that the running sums
  // leave in its own slot the number of players rated higher. With ratings 70, 80, 70 the slot of
  // 80 (175) holds 0 and that of 70 (185) holds 1. The 257th slot takes the count of rating 0.
  std::vector<size_t> starts(257, 0);  // by rating, from the best: where its players begin
  for (size_t i = 0; i < players.size(); ++i) {
    pool.ratings[i] = OverallRating(players[i]);
    ++starts[256 - pool.ratings[i]];
  }
  for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  pool.players.resize(players.size());
  // Each placing moves its rating's start on by one. Going up through the database keeps equals in
  // its order: in the example the players land as 1, 0, 2.
  for (size_t i = 0; i < players.size(); ++i) pool.players[starts[255 - pool.ratings[i]]++] = static_cast<uint32_t>(i);
  return pool;
}

}  // namespace

void WritePoolPage(const SiteLeague& league, const Emit& emit) {
  std::string out;
  BeginPage(out, league, "Free agents", Section::Pool);
  out += "<h1>Free agents</h1>\n";
  // The page is still written whole without a database, so links to it hold.
  if (!league.database) {
    out += "<p>No player database was found beside the roster. Name one with <code>--database</code> to list the "
           "players nobody has signed.</p>\n";
    EndPage(out, league);
    emit(out);
    return;
  }
  const std::vector<TRosPlayer>& players = league.database->players;
  const Pool pool = PoolOf(players);
  const size_t count = players.size();
  out += "<p class=\"lead\">" + std::to_string(count) + (count == 1 ? " unassigned player" : " unassigned players") +
         " in ";
  AppendTypedText(out, league.databaseName);
  out += ", best first";
  if (league.database->used > 0) out += "; " + std::to_string(league.database->used) + " marked as used are left out";
  out += ".</p>\n";
  // An empty pool gets the sentence above only, with no chart, table or CSV link.
  if (count > 0) {
    std::array<size_t, 256> ages{};
    for (const TRosPlayer& p : players) ++ages[p.Age];
    out += "<h2>Ages</h2>\n" + AgeChart("ages", "Free agents by age", ages);
    out += "<h2>Players</h2>\n" + FilterBox("pool-table", "the free agents", "name, position or nation");
    out += kLongListStart;
    out += "<div class=\"scroll\"><table id=\"pool-table\" class=\"sortable pool\">\n<thead><tr><th scope=\"col\">"
           "Player</th><th scope=\"col\">Pos</th>";
    RatingHeadings(out, false);
    out += "</tr></thead>\n<tbody>\n";
    for (const uint32_t i : pool.players) {
      // Asked by the player's place in the database, not by his row on the page.
      const uint32_t career = league.database->CareerOf(i);
      Row(out, players[i], pool.ratings[i], career == FreeAgents::kNone ? std::nullopt : std::optional<size_t>(career));
      Spill(out, emit);
    }
    out += "</tbody></table></div>\n";
    out += kLongListEnd;
    out += CsvLink(kPoolCsv);
    out += UnsureNote(*league.database);
  }
  EndPage(out, league);
  // Sends what is left in `out` after the last Spill, the end of the page included.
  emit(out);
}

// Takes its order from PoolOf as the page does, so rows match. Without a database nothing is
// emitted.
void WritePoolCsv(const SiteLeague& league, const Emit& emit) {
  if (!league.database) return;
  const std::vector<TRosPlayer>& players = league.database->players;
  const Pool pool = PoolOf(players);
  // Starts with the UTF-8 byte order mark, by which spreadsheets know the encoding. The escape
  // \xBF ends only because P is no hex digit; a first heading starting with A to F would be read
  // into it.
  std::string out = "\xEF\xBB\xBFPlayer,Pos,Nat,Age,Ovr,IN,SP,ST,EN,DU,DI,SK,PA,PC,DF,SC,EX,LD,XR\r\n";
  // One buffer reused by `field` for each conversion, hence cleared there first.
  std::string text;
  const auto field = [&](std::string_view latin1) {
    text.clear();
    AppendLeagueUtf8(text, latin1);
    AppendCsvField(out, text, false);
  };
  for (const uint32_t i : pool.players) {
    const TRosPlayer& p = players[i];
    field(TrimmedField(std::string_view(p.Name, sizeof p.Name)));
    out += ',';
    out += PositionLabel(p.Position);
    out += ',';
    field(std::string_view(p.Nationality, sizeof p.Nationality));
    out += ',';
    AppendNumber(out, p.Age);
    out += ',';
    AppendNumber(out, pool.ratings[i]);
    for (int k = 1; k <= 13; ++k) {
      out += ',';
      AppendNumber(out, p.Skill(k));
    }
    out += ',';
    AppendNumber(out, p.ExtraRating);
    out += "\r\n";
    Spill(out, emit);
  }
  emit(out);
}

// Holds the whole page in memory, unlike WritePoolPage with an emit that writes to a file.
std::string PoolPage(const SiteLeague& league) {
  std::string page;
  WritePoolPage(league, [&](std::string_view piece) { page += piece; });
  return page;
}

}  // namespace qvr::site
