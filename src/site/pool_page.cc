// The free-agent pool: the unassigned players of the player database, best first. A database
// may hold 100,000 of them, so this page is written out as it is made, a piece at a time, and
// its rows leave out the end tags that HTML does not need.
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/rating.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/player_tables.h"

namespace qvr::site {

namespace {

constexpr size_t kPiece = 1 << 20;

// The careers that a name as stored belongs to alone, as the careers are followed: a free agent
// of such a name who is the only one of it in the pool is that player, and his name links to
// his page.
using CareerByName = std::unordered_map<std::string_view, size_t>;

CareerByName UniqueCareers(const SiteLeague& league, const std::vector<TDrsPlayer>& records) {
  std::unordered_map<std::string_view, size_t> careers, inPool;
  for (size_t c = 0; c < league.careers.size(); ++c) {
    const seasons::CareerLine& last = league.careers[c].back();
    const TRosPlayer& p = league.Season(last.season).roster[last.record];
    const auto [at, fresh] = careers.emplace(std::string_view(p.Name, sizeof p.Name), c);
    if (!fresh) at->second = seasons::kNoCareer;
  }
  for (const TDrsPlayer& r : records) {
    if (r.UsedFlag == 0 && !IsEmpty(r)) ++inPool[std::string_view(r.Player.Name, sizeof r.Player.Name)];
  }
  CareerByName unique;
  for (const auto& [name, career] : careers) {
    if (career != seasons::kNoCareer && inPool[name] == 1) unique.emplace(name, career);
  }
  return unique;
}

void Row(std::string& out, const TRosPlayer& p, uint8_t rating, const CareerByName& careers) {
  out += "<tr><td>";
  const auto career = careers.find(std::string_view(p.Name, sizeof p.Name));
  if (career != careers.end()) {
    out += "<a href=\"" + PlayerFile(career->second) + "\">" + PlayerName(p) + "</a>";
  } else {
    out += PlayerName(p);
  }
  out += "<td>";
  AppendPosition(out, p.Position);
  out += "<td>";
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

struct Entry {
  uint8_t rating;
  size_t record;
};

// The unassigned players, best first, and how many are marked as used.
std::vector<Entry> PoolOf(const std::vector<TDrsPlayer>& records, size_t& used) {
  std::vector<Entry> pool;
  used = 0;
  for (size_t r = 0; r < records.size(); ++r) {
    if (IsEmpty(records[r])) continue;
    if (records[r].UsedFlag == 0) pool.push_back({OverallRating(records[r].Player), r});
    else if (records[r].UsedFlag == kUsedPlayer) ++used;
  }
  std::stable_sort(pool.begin(), pool.end(), [](const Entry& a, const Entry& b) { return a.rating > b.rating; });
  return pool;
}

}  // namespace

void WritePoolPage(const SiteLeague& league, const std::function<void(std::string_view)>& emit) {
  std::string out;
  BeginPage(out, league, "Free agents", Section::Pool);
  out += "<h1>Free agents</h1>\n";
  if (!league.database) {
    out += "<p>No player database was found beside the roster. Name one with <code>--database</code> to list the "
           "players nobody has signed.</p>\n";
    EndPage(out, league);
    emit(out);
    return;
  }
  const std::vector<TDrsPlayer>& records = *league.database;
  size_t used = 0;
  const std::vector<Entry> pool = PoolOf(records, used);
  out += "<p class=\"lead\">" + std::to_string(pool.size()) +
         (pool.size() == 1 ? " unassigned player" : " unassigned players") + " in ";
  AppendTypedText(out, league.databaseName);
  out += ", best first";
  if (used > 0) out += "; " + std::to_string(used) + " marked as used are left out";
  out += ".</p>\n";
  if (!pool.empty()) {
    std::vector<const TRosPlayer*> players;
    players.reserve(pool.size());
    for (const Entry& e : pool) players.push_back(&records[e.record].Player);
    out += "<h2>Ages</h2>\n" + AgeChart("ages", "Free agents by age", players);
    out += "<h2>Players</h2>\n" + FilterBox("pool-table", "the free agents") +
           "<div class=\"scroll\"><table id=\"pool-table\" class=\"sortable pool\">\n<thead><tr><th scope=\"col\">"
           "Player</th><th scope=\"col\">Pos</th>";
    RatingHeadings(out, false);
    out += "</tr></thead>\n<tbody>\n";
    out.reserve(kPiece + 4096);
    const CareerByName careers = UniqueCareers(league, records);
    for (const Entry& e : pool) {
      Row(out, records[e.record].Player, e.rating, careers);
      if (out.size() >= kPiece) {
        emit(out);
        out.clear();
      }
    }
    out += "</tbody></table></div>\n" + CsvLink(kPoolCsv);
  }
  EndPage(out, league);
  emit(out);
}

void WritePoolCsv(const SiteLeague& league, const std::function<void(std::string_view)>& emit) {
  if (!league.database) return;
  size_t used = 0;
  const std::vector<Entry> pool = PoolOf(*league.database, used);
  std::string out = "\xEF\xBB\xBFPlayer,Pos,Nat,Age,Ovr,IN,SP,ST,EN,DU,DI,SK,PA,PC,DF,SC,EX,LD,XR\r\n";
  for (const Entry& e : pool) {
    const TRosPlayer& p = (*league.database)[e.record].Player;
    out += CsvField(LeagueUtf8(NameText(p)), false) + "," + PositionLabel(p.Position) + "," +
           CsvField(LeagueUtf8(std::string_view(p.Nationality, sizeof p.Nationality)), false) + ",";
    AppendNumber(out, p.Age);
    out += ',';
    AppendNumber(out, e.rating);
    for (int k = 1; k <= 13; ++k) {
      out += ',';
      AppendNumber(out, p.Skill(k));
    }
    out += ',';
    AppendNumber(out, p.ExtraRating);
    out += "\r\n";
    if (out.size() >= kPiece) {
      emit(out);
      out.clear();
    }
  }
  emit(out);
}

std::string PoolPage(const SiteLeague& league) {
  std::string page;
  WritePoolPage(league, [&](std::string_view piece) { page += piece; });
  return page;
}

}  // namespace qvr::site
