// The league's seasons: what may label one and in which order they come, players followed from
// season to season, and the kept copies themselves, which a later write to the live files never
// reaches and which are kept whole or not at all.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <optional>

#include "app/season_buttons.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "failures.h"
#include "qvr_run.h"
#include "report_fixtures.h"
#include "sample/sample_league.h"
#include "seasons/careers.h"
#include "seasons/kept_seasons.h"
#include "seasons/season_label.h"

namespace qvr::seasons {
namespace {

namespace fs = std::filesystem;
using test::Qvr;

TEST(SeasonLabels, AreNamesOfFoldersOnEverySystem) {
  const struct {
    std::string label;
    bool ok;
  } cases[] = {
      {"2026", true},        {"2026-27", true},   {"Season 9", true},      {"S\xC3\xA4song 3", true},
      {"", false},           {"2026/27", false},  {"a\\b", false},         {"what?", false},
      {"a:b", false},        {"\"x\"", false},    {"<b>", false},          {"pipe|", false},
      {"star*", false},      {".hidden", false},  {"ends.", false},        {" 2026", false},
      {"2026 ", false},      {"CON", false},      {"nul.txt", false},      {"COM1", false},
      {"COM10", true},       {"Lpt9", false},     {"tab\there", false},    {"\xFF\xFE", false},
      {std::string(40, 'x'), true},               {std::string(41, 'x'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(!LabelProblem(c.label).has_value(), c.ok) << c.label;
  EXPECT_NE(LabelProblem("2026/27")->find("holds /"), std::string::npos);
}

TEST(SeasonLabels, NumbersInLabelsAreOrderedAsNumbers) {
  std::vector<std::string> labels = {"Season 10", "2026", "season 9", "2025-26", "2025", "Playoffs 2026", "2024-25",
                                     "Season 9b", "0099", "100"};
  std::sort(labels.begin(), labels.end(), [](const std::string& a, const std::string& b) { return SeasonBefore(a, b); });
  EXPECT_EQ(labels, (std::vector<std::string>{"0099", "100", "2024-25", "2025", "2025-26", "2026", "Playoffs 2026",
                                              "season 9", "Season 9b", "Season 10"}));
  EXPECT_FALSE(SeasonBefore("2026", "2026"));
  EXPECT_NE(SeasonBefore("Season 9", "season 9"), SeasonBefore("season 9", "Season 9")) << "equal but for case: by bytes";
}

// Players of a season: slots of one 50-slot team block after another.
struct Season {
  std::vector<TRosPlayer> roster;
  size_t teams;
};

Season Roster(const std::vector<std::vector<std::pair<size_t, std::string>>>& teams) {
  Season season{std::vector<TRosPlayer>(teams.size() * kSlotsPerTeam, test::EmptySlot()), teams.size()};
  for (size_t t = 0; t < teams.size(); ++t) {
    for (const auto& [slot, name] : teams[t]) season.roster[t * kSlotsPerTeam + slot] = test::Clean(name);
  }
  return season;
}

// The career of each season's slot, as the indexes of its seasons.
std::vector<size_t> SeasonsOf(const Careers& careers, size_t season, size_t record) {
  std::vector<size_t> seasons;
  for (const CareerLine& line : careers.lines[careers.careerOf[season][record]]) seasons.push_back(line.season);
  return seasons;
}

TEST(Careers, FollowPlayersWhoStayMoveAndComeBackButNeverJoinTwoPlayersByAName) {
  const std::vector<Season> seasons = {
      Roster({{{0, "Ann"}, {1, "Bob"}, {2, "Dup"}, {3, "Dup"}}, {{0, "Cy"}}}),
      // Bob moved to the other team; the two of the same name stayed in their slots; Cy left.
      Roster({{{0, "Ann"}, {2, "Dup"}, {3, "Dup"}}, {{0, "Bob"}, {1, "Eve"}}}),
      // Cy came back elsewhere; one of the two named Dup moved: which one, nobody can tell.
      Roster({{{0, "Ann"}, {2, "Dup"}, {5, "Cy"}}, {{0, "Bob"}, {7, "Dup"}}}),
  };
  std::vector<SeasonPlayers> players;
  for (const Season& s : seasons) players.push_back({s.roster, s.teams});
  const Careers careers = FollowCareers(players);
  EXPECT_EQ(SeasonsOf(careers, 2, 0), (std::vector<size_t>{0, 1, 2}));                  // Ann
  EXPECT_EQ(SeasonsOf(careers, 2, 50), (std::vector<size_t>{0, 1, 2}));                 // Bob, moved
  EXPECT_EQ(SeasonsOf(careers, 2, 5), (std::vector<size_t>{0, 2}));                     // Cy, back
  EXPECT_EQ(careers.careerOf[2][5], careers.careerOf[0][50]);
  EXPECT_EQ(SeasonsOf(careers, 2, 2), (std::vector<size_t>{0, 1, 2}));                  // Dup in slot 3
  EXPECT_EQ(careers.careerOf[2][2], careers.careerOf[0][2]);
  EXPECT_EQ(SeasonsOf(careers, 1, 3), (std::vector<size_t>{0, 1}));                     // the other Dup
  EXPECT_EQ(SeasonsOf(careers, 2, 57), (std::vector<size_t>{2}));                       // a Dup of his own
  EXPECT_EQ(SeasonsOf(careers, 1, 51), (std::vector<size_t>{1}));                       // Eve, new
  // Ann, Bob, Cy and both Dups from the first season, Eve, and the Dup nobody can follow.
  EXPECT_EQ(careers.lines.size(), 7u);
  EXPECT_EQ(careers.careerOf[0][4], kNoCareer);  // an empty slot
}

TEST(Careers, OnlyTheTeamsBlocksHoldPlayers) {
  Season season = Roster({{{0, "Ann"}}});
  season.roster.push_back(test::Clean("Beyond"));
  const std::vector<SeasonPlayers> players = {{season.roster, season.teams}};
  const Careers careers = FollowCareers(players);
  EXPECT_EQ(careers.lines.size(), 1u);
  EXPECT_EQ(careers.careerOf[0][50], kNoCareer);
}

// A player with what tells namesakes apart.
TRosPlayer Namesake(uint8_t position, uint8_t age, const char* nation, uint8_t height = 185, uint8_t hand = 0) {
  TRosPlayer p = test::Clean("Mikael Lehtonen", position);
  p.Age = age;
  std::memcpy(p.Nationality, nation, sizeof p.Nationality);
  p.Height = height;
  p.Hand = hand;
  return p;
}

TEST(Careers, ARecordCanBeAnEarlierOnesWhereNationalityHandHeightAndAgeFit) {
  const TRosPlayer then = Namesake(0, 30, "FIN");
  const struct {
    TRosPlayer now;
    size_t apart;
    Likeness likeness;
  } cases[] = {
      {Namesake(0, 31, "FIN"), 1, Likeness::Likely},  {Namesake(0, 30, "FIN"), 1, Likeness::Likely},
      {Namesake(0, 29, "FIN"), 1, Likeness::Likely},  {Namesake(0, 32, "FIN"), 1, Likeness::Likely},
      {Namesake(0, 33, "FIN"), 1, Likeness::Other},   {Namesake(0, 28, "FIN"), 1, Likeness::Other},
      {Namesake(0, 33, "FIN"), 2, Likeness::Likely},  {Namesake(0, 31, "FIN"), 0, Likeness::Likely},
      {Namesake(0, 32, "FIN"), 0, Likeness::Other},   {Namesake(1, 31, "FIN"), 1, Likeness::Could},
      {Namesake(0, 31, "SWE"), 1, Likeness::Other},   {Namesake(0, 31, "FIN", 186), 1, Likeness::Other},
      {Namesake(0, 31, "FIN", 185, 1), 1, Likeness::Other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LikenessOf(then, c.now, c.apart), c.likeness) << int{c.now.Age} << " " << c.apart << " " << int{c.now.Position};
}

TRosPlayer Aged(TRosPlayer p) {
  ++p.Age;
  return p;
}

// Two players of one name, A in the first team's first slot and B in the second's, and the
// season after: A and B, a year older, in the records given, or gone.
TEST(Careers, NamesakesWhoMoveKeepTheirOwnCareersWhereTheirRecordsTellThemApart) {
  const TRosPlayer a = Namesake(0, 30, "FIN"), b = Namesake(2, 26, "CAN", 190, 1);
  const TRosPlayer centre = Namesake(0, 29, "FIN"), wing = Namesake(1, 29, "FIN");
  const struct {
    const char* what;
    TRosPlayer a, b;
    std::optional<TRosPlayer> aThen, bThen;
    size_t aAt, bAt;
    bool aFollowed, bFollowed, namesakes;
  } cases[] = {
      {"they swap teams", a, b, Aged(a), Aged(b), 50 + 3, 4, true, true, false},
      {"they swap slots", a, b, Aged(a), Aged(b), 50, 0, true, true, false},
      {"A left, B stayed", a, b, std::nullopt, Aged(b), 0, 50, false, true, false},
      {"A left, B took his slot", a, b, std::nullopt, Aged(b), 0, 0, false, true, false},
      {"A stayed, B's slot holds another of his name", a, b, Aged(a), Namesake(2, 27, "CAN", 176, 1), 0, 50, true, false,
       false},
      // A roster put back to an earlier state: in his own slot he is himself, whatever his age.
      {"A stayed, two years younger", a, b, Namesake(0, 28, "FIN"), Aged(b), 0, 50, true, true, false},
      {"A moved, two years younger", a, b, Namesake(0, 28, "FIN"), Aged(b), 50 + 7, 50, false, true, false},
      // Alike but for position: the position tells them, and their pages say it is all that does.
      {"alike but for position, they swap teams", centre, wing, Aged(centre), Aged(wing), 50 + 3, 4, true, true, true},
      // Nothing tells them apart: neither joins a career that may be the other's.
      {"alike, they swap teams", a, a, Aged(a), Aged(a), 50 + 3, 4, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Season first = Roster({{}, {}});
    first.roster[0] = c.a;
    first.roster[50] = c.b;
    Season second = Roster({{}, {}});
    if (c.aThen) second.roster[c.aAt] = *c.aThen;
    if (c.bThen) second.roster[c.bAt] = *c.bThen;
    const std::vector<SeasonPlayers> players = {{first.roster, first.teams}, {second.roster, second.teams}};
    const Careers careers = FollowCareers(players);
    const size_t careerOfA = careers.careerOf[0][0], careerOfB = careers.careerOf[0][50];
    if (c.aThen) {
      EXPECT_EQ(careers.careerOf[1][c.aAt] == careerOfA, c.aFollowed) << "A";
      EXPECT_NE(careers.careerOf[1][c.aAt], careerOfB) << "A joined B";
    }
    if (c.bThen) {
      EXPECT_EQ(careers.careerOf[1][c.bAt] == careerOfB, c.bFollowed) << "B";
      EXPECT_NE(careers.careerOf[1][c.bAt], careerOfA) << "B joined A";
    }
    EXPECT_EQ(!careers.namesakes[careerOfA].empty() || !careers.namesakes[careerOfB].empty(), c.namesakes);
    for (size_t career = 0; career < careers.namesakes.size(); ++career) {
      for (const size_t other : careers.namesakes[career]) {
        const auto& back = careers.namesakes[other];
        EXPECT_TRUE(std::find(back.begin(), back.end(), career) != back.end()) << "namesakes name each other";
      }
    }
  }
}

// Removes a folder of kept seasons, whose files are read-only.
void RemoveSeasons(const std::string& folder) {
  const fs::path path = test::PathOf(folder);
  if (!fs::exists(path)) return;
  for (const auto& entry : fs::recursive_directory_iterator(path))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
  fs::remove_all(path);
}

// A league folder with the sample league in it, and what is kept of it.
struct Archive : ::testing::Test {
  test::ScratchFolder dir;
  std::string league = dir / "league";
  std::string ros = league + "/league.ros";

  void SetUp() override {
    fs::create_directory(test::PathOf(league));
    WriteSampleLeague(league, 3, 10, KeepNothing());
  }
  std::string Kept(const std::string& label, const std::string& name) const {
    return SeasonFolderOf(league, label) + "/" + name;
  }
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    const fs::path seasons = test::PathOf(SeasonsFolderOf(league));
    if (!fs::exists(seasons)) return names;
    for (const auto& entry : fs::directory_iterator(seasons)) {
      const std::string name = test::Utf8Of(entry.path().filename());
      if (LabelProblem(name)) names.push_back(name);
    }
    return names;
  }
};

TEST_F(Archive, KeepsCopiesThatAreReadOnlyAndNoLinks) {
  const test::QvrResult run = Qvr({"archive", ros, "--season", "2026"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Season 2026 is kept in " + SeasonFolderOf(league, "2026") +
                         ": league.ros, league.tms, league.drs.\n");
  for (const char* name : {"league.ros", "league.tms", "league.drs"}) {
    const std::string kept = Kept("2026", name);
    EXPECT_EQ(test::ReadBytes(kept), test::ReadBytes(league + "/" + name)) << name;
    EXPECT_FALSE(os::Examine(kept).writable) << name;
    EXPECT_NE(os::IdentityOf(kept), os::IdentityOf(league + "/" + name)) << name << " is the live file itself";
  }
  // Without a database there is none to keep.
  fs::remove(test::PathOf(league + "/league.drs"));
  ASSERT_EQ(Qvr({"archive", ros, "--season", "2027"}).status, 0);
  EXPECT_FALSE(fs::exists(test::PathOf(Kept("2027", "league.drs"))));
  EXPECT_EQ(Qvr({"archive", ros, "--list"}).out,
            "2026: league.ros league.tms league.drs\n2027: league.ros league.tms\n");
}

// The simulator may write the live roster in place, through the same file: a kept season that
// shared its bytes would change with it.
TEST_F(Archive, WritingTheLiveRosterInPlaceLeavesTheKeptSeasonAsItWas) {
  ASSERT_EQ(Qvr({"archive", ros, "--season", "2026"}).status, 0);
  const auto kept = test::ReadBytes(Kept("2026", "league.ros"));
  const auto id = os::IdentityOf(ros);
  {
    std::fstream live(test::PathOf(ros), std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(live);
    live.seekp(86 * 3);
    const std::string scribble(86, 'x');
    live.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
  }
  ASSERT_EQ(os::IdentityOf(ros), id) << "the roster must have been written in place";
  EXPECT_NE(test::ReadBytes(ros), kept);
  EXPECT_EQ(test::ReadBytes(Kept("2026", "league.ros")), kept);
}

TEST_F(Archive, AKeptLabelIsRefusedUnlessReplacedAndAWrongOneBeforeAnythingIsMade) {
  ASSERT_EQ(Qvr({"archive", ros, "--season", "2026"}).status, 0);
  const auto first = test::ReadBytes(Kept("2026", "league.ros"));
  test::WriteBytes(ros, std::vector<char>(86 * 150, 'n'));
  const test::QvrResult again = Qvr({"archive", ros, "--season", "2026"});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(test::LastLine(again.err), "Season 2026 is kept already.");
  EXPECT_EQ(test::ReadBytes(Kept("2026", "league.ros")), first);
  const test::QvrResult replaced = Qvr({"archive", ros, "--season", "2026", "--replace"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(test::ReadBytes(Kept("2026", "league.ros")), test::ReadBytes(ros));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  for (const std::vector<std::string>& args : {std::vector<std::string>{"archive", ros, "--season", "20/26"},
                                               {"archive", ros, "--season", ""},
                                               {"archive", ros},
                                               {"archive", ros, "--season", "x", "--list"},
                                               {"archive", league + "/league.drs", "--season", "x"}}) {
    const test::QvrResult run = Qvr(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.out, "") << args.back();
  }
  EXPECT_FALSE(fs::exists(test::PathOf(SeasonFolderOf(league, "x"))));
}

TEST_F(Archive, AMissingFileOfTheSeasonFailsAndKeepsNothing) {
  fs::remove(test::PathOf(league + "/league.tms"));
  const test::QvrResult run = Qvr({"archive", ros, "--season", "2026"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(test::LastLine(run.err), "File not found.");
  EXPECT_FALSE(IsKept(league, "2026"));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// Failed at each of its system calls in turn, keeping a season leaves the label naming what
// it named before, whole, or the new season, whole; never a part, and nothing of its own.
TEST_F(Archive, AFailureAtAnyCallKeepsTheSeasonWholeOrNotAtAll) {
  for (const bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "replacing" : "new");
    RemoveSeasons(SeasonsFolderOf(league));
    const auto before = test::ReadBytes(ros);
    if (replacing) {
      ASSERT_EQ(Qvr({"archive", ros, "--season", "2026"}).status, 0);
      test::WriteBytes(ros, std::vector<char>(86 * 150, 'n'));
    }
    const std::vector<std::string> args = {"archive", ros, "--season", "2026", "--replace"};
    size_t calls = 0;
    {
      test::SeamGuard count([&](os::Call, const std::string&) { return ++calls, 0; });
      ASSERT_EQ(Qvr(args).status, 0);
    }
    const auto now = test::ReadBytes(ros);
    size_t failed = 0, keptBefore = 0;
    for (size_t failAt = 0; failAt < calls; ++failAt) {
      if (replacing) {
        RemoveSeasons(SeasonsFolderOf(league));
        test::WriteBytes(ros, before);
        ASSERT_EQ(Qvr({"archive", ros, "--season", "2026"}).status, 0);
        test::WriteBytes(ros, now);
      } else {
        RemoveSeasons(SeasonsFolderOf(league));
      }
      size_t call = 0;
      test::QvrResult run;
      {
        test::SeamGuard guard([&](os::Call made, const std::string& path) {
          // What only makes a rename last, or a lock, fails nothing.
          if (made == os::Call::Lock || test::IsFolderSync(made, path)) return ++call, 0;
          return call++ == failAt ? EIO : 0;
        });
        run = Qvr(args);
      }
      SCOPED_TRACE("call " + std::to_string(failAt) + ": " + run.err);
      std::vector<std::vector<char>> allowed = {now};
      if (replacing) allowed.push_back(before);
      if (IsKept(league, "2026")) {
        const auto kept = test::ReadBytes(Kept("2026", "league.ros"));
        keptBefore += kept == before && replacing ? 1 : 0;
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), kept), allowed.end());
        EXPECT_EQ(test::ReadBytes(Kept("2026", "league.tms")), test::ReadBytes(league + "/league.tms"));
      } else {
        EXPECT_FALSE(replacing) << "the season kept before is lost";
      }
      if (run.status == 0) {
        EXPECT_EQ(test::ReadBytes(Kept("2026", "league.ros")), now);
      } else {
        EXPECT_EQ(run.status, 1);
        ++failed;
      }
      // A failure leaves nothing of its own for long: the next keeping clears it up.
      ASSERT_EQ(Qvr({"archive", ros, "--season", "2027"}).status, 0);
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      EXPECT_EQ(IsKept(league, "2026"), replacing || run.status == 0);
    }
    // Every call that copies, protects or renames was failed once.
    EXPECT_GT(failed, 12u);
    if (replacing) {
      EXPECT_EQ(keptBefore, failed);
    }
  }
}

// The History page's button over the dialogs: the label asked for, a label kept already kept
// again only when the person says so.
TEST_F(Archive, TheButtonAsksForTheLabelAndBeforeReplacingASeason) {
  const struct {
    std::optional<std::string> label;
    std::vector<Answer> answers;
    std::string said;
    bool replaced;
  } cases[] = {
      {std::nullopt, {}, "Operation Cancelled", false},
      {"", {}, "Operation Cancelled", false},
      {"20/26", {}, "The label \"20/26\" holds /", false},
      {"2026", {Answer::No}, "Operation Cancelled", false},
      {"2026", {Answer::Yes}, "Season 2026 is kept in ", true},
      {"2027", {}, "Season 2027 is kept in ", false},
  };
  ASSERT_EQ(Qvr({"archive", ros, "--season", "2026"}).status, 0);
  const auto first = test::ReadBytes(Kept("2026", "league.ros"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label.value_or("(cancelled)"));
    test::WriteBytes(ros, std::vector<char>(86 * 150, 'r'));
    test::ScriptedDialogs dialogs;
    dialogs.files = {ros};
    dialogs.inputs = {c.label};
    dialogs.answers = {c.answers.begin(), c.answers.end()};
    Session session;
    EXPECT_EQ(KeepSeasonButton(session, dialogs), Outcome::Done);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].starts_with(c.said)) << dialogs.messages[0];
    EXPECT_EQ(dialogs.asked.size(), 1 + c.answers.size());  // the label, then the question
    EXPECT_TRUE(dialogs.answers.empty());
    EXPECT_EQ(test::ReadBytes(Kept("2026", "league.ros")) != first, c.replaced);
    if (c.replaced) {
      test::WriteBytes(ros, first);
      ASSERT_EQ(Qvr({"archive", ros, "--season", "2026", "--replace"}).status, 0);
    }
  }
  EXPECT_TRUE(IsKept(league, "2027"));
}

#ifndef _WIN32
// Killed before any of its calls, a replacement leaves the season it replaces, or the new one;
// one set aside is the season of its label still, and the next keeping puts it back.
TEST_F(Archive, KilledBeforeAnyCallAReplacementLosesNeitherSeason) {
  ASSERT_EQ(Qvr({"archive", ros, "--season", "2026"}).status, 0);
  const auto before = test::ReadBytes(ros);
  test::WriteBytes(ros, std::vector<char>(86 * 150, 'n'));
  const auto now = test::ReadBytes(ros);
  const std::vector<std::string> args = {"archive", ros, "--season", "2026", "--replace"};
  const std::string seasons = SeasonsFolderOf(league);
  const std::string saved = dir / "saved";
  fs::copy(test::PathOf(seasons), test::PathOf(saved), fs::copy_options::recursive);
  size_t calls = 0;
  {
    test::SeamGuard count([&](os::Call, const std::string&) { return ++calls, 0; });
    ASSERT_EQ(Qvr(args).status, 0);
  }
  size_t setAside = 0;
  for (size_t killAt = 0; killAt < calls; ++killAt) {
    SCOPED_TRACE("call " + std::to_string(killAt));
    RemoveSeasons(seasons);
    fs::copy(test::PathOf(saved), test::PathOf(seasons), fs::copy_options::recursive);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      size_t call = 0;
      os::SetFaultHook([&](os::Call, const std::string&) {
        if (call++ == killAt) ::_exit(137);
        return 0;
      });
      Qvr(args);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::vector<KeptSeason> kept = KeptSeasons(league);
    ASSERT_EQ(kept.size(), 1u);
    const auto roster = test::ReadBytes(kept[0].files.roster);
    EXPECT_TRUE(roster == before || roster == now);
    setAside += FileNameOfPath(kept[0].folder) != "2026" ? 1 : 0;
    ASSERT_EQ(Qvr({"archive", ros, "--season", "2027"}).status, 0);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    EXPECT_EQ(test::ReadBytes(Kept("2026", "league.ros")), roster);
  }
  EXPECT_GT(setAside, 0u) << "no kill fell between the two renames";
}
#endif

}  // namespace
}  // namespace qvr::seasons
