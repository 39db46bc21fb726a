#include "site/site_state.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "site/page_parts.h"

namespace qvr::site {

namespace {

constexpr std::string_view kHeader = "# What the league held when this site was written, for the next one's front page:\n";

// A player as the state knows him: a digest of what his record holds that the league never
// changes (his name, nationality, hand and height), his team and a digest of his skills.
struct Seen {
  uint64_t key = 0;
  uint32_t team = 0;
  uint64_t skills = 0;
};

// FNV-1a, 64 bits: the state need not be read by people, and a league's players differ in it
// as they differ in their bytes.
uint64_t Digest(uint64_t hash, const void* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const uint8_t*>(bytes)[i]) * 0x100000001b3ULL;
  return hash;
}
constexpr uint64_t kDigestStart = 0xcbf29ce484222325ULL;

void AppendHex(std::string& out, uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 15];
}

std::vector<Seen> SeenNow(const SiteLeague& league) {
  std::vector<Seen> seen;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    for (size_t s = 0; s < league.teams[t].slots; ++s) {
      const TRosPlayer& p = league.At({t, s});
      if (IsEmpty(p)) continue;
      Seen& one = seen.emplace_back();
      uint64_t key = Digest(kDigestStart, p.Name, sizeof p.Name);
      key = Digest(key, p.Nationality, sizeof p.Nationality);
      key = Digest(key, &p.Hand, 1);
      one.key = Digest(key, &p.Height, 1);
      one.team = static_cast<uint32_t>(t);
      one.skills = kDigestStart;
      for (int k = 1; k <= 13; ++k) {
        const uint8_t skill = p.Skill(k);
        one.skills = Digest(one.skills, &skill, 1);
      }
    }
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.key < b.key; });
  return seen;
}

// The players whose key is his alone: namesakes alike in every fixed field are not followed.
// In place, as the list is sorted by key: a site of the largest league holds it at its peak.
std::vector<Seen> Alone(std::vector<Seen> seen) {
  size_t kept = 0;
  for (size_t i = 0; i < seen.size(); ++i) {
    const bool shared = (i > 0 && seen[i - 1].key == seen[i].key) || (i + 1 < seen.size() && seen[i + 1].key == seen[i].key);
    if (!shared) seen[kept++] = seen[i];
  }
  seen.resize(kept);
  return seen;
}

std::string_view Field(std::string_view& line) {
  const size_t tab = line.find('\t');
  const std::string_view field = line.substr(0, tab);
  line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  return field;
}

template <class Number>
bool ReadNumber(std::string_view text, Number& value, int base = 10) {
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value, base);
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

void WriteState(const SiteLeague& league, const std::function<void(std::string_view)>& write) {
  std::string text(kHeader);
  text += "#season\t" + SeasonNowLabel(league) + "\n";
  text += "#games\t" + std::to_string(GamesPlayedNow(league)) + "\n";
  for (const Seen& one : SeenNow(league)) {
    text += "#p\t";
    AppendHex(text, one.key);
    text += '\t';
    text += std::to_string(one.team);
    text += '\t';
    AppendHex(text, one.skills);
    text += '\n';
    if (text.size() < 1 << 16) continue;
    write(text);
    text.clear();
  }
  write(text);
}

std::optional<SinceLastSite> SinceState(const SiteLeague& league, std::string previous) {
  const std::string_view text = previous;
  const size_t start = text.find(kHeader);
  if (start == std::string_view::npos) return std::nullopt;
  std::string season;
  int64_t games = 0;
  std::vector<Seen> then;
  // As many players as the state holds lines of them, so that the list is made once.
  then.reserve(static_cast<size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), '\n')));
  for (size_t at = start + kHeader.size(); at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const std::string_view kind = Field(line);
    if (kind == "#season") {
      season = std::string(line);
    } else if (kind == "#games") {
      if (!ReadNumber(line, games)) return std::nullopt;
    } else if (kind == "#p") {
      Seen& one = then.emplace_back();
      if (!ReadNumber(Field(line), one.key, 16) || !ReadNumber(Field(line), one.team) || !ReadNumber(line, one.skills, 16))
        return std::nullopt;
    }
  }
  // The text is let go of before the league's players are listed beside its own.
  std::string().swap(previous);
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
