// The index the search box of every page looks in: the league's teams and every player of the
// careers (those on a team now and those who left), as a script that gives it to the pages, so
// that a page opened from the disk needs no server to search.
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"

namespace qvr::site {

namespace {

// Text already escaped for HTML as a string of the script: the escaping leaves no quote, no
// markup and no control character, and a backslash is doubled. The script reads the
// references back.
void AppendScriptString(std::string& out, std::string_view html) {
  out += '"';
  for (const char c : html) {
    if (c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

// What tells a player from his namesakes in a suggestion: his position, his team now (or where
// he went, or the season he left after) and his nation.
std::string Detail(const SiteLeague& league, size_t career) {
  const seasons::CareerLine& last = league.careers[career].back();
  const TRosPlayer& p = league.Season(last.season).roster[last.record];
  std::string detail = PositionLabel(p.Position);
  detail += " \xC2\xB7 ";  // a middle dot
  if (last.season == league.NowIndex()) {
    const size_t team = last.record / kSlotsPerTeam;
    const std::string abbrev = TeamAbbrev(league, team);
    detail += abbrev.empty() ? TeamName(league, team) : abbrev;
  } else if (league.database && league.database->AgentOf(static_cast<uint32_t>(career)) != FreeAgents::kNone) {
    detail += "free agent";
  } else {
    detail += "left after ";
    AppendTypedText(detail, league.kept[last.season].label);
  }
  const std::string nation = TrimmedLeagueText(std::string_view(p.Nationality, sizeof p.Nationality));
  if (!nation.empty()) detail += " \xC2\xB7 " + nation;
  return detail;
}

}  // namespace

void WriteSearchIndex(const SiteLeague& league, const Emit& emit) {
  std::string out =
      "// The players and teams the search box finds: [name, abbreviation] for team-N.html, then\n"
      "// [name, what tells him from his namesakes] for players/N.html, N from 1 in this order.\n"
      "var qvrSearch = {teams: [";
  for (size_t t = 0; t < league.teams.size(); ++t) {
    out += t == 0 ? "\n[" : ",\n[";
    AppendScriptString(out, TeamName(league, t));
    out += ',';
    AppendScriptString(out, TeamAbbrev(league, t));
    out += ']';
  }
  out += "],\nplayers: [";
  for (size_t c = 0; c < league.careers.size(); ++c) {
    const seasons::CareerLine& last = league.careers[c].back();
    out += c == 0 ? "\n[" : ",\n[";
    AppendScriptString(out, PlayerName(league.Season(last.season).roster[last.record]));
    out += ',';
    AppendScriptString(out, Detail(league, c));
    out += ']';
    Spill(out, emit);
  }
  out += "]};\n";
  emit(out);
}

std::string SearchIndex(const SiteLeague& league) {
  std::string index;
  WriteSearchIndex(league, [&](std::string_view piece) { index += piece; });
  return index;
}

}  // namespace qvr::site
