#include "site/site_state.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "site/page_parts.h"

namespace qvr::site {

namespace {

constexpr std::string_view kHeader = "# qvr site: what the league held when this site was written\n";

// A player as the state knows him: what his record holds that the league never changes (his
// name, nationality, hand and height), his team and his skills.
struct Seen {
  std::string key;  // hexadecimal, so that the file is text whatever the names hold
  size_t team = 0;
  std::string skills;
};

void AppendHex(std::string& out, const void* bytes, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < size; ++i) {
    const auto b = static_cast<const uint8_t*>(bytes)[i];
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
}

std::vector<Seen> SeenNow(const SiteLeague& league) {
  std::vector<Seen> seen;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    for (size_t s = 0; s < league.teams[t].slots; ++s) {
      const TRosPlayer& p = league.At({t, s});
      if (IsEmpty(p)) continue;
      Seen& one = seen.emplace_back();
      AppendHex(one.key, p.Name, sizeof p.Name);
      AppendHex(one.key, p.Nationality, sizeof p.Nationality);
      AppendHex(one.key, &p.Hand, 1);
      AppendHex(one.key, &p.Height, 1);
      one.team = t;
      for (int k = 1; k <= 13; ++k) {
        const uint8_t skill = p.Skill(k);
        AppendHex(one.skills, &skill, 1);
      }
    }
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.key < b.key; });
  return seen;
}

// The players whose key is his alone: namesakes alike in every fixed field are not followed.
std::vector<Seen> Alone(std::vector<Seen> seen) {
  std::vector<Seen> alone;
  for (size_t i = 0; i < seen.size(); ++i) {
    const bool shared = (i > 0 && seen[i - 1].key == seen[i].key) || (i + 1 < seen.size() && seen[i + 1].key == seen[i].key);
    if (!shared) alone.push_back(std::move(seen[i]));
  }
  return alone;
}

std::string_view Field(std::string_view& line) {
  const size_t tab = line.find('\t');
  const std::string_view field = line.substr(0, tab);
  line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  return field;
}

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

}  // namespace

std::string SeasonNowLabel(const SiteLeague& league) {
  if (league.kept.empty()) return {};
  const std::string& last = league.kept.back().label;
  if (!league.nowOwnSeason) return last;
  if (last.size() < 10 && last.find_first_not_of("0123456789") == std::string::npos)
    return std::to_string(std::stoll(last) + 1);
  return {};
}

int64_t GamesPlayedNow(const SiteLeague& league) {
  int64_t most = 0;
  for (const SiteTeam& t : league.teams) most = std::max<int64_t>(most, int64_t{t.results[0]} + t.results[1] + t.results[2]);
  return most;
}

std::string StateText(const SiteLeague& league) {
  std::string text(kHeader);
  text += "season\t" + SeasonNowLabel(league) + "\n";
  text += "games\t" + std::to_string(GamesPlayedNow(league)) + "\n";
  for (const Seen& one : SeenNow(league)) text += "player\t" + one.key + "\t" + std::to_string(one.team) + "\t" + one.skills + "\n";
  return text;
}

std::optional<SinceLastSite> SinceState(const SiteLeague& league, std::string_view previous) {
  if (!previous.starts_with(kHeader)) return std::nullopt;
  std::string season;
  int64_t games = 0;
  std::vector<Seen> then;
  for (size_t at = kHeader.size(); at < previous.size();) {
    const size_t end = std::min(previous.find('\n', at), previous.size());
    std::string_view line = previous.substr(at, end - at);
    at = end + 1;
    const std::string_view kind = Field(line);
    if (kind == "season") {
      season = std::string(line);
    } else if (kind == "games") {
      if (!ReadNumber(line, games)) return std::nullopt;
    } else if (kind == "player") {
      Seen& one = then.emplace_back();
      one.key = std::string(Field(line));
      if (!ReadNumber(Field(line), one.team)) return std::nullopt;
      one.skills = std::string(line);
    }
  }
  std::stable_sort(then.begin(), then.end(), [](const Seen& a, const Seen& b) { return a.key < b.key; });
  SinceLastSite since;
  const int64_t now = GamesPlayedNow(league);
  // A new season, or the counts set back to their start: the games now are all new.
  since.games = season != SeasonNowLabel(league) || now < games ? now : now - games;
  const std::vector<Seen> before = Alone(std::move(then)), after = Alone(SeenNow(league));
  size_t i = 0, j = 0;
  while (i < before.size() || j < after.size()) {
    if (j == after.size() || (i < before.size() && before[i].key < after[j].key)) {
      ++since.moved;  // on a team then, on none now
      ++i;
    } else if (i == before.size() || after[j].key < before[i].key) {
      ++since.moved;  // on none then
      ++j;
    } else {
      since.moved += before[i].team != after[j].team ? 1 : 0;
      since.developed += before[i].skills != after[j].skills ? 1 : 0;
      ++i;
      ++j;
    }
  }
  return since;
}

std::string SinceText(const SinceLastSite& since) {
  const auto count = [](int64_t n, const char* one, const char* many) {
    return (n == 0 ? std::string("no") : std::to_string(n)) + " " + (n == 1 ? one : many);
  };
  return "Since the last site: " + count(since.games, "game", "games") + " played, " +
         count(static_cast<int64_t>(since.moved), "player", "players") + " moved, " +
         count(static_cast<int64_t>(since.developed), "player", "players") + " developed.";
}

}  // namespace qvr::site
