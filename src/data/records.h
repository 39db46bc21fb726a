// The simulator's fixed-size player and team records, laid out byte for byte as stored.
// Records are read and written whole; fields nobody here interprets travel through untouched.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "the league files are little-endian and are mapped onto these structs directly");

namespace qvr {

#pragma pack(push, 1)

struct TRosPlayer {
  char Name[22];
  uint8_t Position;
  uint8_t ShirtNo;
  uint16_t RookieFlag;
  uint8_t Hand;
  uint8_t Height;
  uint8_t Weight;
  uint8_t Age;
  uint8_t Reserved30;
  uint8_t Condition;
  uint8_t Intensity;
  uint8_t Speed;
  uint8_t Strength;
  uint8_t Endurance;
  uint8_t Durability;
  uint8_t Discipline;
  uint8_t Skating;
  uint8_t Passing;
  uint8_t PuckControl;
  uint8_t Defense;
  uint8_t Scoring;
  uint8_t Experience;
  uint8_t Leadership;
  uint8_t ExtraRating;
  int32_t Salary;
  uint8_t Contract;
  uint8_t Suspension;
  uint8_t GamesPlayed;
  uint8_t Goals;  // a goalie's penalty minutes
  uint8_t Assists;
  int16_t PlusMinus;  // a goalie's minutes played
  int16_t Pim;        // a goalie's goals against
  int16_t Shots;
  uint8_t Ppg;  // a goalie's shutouts
  uint8_t Shg;  // a goalie's wins
  uint8_t Gwg;  // a goalie's losses
  uint8_t Gtg;  // a goalie's ties
  uint8_t GoalStreak;
  uint8_t PointStreak;
  int16_t Reserved67;
  int16_t Reserved69;
  uint8_t SecondGoals;
  uint8_t SecondAssists;
  int16_t AwardScore;
  uint8_t Reserved75;
  char Nationality[3];
  uint8_t Reserved79;
  uint8_t Reserved80;
  uint8_t SecondGamesPlayed;
  uint16_t SecondGoalsAgainst;
  int16_t Hits;

  // Skill k (1..13) is the byte at offset 31 + k.
  uint8_t& Skill(int k) { return reinterpret_cast<uint8_t*>(this)[31 + k]; }
  uint8_t Skill(int k) const { return reinterpret_cast<const uint8_t*>(this)[31 + k]; }
};

struct TDrsPlayer {
  uint16_t UsedFlag;
  TRosPlayer Player;
};

// Only the fields that are read; the rest of the 254 bytes is carried as raw bytes.
struct TTmsTeam {
  char TeamName[10];
  uint8_t Reserved10[51];
  char TeamAbbrev[3];
  uint8_t Reserved64[66];
  uint8_t TeamResults[3];
  uint8_t Reserved133[121];
};

#pragma pack(pop)

inline constexpr size_t kRosRecordSize = 86;
inline constexpr size_t kDrsRecordSize = 88;
inline constexpr size_t kTmsRecordSize = 254;
inline constexpr size_t kSlotsPerTeam = 50;
inline constexpr uint16_t kRookie = 0xFFFF;
inline constexpr uint16_t kUsedPlayer = 0xFFFF;
inline constexpr uint8_t kGoalie = 4;
inline constexpr uint8_t kDefence = 3;

static_assert(sizeof(TRosPlayer) == kRosRecordSize);
static_assert(sizeof(TDrsPlayer) == kDrsRecordSize);
static_assert(sizeof(TTmsTeam) == kTmsRecordSize);

static_assert(offsetof(TRosPlayer, Name) == 0);
static_assert(offsetof(TRosPlayer, Position) == 22);
static_assert(offsetof(TRosPlayer, ShirtNo) == 23);
static_assert(offsetof(TRosPlayer, RookieFlag) == 24);
static_assert(offsetof(TRosPlayer, Hand) == 26);
static_assert(offsetof(TRosPlayer, Height) == 27);
static_assert(offsetof(TRosPlayer, Weight) == 28);
static_assert(offsetof(TRosPlayer, Age) == 29);
static_assert(offsetof(TRosPlayer, Reserved30) == 30);
static_assert(offsetof(TRosPlayer, Condition) == 31);
static_assert(offsetof(TRosPlayer, Intensity) == 32);
static_assert(offsetof(TRosPlayer, Speed) == 33);
static_assert(offsetof(TRosPlayer, Strength) == 34);
static_assert(offsetof(TRosPlayer, Endurance) == 35);
static_assert(offsetof(TRosPlayer, Durability) == 36);
static_assert(offsetof(TRosPlayer, Discipline) == 37);
static_assert(offsetof(TRosPlayer, Skating) == 38);
static_assert(offsetof(TRosPlayer, Passing) == 39);
static_assert(offsetof(TRosPlayer, PuckControl) == 40);
static_assert(offsetof(TRosPlayer, Defense) == 41);
static_assert(offsetof(TRosPlayer, Scoring) == 42);
static_assert(offsetof(TRosPlayer, Experience) == 43);
static_assert(offsetof(TRosPlayer, Leadership) == 44);
static_assert(offsetof(TRosPlayer, ExtraRating) == 45);
static_assert(offsetof(TRosPlayer, Salary) == 46);
static_assert(offsetof(TRosPlayer, Contract) == 50);
static_assert(offsetof(TRosPlayer, Suspension) == 51);
static_assert(offsetof(TRosPlayer, GamesPlayed) == 52);
static_assert(offsetof(TRosPlayer, Goals) == 53);
static_assert(offsetof(TRosPlayer, Assists) == 54);
static_assert(offsetof(TRosPlayer, PlusMinus) == 55);
static_assert(offsetof(TRosPlayer, Pim) == 57);
static_assert(offsetof(TRosPlayer, Shots) == 59);
static_assert(offsetof(TRosPlayer, Ppg) == 61);
static_assert(offsetof(TRosPlayer, Shg) == 62);
static_assert(offsetof(TRosPlayer, Gwg) == 63);
static_assert(offsetof(TRosPlayer, Gtg) == 64);
static_assert(offsetof(TRosPlayer, GoalStreak) == 65);
static_assert(offsetof(TRosPlayer, PointStreak) == 66);
static_assert(offsetof(TRosPlayer, Reserved67) == 67);
static_assert(offsetof(TRosPlayer, Reserved69) == 69);
static_assert(offsetof(TRosPlayer, SecondGoals) == 71);
static_assert(offsetof(TRosPlayer, SecondAssists) == 72);
static_assert(offsetof(TRosPlayer, AwardScore) == 73);
static_assert(offsetof(TRosPlayer, Reserved75) == 75);
static_assert(offsetof(TRosPlayer, Nationality) == 76);
static_assert(offsetof(TRosPlayer, Reserved79) == 79);
static_assert(offsetof(TRosPlayer, Reserved80) == 80);
static_assert(offsetof(TRosPlayer, SecondGamesPlayed) == 81);
static_assert(offsetof(TRosPlayer, SecondGoalsAgainst) == 82);
static_assert(offsetof(TRosPlayer, Hits) == 84);

static_assert(offsetof(TDrsPlayer, UsedFlag) == 0);
static_assert(offsetof(TDrsPlayer, Player) == 2);

static_assert(offsetof(TTmsTeam, TeamName) == 0);
static_assert(offsetof(TTmsTeam, TeamAbbrev) == 61);
static_assert(offsetof(TTmsTeam, TeamResults) == 130);

// Goalies keep their statistics in the skaters' bytes under other names. The 16-bit ones sit
// at odd offsets, so they are read and written by value rather than through references.
inline uint8_t& GoaliePim(TRosPlayer& p) { return p.Goals; }
inline uint8_t& Shutouts(TRosPlayer& p) { return p.Ppg; }
inline uint8_t& Wins(TRosPlayer& p) { return p.Shg; }
inline uint8_t& Losses(TRosPlayer& p) { return p.Gwg; }
inline uint8_t& Ties(TRosPlayer& p) { return p.Gtg; }
inline int16_t GoalieMinutes(const TRosPlayer& p) { return p.PlusMinus; }
inline void SetGoalieMinutes(TRosPlayer& p, int16_t minutes) { p.PlusMinus = minutes; }
inline int16_t GoalsAgainst(const TRosPlayer& p) { return p.Pim; }
inline void SetGoalsAgainst(TRosPlayer& p, int16_t goals) { p.Pim = goals; }

inline constexpr std::array<std::string_view, 5> PositionLabels = {"C", "LW", "RW", "D", "G"};

// The printed label of a position; codes without a label print as their number.
std::string PositionLabel(uint8_t position);
// The same, from a table made once, for the reports that print it for every player.
std::string_view PositionLabelView(uint8_t position);

inline bool IsEmpty(const TRosPlayer& p) { return p.Name[0] == 0; }
inline bool IsEmpty(const TDrsPlayer& d) { return IsEmpty(d.Player); }
inline bool IsRookie(const TRosPlayer& p) { return p.RookieFlag == kRookie; }
inline bool ShootsRight(const TRosPlayer& p) { return p.Hand == 1; }

// The text value of Name: the 22 bytes with leading and trailing bytes <= 32 removed.
std::string NameText(const TRosPlayer& p);
// The same, as a view into the record.
std::string_view NameView(const TRosPlayer& p);

// Fixed-width text fields as stored, every byte kept.
inline std::string RawText(const char* field, size_t size) { return std::string(field, size); }

}  // namespace qvr
