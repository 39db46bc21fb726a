#include "sample/sample_league.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/paths.h"
#include "data/record_file.h"
#include "data/records.h"
#include "data/text.h"

namespace qvr {
namespace {

using namespace std::string_view_literals;

// The league's own generator, so that making a sample never moves the program's random
// sequence and two runs with the same arguments write the same bytes.
class SampleRandom {
 public:
  explicit SampleRandom(uint32_t seed) : state_(seed) {}

  // An integer from 0 to n - 1 (n >= 1), taken from the high bits, which cycle slowest.
  int Below(int n) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((uint64_t{state_} * static_cast<uint32_t>(n)) >> 32);
  }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
  bool Percent(int p) { return Below(100) < p; }

  template <class List>
  decltype(auto) Pick(const List& list) {
    return list[static_cast<size_t>(Below(static_cast<int>(list.size())))];
  }

 private:
  uint32_t state_;
};

// Different seeds per file, so each file's contents depend only on its own arguments.
constexpr uint32_t kTeamSeed = 0x51A7E001u;
constexpr uint32_t kRosterSeed = 0x51A7E002u;
constexpr uint32_t kDatabaseSeed = 0x51A7E003u;

constexpr int kSeasonGames = 82;

// --- Names -------------------------------------------------------------------------------

// Name pools by hockey region, so that a player's name and nationality usually agree.
struct Region {
  std::array<std::string_view, 15> first;
  std::array<std::string_view, 25> last;
};

constexpr std::array<Region, 4> kRegions = {{
    {{"Connor"sv, "Ryan"sv, "Tyler"sv, "Brandon"sv, "Cole"sv, "Logan"sv, "Dylan"sv, "Jake"sv,
      "Evan"sv, "Owen"sv, "Liam"sv, "Carter"sv, "Mason"sv, "Hunter"sv, "Brett"sv},
     {"MacDonald"sv, "Campbell"sv, "Fraser"sv, "Gagnon"sv, "Tremblay"sv, "Boisvert"sv,
      "Lavoie"sv, "Pelletier"sv, "Gauthier"sv, "Thornbury"sv, "Mitchell"sv, "Sullivan"sv,
      "Kilbride"sv, "Walsh"sv, "Kennedy"sv, "Harper"sv, "Dawson"sv, "Foster"sv, "Bennett"sv,
      "Caldwell"sv, "Donovan"sv, "Fletcher"sv, "Lawson"sv, "Sinclair"sv, "Whitfield"sv}},
    {{"Mikael"sv, "Jonas"sv, "Henrik"sv, "Oskar"sv, "Elias"sv, "Emil"sv, "Nils"sv, "Mats"sv,
      "Teemu"sv, "Juho"sv, "Aleksi"sv, "Ville"sv, "Kasper"sv, "Mathias"sv, "Frederik"sv},
     {"Lindqvist"sv, "Bergvall"sv, "Sandberg"sv, "Holmgren"sv, "Nyberg"sv, "Wallin"sv,
      "Engstrom"sv, "Sjoberg"sv, "Lundgren"sv, "Ostlund"sv, "Hakala"sv, "Virtanen"sv,
      "Koskinen"sv, "Heikkinen"sv, "Mattila"sv, "Salminen"sv, "Kallio"sv, "Nieminen"sv,
      "Lehtonen"sv, "Korhonen"sv, "Johansen"sv, "Halvorsen"sv, "Pedersen"sv,
      "Christensen"sv, "Madsen"sv}},
    {{"Jakub"sv, "Lukas"sv, "Tomas"sv, "Marek"sv, "Ondrej"sv, "Radek"sv, "Filip"sv,
      "Martin"sv, "Patrik"sv, "Jannik"sv, "Leon"sv, "Moritz"sv, "Nico"sv, "Timo"sv, "Reto"sv},
     {"Novak"sv, "Dvorak"sv, "Svoboda"sv, "Cerny"sv, "Prochazka"sv, "Kucera"sv, "Vesely"sv,
      "Horak"sv, "Kovac"sv, "Hudak"sv, "Baran"sv, "Zeman"sv, "Urban"sv, "Becker"sv,
      "Hoffmann"sv, "Schneider"sv, "Wagner"sv, "Brunner"sv, "Frei"sv, "Meili"sv, "Gerber"sv,
      "Baumann"sv, "Keller"sv, "Vogel"sv, "Zimmermann"sv}},
    {{"Dmitri"sv, "Sergei"sv, "Alexei"sv, "Nikolai"sv, "Pavel"sv, "Roman"sv, "Ivan"sv,
      "Yegor"sv, "Kirill"sv, "Artem"sv, "Maxim"sv, "Janis"sv, "Kristaps"sv, "Rihards"sv,
      "Edgars"sv},
     {"Ivanov"sv, "Petrov"sv, "Volkov"sv, "Sokolov"sv, "Rudakov"sv, "Belov"sv, "Zaitsev"sv,
      "Lebedev"sv, "Kozlov"sv, "Novikov"sv, "Smirnov"sv, "Popov"sv, "Vasiliev"sv, "Pavlov"sv,
      "Semenov"sv, "Egorov"sv, "Karpov"sv, "Gusev"sv, "Titov"sv, "Ozols"sv, "Kalnins"sv,
      "Berzins"sv, "Liepins"sv, "Vitols"sv, "Krumins"sv}},
}};

struct Nation {
  std::string_view code;
  int region;  // index into kRegions
  int weight;  // share of the league's players, in percent
};

constexpr std::array<Nation, 12> kNations = {{
    {"CAN"sv, 0, 32}, {"USA"sv, 0, 18}, {"SWE"sv, 1, 11}, {"FIN"sv, 1, 8},
    {"NOR"sv, 1, 1},  {"DEN"sv, 1, 1},  {"CZE"sv, 2, 7},  {"SVK"sv, 2, 4},
    {"GER"sv, 2, 3},  {"SUI"sv, 2, 3},  {"RUS"sv, 3, 9},  {"LAT"sv, 3, 3},
}};

template <class List>
constexpr size_t Longest(const List& list) {
  size_t longest = 0;
  for (const auto& item : list) longest = std::max(longest, item.size());
  return longest;
}

constexpr bool NamesFit() {
  size_t first = 0, last = 0;
  for (const auto& region : kRegions) {
    first = std::max(first, Longest(region.first));
    last = std::max(last, Longest(region.last));
  }
  return first + 1 + last <= sizeof(TRosPlayer::Name);
}
static_assert(NamesFit(), "every first + last name combination must fit the 22-byte field");

constexpr bool NationWeightsAddUp() {
  int total = 0;
  for (const auto& nation : kNations) total += nation.weight;
  return total == 100;
}
static_assert(NationWeightsAddUp());

const Nation& DrawNation(SampleRandom& random) {
  int roll = random.Below(100);
  for (const auto& nation : kNations) {
    if (roll < nation.weight) return nation;
    roll -= nation.weight;
  }
  return kNations[0];
}

// Pads with spaces, as the simulator's own editor does; now and then with 0 bytes, which
// files edited by other means contain too.
void SetName(SampleRandom& random, TRosPlayer& p, int region) {
  const auto& home = kRegions[static_cast<size_t>(region)];
  // Some players carry a surname from elsewhere.
  const auto& family = random.OneIn(8) ? random.Pick(kRegions) : home;
  const std::string name =
      std::string(random.Pick(home.first)) + " " + std::string(random.Pick(family.last));
  std::memset(p.Name, random.OneIn(12) ? 0 : ' ', sizeof p.Name);
  std::memcpy(p.Name, name.data(), name.size());
}

// --- Players -----------------------------------------------------------------------------

int16_t Short(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// Skill biases by position, in the order of the 13 skills from Intensity to Leadership.
// Centres pass, wingers score, defencemen defend and hit; goalies need none of the last two.
constexpr std::array<std::array<int, 13>, 5> kSkillBias = {{
    {2, 3, -2, 2, 0, 2, 4, 8, 7, -4, 4, 0, 2},    // C
    {2, 5, 0, 2, 0, 0, 5, 2, 4, -6, 8, 0, 0},     // LW
    {2, 5, 0, 2, 0, 0, 5, 3, 3, -6, 8, 0, 0},     // RW
    {3, -3, 7, 3, 2, 0, 0, 2, -2, 10, -10, 0, 2}, // D
    {4, 2, -2, 3, 2, 4, 6, 0, 4, 0, 0, 0, 0},     // G
}};
constexpr int kDefenseSkill = 10;
constexpr int kScoringSkill = 11;
constexpr int kExperienceSkill = 12;
constexpr int kLeadershipSkill = 13;

// Mostly in the mid-twenties, with a tail of veterans.
int DrawAge(SampleRandom& random) {
  if (random.OneIn(12)) return random.Between(33, 39);
  return 18 + random.Below(8) + random.Below(8);
}

bool DrawRookie(SampleRandom& random, int age) {
  if (age <= 21) return random.Below(3) != 0;
  if (age <= 23) return random.OneIn(4);
  return false;
}

void SetBody(SampleRandom& random, TRosPlayer& p) {
  const int base = p.Position == kDefence ? 176 : p.Position == kGoalie ? 178 : 172;
  const int height = std::min(205, base + random.Below(15) + random.Below(15));
  const int bulk = p.Position == kDefence ? 4 : 0;
  p.Height = ClampToByte(height);
  p.Weight = ClampToByte(std::clamp(height - 100 + bulk + random.Between(-8, 10), 75, 110));
  p.Hand = random.Percent(38) ? 1 : 0;  // most players shoot left
}

// `quality` (about 40 to 80) says how good the player is overall.
void SetSkills(SampleRandom& random, TRosPlayer& p, int quality) {
  const auto& bias = kSkillBias[p.Position];
  for (int k = 1; k <= 13; ++k)
    p.Skill(k) = ClampToByte(std::clamp(quality + bias[k - 1] + random.Between(-9, 9), 35, 95));
  // Experience and leadership come with years in the game.
  const int years = p.Age - 18;
  p.Skill(kExperienceSkill) = ClampToByte(std::clamp(35 + years * 3 + random.Between(-5, 5), 35, 95));
  p.Skill(kLeadershipSkill) =
      ClampToByte(std::clamp(quality - 10 + years * 2 + random.Between(-8, 8), 35, 95));
  if (p.Position == kGoalie) {
    p.Skill(kDefenseSkill) = 0;
    p.Skill(kScoringSkill) = 0;
  }
  p.ExtraRating = ClampToByte(std::clamp(quality + random.Between(-10, 10), 40, 90));
}

void SetContract(SampleRandom& random, TRosPlayer& p, int quality) {
  const int64_t above = std::max(0, quality - 48);
  int64_t salary = 250000 + above * above * 7000 + random.Below(600000);
  if (IsRookie(p)) salary = std::min<int64_t>(salary, 900000 + random.Below(400000));
  salary = salary / 5000 * 5000;
  p.Salary = static_cast<int32_t>(std::clamp<int64_t>(salary, 250000, 9000000));
  p.Contract = ClampToByte(p.Age >= 34 ? random.Between(0, 2) : random.Between(0, 5));
  p.Suspension = ClampToByte(random.OneIn(40) ? random.Between(1, 6) : 0);
}

// Per-game rates in thousandths, from the skills that drive them.
int GoalRate(const TRosPlayer& p) { return (p.Scoring - 30) * (p.Position == kDefence ? 3 : 7); }
int AssistRate(const TRosPlayer& p) { return (p.Passing - 30) * (p.Position == kDefence ? 6 : 8); }

int Scaled(SampleRandom& random, int games, int rate) {
  return games * rate * random.Between(70, 130) / 100000;
}

// A short second block of games (a playoff run or a stint elsewhere), zero for many.
int DrawSecondGames(SampleRandom& random, int age) {
  if (age <= 19 || random.OneIn(3)) return 0;
  return random.Between(4, 24);
}

void SetSkaterStats(SampleRandom& random, TRosPlayer& p, int quality, bool regular) {
  const int gp = regular ? (random.OneIn(6) ? random.Between(0, 45) : random.Between(60, 82))
                         : (random.OneIn(3) ? 0 : random.Between(0, 70));
  const int goals = Scaled(random, gp, GoalRate(p));
  const int assists = Scaled(random, gp, AssistRate(p));
  const int points = goals + assists;
  p.GamesPlayed = ClampToByte(gp);
  p.Goals = ClampToByte(goals);
  p.Assists = ClampToByte(assists);
  p.PlusMinus = Short((random.Between(-25, 25) + (quality - 60) / 2) * gp / kSeasonGames);
  p.Pim = Short(gp * (100 - p.Discipline) * random.Between(3, 12) / 400 / 2 * 2);
  p.Shots = Short(goals * random.Between(5, 9) + gp * random.Between(5, 15) / 10);
  const int ppg = random.Below(goals / 3 + 1);
  p.Ppg = ClampToByte(ppg);
  p.Shg = ClampToByte(std::min(goals - ppg, random.Below(goals / 10 + 1)));
  const int gwg = std::min(goals, random.Below(goals / 5 + 2));
  p.Gwg = ClampToByte(gwg);
  p.Gtg = ClampToByte(std::min(goals - gwg, random.OneIn(4) ? 1 : 0));
  p.GoalStreak = ClampToByte(goals == 0 ? 0 : random.Between(1, std::min(goals, 6)));
  const int longestPoints = std::min({points, gp, 14});
  p.PointStreak =
      ClampToByte(points == 0 ? 0 : std::max<int>(p.GoalStreak, random.Between(1, longestPoints)));
  const int secondGp = DrawSecondGames(random, p.Age);
  p.SecondGamesPlayed = ClampToByte(secondGp);
  p.SecondGoals = ClampToByte(Scaled(random, secondGp, GoalRate(p)));
  p.SecondAssists = ClampToByte(Scaled(random, secondGp, AssistRate(p)));
  p.AwardScore = Short(goals * 3 + assists * 2 + p.PlusMinus * 2 - p.Pim / 5);
  const int physical = p.Strength - 20 + (p.Position == kDefence ? 15 : 0);
  p.Hits = Short(std::clamp(gp * physical * random.Between(1, 6) / 100, 0, 250));
}

struct Decisions {
  int starts = 0;
  int wins = 0;
  int losses = 0;
  int ties = 0;
};

void SetGoalieStats(SampleRandom& random, TRosPlayer& p, int quality, const Decisions& d) {
  const int relief = random.Below(4);
  const int gp = std::min(kSeasonGames, d.starts + relief);
  const int minutes = d.starts * 60 - random.Below(d.starts * 3 + 1) +
                      (gp - d.starts) * random.Between(10, 30);
  // Goals against per 60 minutes, in hundredths: better goalies let in fewer.
  const int average = 380 - (quality - 45) * 5 + random.Between(-30, 30);
  const int against = minutes * average / 6000;
  const int shutouts = std::min(d.wins, random.Below(d.wins / 8 + 2));
  p.GamesPlayed = ClampToByte(gp);
  GoaliePim(p) = ClampToByte(random.OneIn(3) ? 0 : random.Between(0, 6) * 2);
  p.Assists = ClampToByte(gp >= 20 ? random.Below(4) : 0);
  // Minutes and goals against sit in the skaters' PlusMinus and Pim; written directly, as a
  // reference to these unaligned 16-bit fields is not allowed.
  p.PlusMinus = Short(minutes);
  p.Pim = Short(against);
  Shutouts(p) = ClampToByte(shutouts);
  Wins(p) = ClampToByte(d.wins);
  Losses(p) = ClampToByte(d.losses);
  Ties(p) = ClampToByte(d.ties);
  const int secondGp = DrawSecondGames(random, p.Age) / 2;
  p.SecondGamesPlayed = ClampToByte(secondGp);
  p.SecondGoalsAgainst =
      static_cast<uint16_t>(secondGp * average * random.Between(90, 110) / 10000);
  p.AwardScore = Short(d.wins * 3 + shutouts * 8 - against / 8 + (quality - 60));
  p.Hits = Short(random.Below(6));
}

// Free agents and prospects without a team: a sprinkling of starts, any record.
Decisions DrawFreeAgentDecisions(SampleRandom& random) {
  Decisions d;
  d.starts = random.OneIn(3) ? 0 : random.Between(0, 40);
  d.wins = random.Below(d.starts + 1);
  d.ties = random.Below(std::min(d.starts - d.wins, 4) + 1);
  d.losses = d.starts - d.wins - d.ties;
  return d;
}

struct PlayerPlan {
  uint8_t position;
  int shirt;
  bool regular;  // on a team's roster, so a full season's numbers
  Decisions decisions;  // goalies only
};

TRosPlayer MakePlayer(SampleRandom& random, const PlayerPlan& plan) {
  TRosPlayer p{};
  p.Position = plan.position;
  const Nation& nation = DrawNation(random);
  SetName(random, p, nation.region);
  std::memcpy(p.Nationality, nation.code.data(), sizeof p.Nationality);
  p.ShirtNo = ClampToByte(plan.shirt);
  p.Age = ClampToByte(DrawAge(random));
  p.RookieFlag = DrawRookie(random, p.Age) ? kRookie : 0;
  SetBody(random, p);
  p.Condition = ClampToByte(random.Between(85, 100));
  const int quality = 44 + random.Below(18) + random.Below(18) - (plan.regular ? 0 : 6);
  SetSkills(random, p, quality);
  SetContract(random, p, quality);
  if (plan.position == kGoalie)
    SetGoalieStats(random, p, quality, plan.decisions);
  else
    SetSkaterStats(random, p, quality, plan.regular);
  return p;
}

// --- Teams -------------------------------------------------------------------------------

constexpr std::array kNicknames = {
    "Wolves"sv,    "Icebreaker"sv, "Grizzlies"sv, "Falcons"sv,   "Raiders"sv,
    "Storm"sv,     "Lynx"sv,       "Ospreys"sv,   "Comets"sv,    "Mustangs"sv,
    "Glaciers"sv,  "Blizzard"sv,   "Thunder"sv,   "Vikings"sv,   "Foxes"sv,
    "Ravens"sv,    "Stallions"sv,  "Pioneers"sv,  "Lumberjack"sv, "Huskies"sv,
    "Rockets"sv,   "Bulldogs"sv,   "Moose"sv,     "Owls"sv,      "Wolverines"sv,
    "Bison"sv,     "Eagles"sv,     "Cougars"sv,   "Pirates"sv,   "Miners"sv,
    "Northmen"sv,  "Trappers"sv,   "Harbormen"sv, "Tundra"sv,    "Frost"sv,
    "Yetis"sv,     "Caribou"sv,    "Orcas"sv,     "Badgers"sv,   "Otters"sv,
    "Beavers"sv,   "Sentinels"sv,  "Titans"sv,    "Highlander"sv, "Spartans"sv,
    "Ironmen"sv,   "Smelters"sv,   "Reindeer"sv,  "Hornets"sv,   "Voyagers"sv,
};
static_assert(Longest(kNicknames) <= sizeof(TTmsTeam::TeamName));

struct TeamPlan {
  std::string_view nickname;
  std::string abbrev;
  int wins = 0;
  int losses = 0;
  int ties = 0;
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Taken(const std::vector<TeamPlan>& teams, const std::string& abbrev) {
  return std::any_of(teams.begin(), teams.end(),
                     [&](const TeamPlan& t) { return t.abbrev == abbrev; });
}

// Three capitals from the nickname, as a scoreboard would show it; nicknames used by several
// clubs fall back on other letters, and in the end on any free combination.
std::string MakeAbbrev(std::string_view nickname, const std::vector<TeamPlan>& teams) {
  std::string letters;
  for (const char c : nickname) letters += Upper(c);
  const size_t n = letters.size();
  for (size_t j = 1; j < n; ++j)
    for (size_t k = j + 1; k < n; ++k) {
      std::string abbrev{letters[0], letters[j], letters[k]};
      if (!Taken(teams, abbrev)) return abbrev;
    }
  for (char b = 'A'; b <= 'Z'; ++b)
    for (char c = 'A'; c <= 'Z'; ++c) {
      std::string abbrev{letters[0], b, c};
      if (!Taken(teams, abbrev)) return abbrev;
    }
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b)
      for (char c = 'A'; c <= 'Z'; ++c) {
        std::string abbrev{a, b, c};
        if (!Taken(teams, abbrev)) return abbrev;
      }
  return "XXX";  // beyond 17,576 teams, which no file holds
}

std::vector<TeamPlan> PlanTeams(int count) {
  SampleRandom random(kTeamSeed);
  // Every nickname is used once before any repeats.
  std::vector<std::string_view> order(kNicknames.begin(), kNicknames.end());
  for (size_t i = order.size() - 1; i > 0; --i)
    std::swap(order[i], order[static_cast<size_t>(random.Below(static_cast<int>(i) + 1))]);
  std::vector<TeamPlan> teams;
  teams.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    TeamPlan team;
    team.nickname = order[static_cast<size_t>(i) % order.size()];
    team.abbrev = MakeAbbrev(team.nickname, teams);
    team.wins = random.Between(24, 52);
    team.ties = random.Between(2, 12);
    team.losses = kSeasonGames - team.wins - team.ties;
    teams.push_back(std::move(team));
  }
  return teams;
}

TTmsTeam MakeTeamRecord(const TeamPlan& plan) {
  TTmsTeam t{};
  std::memset(t.TeamName, ' ', sizeof t.TeamName);
  std::memcpy(t.TeamName, plan.nickname.data(), plan.nickname.size());
  std::memcpy(t.TeamAbbrev, plan.abbrev.data(), sizeof t.TeamAbbrev);
  t.TeamResults[0] = ClampToByte(plan.wins);
  t.TeamResults[1] = ClampToByte(plan.losses);
  t.TeamResults[2] = ClampToByte(plan.ties);
  return t;
}

// --- Rosters -----------------------------------------------------------------------------

// Splits the team's 82 games between its goalies and hands each a share of the team's record
// in proportion to its starts. The starter comes first and takes what rounding leaves over.
std::vector<Decisions> SplitGoalieGames(SampleRandom& random, const TeamPlan& team, int goalies) {
  std::vector<Decisions> split(static_cast<size_t>(goalies));
  const int third = goalies == 3 ? random.Between(0, 8) : 0;
  const int starter = random.Between(50, 64);
  if (goalies == 3) split[2].starts = third;
  split[1].starts = kSeasonGames - starter - third;
  int wins = team.wins, ties = team.ties;
  for (size_t i = 1; i < split.size(); ++i) {
    auto& d = split[i];
    d.wins = team.wins * d.starts / kSeasonGames;
    d.ties = team.ties * d.starts / kSeasonGames;
    d.losses = d.starts - d.wins - d.ties;
    wins -= d.wins;
    ties -= d.ties;
  }
  split[0] = {starter, wins, starter - wins - ties, ties};
  return split;
}

// The positions of one team's players: goalies first (the starter leading), then defence,
// then forwards spread evenly over the three forward positions.
std::vector<uint8_t> TeamPositions(SampleRandom& random, int players, int goalies) {
  const int defence = random.Between(7, 9);
  std::vector<uint8_t> positions(static_cast<size_t>(goalies), kGoalie);
  positions.insert(positions.end(), static_cast<size_t>(defence), kDefence);
  const int offset = random.Below(3);
  for (int i = 0; i < players - goalies - defence; ++i)
    positions.push_back(static_cast<uint8_t>((i + offset) % 3));
  return positions;
}

// Which of the 50 slots are filled: `players` of them, chosen evenly so gaps fall anywhere.
std::vector<bool> ChooseSlots(SampleRandom& random, int players) {
  std::vector<bool> filled(kSlotsPerTeam, false);
  int needed = players;
  for (size_t slot = 0; slot < kSlotsPerTeam; ++slot) {
    const int left = static_cast<int>(kSlotsPerTeam - slot);
    if (random.Below(left) < needed) {
      filled[slot] = true;
      --needed;
    }
  }
  return filled;
}

int FreeShirt(SampleRandom& random, std::array<bool, 99>& used) {
  int shirt;
  do shirt = random.Between(1, 98);
  while (used[static_cast<size_t>(shirt)]);
  used[static_cast<size_t>(shirt)] = true;
  return shirt;
}

void WriteTeamRoster(SampleRandom& random, RecordCreator& file, const TeamPlan& team) {
  const int players = random.Between(24, 28);
  const int goalies = random.Between(2, 3);
  const auto positions = TeamPositions(random, players, goalies);
  const auto decisions = SplitGoalieGames(random, team, goalies);
  // Players are listed in an order of the owner's making, not by position.
  std::vector<size_t> order(positions.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (size_t i = order.size() - 1; i > 0; --i)
    std::swap(order[i], order[static_cast<size_t>(random.Below(static_cast<int>(i) + 1))]);
  const auto filled = ChooseSlots(random, players);
  std::array<bool, 99> shirts{};
  size_t next = 0;
  const TRosPlayer empty{};
  for (size_t slot = 0; slot < kSlotsPerTeam; ++slot) {
    if (!filled[slot]) {
      file.Write(empty);
      continue;
    }
    const size_t index = order[next++];
    PlayerPlan plan{positions[index], FreeShirt(random, shirts), true, {}};
    if (plan.position == kGoalie) plan.decisions = decisions[index];
    file.Write(MakePlayer(random, plan));
  }
}

void WriteTeams(const std::string& path, const std::vector<TeamPlan>& teams, FileKeeper& keeper) {
  RecordCreator file(path, kTmsRecordSize);
  for (const auto& team : teams) file.Write(MakeTeamRecord(team));
  file.Commit(keeper);
}

void WriteRoster(const std::string& path, const std::vector<TeamPlan>& teams, FileKeeper& keeper) {
  SampleRandom random(kRosterSeed);
  RecordCreator file(path, kRosRecordSize);
  for (const auto& team : teams) WriteTeamRoster(random, file, team);
  file.Commit(keeper);
}

uint8_t DrawFreeAgentPosition(SampleRandom& random) {
  const int roll = random.Below(10);
  if (roll == 0) return kGoalie;
  if (roll <= 3) return kDefence;
  return static_cast<uint8_t>(random.Below(3));
}

TDrsPlayer MakeDatabaseRecord(SampleRandom& random) {
  TDrsPlayer record{};
  if (random.OneIn(25)) return record;  // a deleted entry
  record.UsedFlag = random.OneIn(15) ? kUsedPlayer : 0;
  PlayerPlan plan{DrawFreeAgentPosition(random), random.Between(1, 98), false, {}};
  if (plan.position == kGoalie) plan.decisions = DrawFreeAgentDecisions(random);
  record.Player = MakePlayer(random, plan);
  return record;
}

void WriteDatabase(const std::string& path, int records, FileKeeper& keeper) {
  SampleRandom random(kDatabaseSeed);
  RecordCreator file(path, kDrsRecordSize);
  for (int i = 0; i < records; ++i) file.Write(MakeDatabaseRecord(random));
  file.Commit(keeper);
}

}  // namespace

// Each file is written beside the one it replaces and only then takes its name, so a failure
// such as a full disk leaves a whole old file, never one cut in the middle of a record.
void WriteSampleLeague(const std::string& folder, int teams, int unassignedPlayers, FileKeeper& keeper) {
  const auto plans = PlanTeams(teams);
  WriteRoster(JoinPath(folder, "league.ros"), plans, keeper);
  WriteTeams(JoinPath(folder, "league.tms"), plans, keeper);
  WriteDatabase(JoinPath(folder, "league.drs"), unassignedPlayers, keeper);
}

}  // namespace qvr
