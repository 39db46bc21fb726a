/*
 * Finds what each player's ratings were before and writes how they changed, as a table for a team
 * or a line for one player. BeforeOf supplies the earlier record, either from the comparison with
 * a named roster or from the last kept season through the player's career. RatingsDiffer then
 * decides whether there is anything to tell, and OverallText and SkillsText word it. Nothing is
 * stored here, so a comparison with a named roster must already be in the league when these run.
 */
#include "site/development.h"

#include <algorithm>

#include "data/rating.h"
#include "site/changes.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/player_tables.h"

namespace qvr::site {

namespace {

constexpr const char* kArrow = " \xE2\x86\x92 ";

// "62 → 65" with the change coloured by its sign.
void FromTo(std::string& out, int before, int after) {
  out += std::to_string(before);
  out += kArrow;
  // An unchanged value is written without colour.
  if (after == before) {
    out += std::to_string(after);
    return;
  }
  out += std::string("<span class=\"") + (after > before ? "up" : "down") + "\">" + std::to_string(after) + "</span>";
}

std::string OverallText(const TRosPlayer& before, const TRosPlayer& after) {
  std::string out;
  const int was = OverallRating(before), is = OverallRating(after);
  FromTo(out, was, is);
  if (is != was) out += " (" + SignedText(is - was) + ")";
  return out;
}

// Every skill that changed, as "<abbr>SP</abbr> 50 → 53", in the ratings' order.
std::string SkillsText(const TRosPlayer& before, const TRosPlayer& after) {
  std::string out;
  // The skills are numbered from 1 to 13. RatingsDiffer goes through the same range, and the two
  // must stay alike, or a player could be listed with a changed skill missing.
  for (int k = 1; k <= 13; ++k) {
    if (before.Skill(k) == after.Skill(k)) continue;
    const Column& skill = SkillColumn(k);
    if (!out.empty()) out += ", ";
    out += "<span class=\"skill\"><abbr title=\"";
    out += skill.title;
    out += "\">";
    out += skill.heading;
    out += "</abbr> ";
    FromTo(out, before.Skill(k), after.Skill(k));
    out += "</span>";
  }
  return out;
}

}  // namespace

// SinceText and OldPlayer rely on this being true: without a `before` they take the last kept
// season unchecked.
bool HasBefore(const SiteLeague& league) { return league.before || !league.kept.empty(); }

std::string SinceText(const SiteLeague& league) {
  if (league.before) return "since the roster " + TypedText(league.beforeName);
  return "since season " + TypedText(league.kept.back().label) + " was kept";
}

std::optional<TRosPlayer> BeforeOf(const SiteLeague& league, PlayerRef now) {
  if (league.before) {
    // A named roster takes precedence even when it has not been compared yet: the answer is then
    // nothing, not the kept season.
    if (!league.changes) return std::nullopt;
    // The pairs are in the order of the roster now.
    const std::vector<PlayerChange>& players = league.changes->players;
    // The team and slot as one record number, by which CompareRosters orders its players. The
    // binary search depends on that order.
    const auto order = [](PlayerRef p) { return p.team * kSlotsPerTeam + p.slot; };
    const auto at = std::lower_bound(players.begin(), players.end(), order(now),
                                     [&](const PlayerChange& c, size_t record) { return order(c.now) < record; });
    // The search stops at the first player not before `now`, who may be someone else when this one
    // is in the roster now only.
    if (at == players.end() || !(at->now == now)) return std::nullopt;
    return OldPlayer(league, at->oldRecord);
  }
  if (league.kept.empty()) return std::nullopt;
  // Without a named roster the player is followed through his career, so he is found even if he
  // had another slot or team in the last kept season.
  const size_t career = league.CareerAt(now);
  if (career == seasons::kNoCareer) return std::nullopt;
  const size_t last = league.kept.size() - 1;
  for (const seasons::CareerLine& line : league.careers[career]) {
    if (line.season == last) return league.kept[last].roster[line.record];
  }
  return std::nullopt;
}

// Only the overall rating and the skills count: a player who differs just in age, contract or
// season figures is not reported.
bool RatingsDiffer(const TRosPlayer& before, const TRosPlayer& after) {
  if (OverallRating(before) != OverallRating(after)) return true;
  for (int k = 1; k <= 13; ++k) {
    if (before.Skill(k) != after.Skill(k)) return true;
  }
  return false;
}

// The result is in slot order, leaving out empty slots, players without an earlier record and
// those whose ratings stayed the same. Each entry carries its own copy of the earlier record.
std::vector<Developed> DevelopmentOf(const SiteLeague& league, size_t team) {
  std::vector<Developed> developed;
  if (!HasBefore(league)) return developed;
  for (size_t s = 0; s < league.teams[team].slots; ++s) {
    const PlayerRef now{team, s};
    if (IsEmpty(league.At(now))) continue;
    const std::optional<TRosPlayer> before = BeforeOf(league, now);
    if (before && RatingsDiffer(*before, league.At(now))) developed.push_back({now, *before});
  }
  return developed;
}

void DevelopmentSection(std::string& out, const SiteLeague& league, size_t team) {
  if (!HasBefore(league)) return;
  const std::vector<Developed> developed = DevelopmentOf(league, team);
  // A team without changes gets no section, not even a heading, whereas DevelopmentLine says so in
  // words.
  if (developed.empty()) return;
  const std::string since = SinceText(league);
  out += "<h2 id=\"development\">Development</h2>\n<p class=\"note\">The " + std::to_string(developed.size()) +
         (developed.size() == 1 ? " player" : " players") + " whose ratings changed " + since +
         ": the overall rating and every skill that changed, before and now.</p>\n";
  out += "<div class=\"scroll\"><table class=\"development\">\n<thead><tr><th scope=\"col\">Player</th>"
         "<th scope=\"col\">Pos</th><th scope=\"col\" title=\"Overall rating\">Overall</th>"
         "<th scope=\"col\">Skills</th></tr></thead>\n<tbody>\n";
  for (const Developed& d : developed) {
    const TRosPlayer& p = league.At(d.now);
    out += "<tr><td>" + PlayerLink(league, d.now) + "</td><td>";
    AppendPosition(out, p.Position);
    out += "</td><td>" + OverallText(d.before, p) + "</td><td>" + SkillsText(d.before, p) + "</td></tr>\n";
  }
  out += "</tbody></table></div>\n";
}

void DevelopmentLine(std::string& out, const SiteLeague& league, PlayerRef now) {
  const std::optional<TRosPlayer> before = BeforeOf(league, now);
  if (!before) return;
  const TRosPlayer& p = league.At(now);
  std::string since = SinceText(league);
  // Both forms of SinceText begin with a small "since", which here opens a sentence.
  since[0] = 'S';
  out += "<h2 id=\"development\">Development</h2>\n<p>" + since + ": ";
  if (!RatingsDiffer(*before, p)) {
    out += "no rating changed.</p>\n";
    return;
  }
  out += "overall " + OverallText(*before, p);
  const std::string skills = SkillsText(*before, p);
  // The list is empty when the overall rating differs but no skill does, and then the separator is
  // left out too.
  if (!skills.empty()) out += "; " + skills;
  out += ".</p>\n";
}

}  // namespace qvr::site
