// The one pairing of two versions of a league file, as the commissioner meets it four times:
// the change line after a command, history --show, qvr diff and the site's changes. For each
// shape of change, all four tell the same pairs, and a change and its undo tell mirror images.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

#include "data/records.h"
#include "data/text.h"
#include "examine/alignment.h"
#include "examine/diff.h"
#include "fixtures.h"
#include "journal/journal.h"
#include "qvr_run.h"
#include "report_fixtures.h"
#include "site/changes.h"

namespace qvr {
namespace {

using examine::kNoRecord;
using test::Qvr;
using test::QvrResult;

TRosPlayer Aged(TRosPlayer p, uint8_t age) {
  p.Age = age;
  return p;
}

TRosPlayer Renamed(TRosPlayer p, const std::string& name) {
  std::memset(p.Name, ' ', sizeof p.Name);
  std::memcpy(p.Name, name.data(), name.size());
  return p;
}

const TRosPlayer kAnn = test::Player("Ann", 1), kBo = test::Player("Bo", 2), kCy = test::Player("Cy", 3),
                 kDu = test::Player("Du", 4), kNone = test::EmptySlot();

struct Shape {
  const char* what;
  bool roster;  // two teams of 50 slots; otherwise a database of these players
  std::vector<std::vector<TRosPlayer>> before, after;  // a roster's teams; a database's one list
  bool merge;   // `after` is what merging a copy of `before` into it makes
  // Told of the change, and of its undo: the change line, the last line of qvr diff and, for
  // a roster, the site's players followed and the moves between teams.
  std::string line, undoLine;
  std::string diff, undoDiff;
  std::string site, undoSite;
  friend void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.what; }
};

std::string NameOf(const TRosPlayer& p) { return TrimmedText(std::string_view(p.Name, sizeof p.Name)); }

// "followed Bo Ann; Cy 1>2; Du left 1; Eve arrived 2".
std::string SiteText(const site::SiteLeague& league, const site::Changes& changes) {
  std::string text = "followed";
  for (const site::PlayerChange& p : changes.players) text += " " + NameOf(league.At(p.now));
  for (const site::Move& move : changes.moves) {
    if (!move.now) {
      text += "; " + NameOf(site::OldPlayer(league, *move.oldRecord)) + " left " + std::to_string(*move.fromTeam + 1);
    } else if (!move.oldRecord) {
      text += "; " + NameOf(league.At(*move.now)) + " arrived " + std::to_string(*move.toTeam + 1);
    } else {
      text += "; " + NameOf(league.At(*move.now)) + " " + std::to_string(*move.fromTeam + 1) + ">" +
              std::to_string(*move.toTeam + 1);
    }
  }
  return text;
}

class PairingTold : public ::testing::TestWithParam<Shape> {
 protected:
  QvrResult Run(const std::vector<std::string>& args) {
    QvrResult run = Qvr(args);
    EXPECT_EQ(run.status, 0) << testing::PrintToString(args) << run.err;
    return run;
  }
  void Write(const std::string& name, const std::vector<std::vector<TRosPlayer>>& players) {
    if (GetParam().roster) {
      std::vector<TRosPlayer> slots;
      for (const auto& team : players) {
        const std::vector<TRosPlayer> block = test::TeamSlots(team);
        slots.insert(slots.end(), block.begin(), block.end());
      }
      test::WriteRecords(dir / name, slots);
      test::WriteRecords(dir / (name.substr(0, name.find('.')) + ".tms"),
                         std::vector{test::Team("Alpha", "ALP"), test::Team("Beta", "BET")});
    } else {
      std::vector<TDrsPlayer> records;
      for (const TRosPlayer& p : players.at(0)) records.push_back(test::DrsRecord(p));
      test::WriteRecords(dir / name, records);
    }
  }
  std::string Extension() const { return GetParam().roster ? ".ros" : ".drs"; }

  // The change line of journal entry `number`, and what history --show says of it: that line,
  // then what qvr diff says of the same two files.
  std::string LineOf(int number, const std::string& from, const std::string& to) {
    const std::vector<journal::Entry> entries = journal::LeagueJournal(dir.path()).Entries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const journal::Entry& e) { return e.number == number; });
    if (entry == entries.end() || entry->files.size() != 1) {
      ADD_FAILURE() << "no change " << number << " of one file";
      return {};
    }
    const std::string& line = entry->files[0].summary;
    const QvrResult shown = Run({"history", dir.path(), "--show", std::to_string(number)});
    const QvrResult diff = Run({"diff", dir / (from + Extension()), dir / (to + Extension())});
    EXPECT_TRUE(shown.out.ends_with("\nleague" + Extension() + ": " + line + "\n" + diff.out)) << shown.out << "\n--- diff:\n" << diff.out;
    return line;
  }

  test::ScratchFolder dir;
};

TEST_P(PairingTold, TheSameByEveryTellerAndMirroredByTheUndo) {
  const Shape& shape = GetParam();
  const std::string league = dir / ("league" + Extension());
  Write("before" + Extension(), shape.before);
  Write("after" + Extension(), shape.after);
  Write("league" + Extension(), shape.before);
  int change = 0, undo = 0;
  if (shape.merge) {
    Write("from.drs", shape.before);
    Run({"merge", dir / "from.drs", league});
    ASSERT_EQ(test::ReadBytes(league), test::ReadBytes(dir / "after.drs")) << "the merge made other records";
    Run({"undo", league});
    change = 1, undo = 2;
  } else {
    // Some change of the league, then the file replaced by hand: the forced undo takes it from
    // `after` to `before`, and the redo brings `after` back.
    if (shape.roster) Run({"zero-hits", league});
    else Run({"zero-stats", league, "--confirm", "yes"});
    Write("league" + Extension(), shape.after);
    Run({"undo", league, "--force"});
    Run({"redo", league});
    undo = 2, change = 3;
  }
  EXPECT_EQ(LineOf(change, "before", "after"), shape.line);
  EXPECT_EQ(LineOf(undo, "after", "before"), shape.undoLine);
  EXPECT_EQ(test::LastLine(Run({"diff", dir / ("before" + Extension()), dir / ("after" + Extension())}).out), shape.diff);
  EXPECT_EQ(test::LastLine(Run({"diff", dir / ("after" + Extension()), dir / ("before" + Extension())}).out), shape.undoDiff);

  // The pairs themselves, either way round.
  const auto kind = shape.roster ? examine::RecordKind::Roster : examine::RecordKind::Database;
  const examine::LeagueFile before = examine::ReadLeagueFile(dir / ("before" + Extension()), kind);
  const examine::LeagueFile after = examine::ReadLeagueFile(dir / ("after" + Extension()), kind);
  std::set<std::tuple<size_t, size_t, bool>> forward, backward;
  for (const examine::Pairing& p : examine::PairRecords(before, after)) forward.emplace(p.oldIndex, p.newIndex, p.moved);
  for (const examine::Pairing& p : examine::PairRecords(after, before)) backward.emplace(p.newIndex, p.oldIndex, p.moved);
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(forward.size(), examine::PairRecords(before, after).size()) << "a pair given twice";

  if (shape.roster) {
    const auto told = [&](const std::string& now, const std::string& then) {
      const site::SiteLeague site = site::LoadSiteLeague({dir / (now + ".ros"), "", dir / (then + ".ros"), std::nullopt});
      const site::Changes changes = site::CompareRosters(site);
      EXPECT_EQ(changes.summary, test::LastLine(Run({"diff", dir / (then + ".ros"), dir / (now + ".ros")}).out));
      return SiteText(site, changes);
    };
    EXPECT_EQ(told("after", "before"), shape.site);
    EXPECT_EQ(told("before", "after"), shape.undoSite);
  }
}

const Shape kShapes[] = {
    // A database merged into one that holds the same players and empty records besides: the
    // to-file's players keep their records, the from-file's come after them.
    {"merge", false, {{kAnn, kBo, kNone, kCy, kNone, kDu}}, {{kAnn, kBo, kCy, kDu, kAnn, kBo, kCy, kDu}}, true,
     "4 players added and 2 empty records removed", "4 of 8 players removed and 2 empty records added",
     "0 changed, 4 added, 2 removed; 4 records the same.",
     "0 changed, 2 added, 4 removed; 4 records the same.", "", ""},
    {"database reordered", false, {{kAnn, kBo, kCy, kDu}}, {{kDu, kAnn, kBo, kCy}}, false, "1 of 4 players moved",
     "1 of 4 players moved", "0 changed, 0 added, 0 removed, 1 moved; 3 records the same.",
     "0 changed, 0 added, 0 removed, 1 moved; 3 records the same.", "", ""},
    // Either of two that changed places could be the one that moved: the same one either way.
    {"database two swapped", false, {{kAnn, kBo, kCy}}, {{kBo, kAnn, kCy}}, false, "1 of 3 players moved",
     "1 of 3 players moved", "0 changed, 0 added, 0 removed, 1 moved; 2 records the same.",
     "0 changed, 0 added, 0 removed, 1 moved; 2 records the same.", "", ""},
    {"database player renamed", false, {{kAnn, kBo, kCy}}, {{kAnn, Renamed(kBo, "Bob"), kCy}}, false,
     "1 of 3 players changed (Name)", "1 of 3 players changed (Name)",
     "1 changed, 0 added, 0 removed; 2 records the same.",
     "1 changed, 0 added, 0 removed; 2 records the same.", "", ""},
    {"database player removed", false, {{kAnn, kBo, kCy}}, {{kAnn, kCy}}, false, "1 of 3 players removed",
     "1 player added", "0 changed, 0 added, 1 removed; 2 records the same.",
     "0 changed, 1 added, 0 removed; 2 records the same.", "", ""},
    {"database player added", false, {{kAnn, kBo}}, {{kAnn, kBo, kCy}}, false, "1 player added",
     "1 of 3 players removed", "0 changed, 1 added, 0 removed; 2 records the same.",
     "0 changed, 0 added, 1 removed; 2 records the same.", "", ""},
    // Of two players of one name the elder goes: the one of the same bytes is the one kept.
    {"database namesakes", false, {{Aged(kAnn, 30), kBo, Aged(kAnn, 20)}}, {{kBo, Aged(kAnn, 20)}}, false,
     "1 of 3 players removed", "1 player added", "0 changed, 0 added, 1 removed; 2 records the same.",
     "0 changed, 1 added, 0 removed; 2 records the same.", "", ""},
    // Ann and Bo change places, Cy goes to the other team.
    {"roster reordered and traded", true, {{kAnn, kBo, kCy}, {kDu}}, {{kBo, kAnn}, {kDu, kCy}}, false,
     "3 of 4 players moved", "3 of 4 players moved", "0 changed, 0 added, 0 removed, 3 moved; 97 records the same.",
     "0 changed, 0 added, 0 removed, 3 moved; 97 records the same.", "followed Bo Ann Du Cy; Cy 1>2",
     "followed Ann Bo Cy Du; Cy 2>1"},
    {"roster traded and aged", true, {{kAnn}, {}}, {{}, {Aged(kAnn, 26)}}, false, "1 of 1 players changed (Age) and 1 moved",
     "1 of 1 players changed (Age) and 1 moved", "1 changed, 0 added, 0 removed, 1 moved; 99 records the same.",
     "1 changed, 0 added, 0 removed, 1 moved; 99 records the same.", "followed Ann; Ann 1>2", "followed Ann; Ann 2>1"},
    // Another name in the same slot is another player.
    {"roster player renamed", true, {{kAnn, kBo}, {}}, {{kAnn, Renamed(kBo, "Bob")}, {}}, false,
     "1 of 2 players changed (Name)", "1 of 2 players changed (Name)",
     "1 changed, 0 added, 0 removed; 99 records the same.",
     "1 changed, 0 added, 0 removed; 99 records the same.", "followed Ann; Bob arrived 1; Bo left 1",
     "followed Ann; Bo arrived 1; Bob left 1"},
    {"roster player left", true, {{kAnn, kBo, kCy}, {}}, {{kAnn, kNone, kCy}, {}}, false, "1 of 3 players removed",
     "1 player added", "0 changed, 0 added, 1 removed; 99 records the same.",
     "0 changed, 1 added, 0 removed; 99 records the same.", "followed Ann Cy; Bo left 1",
     "followed Ann Cy; Bo arrived 1"},
    // Two of one name cannot be told apart: the one who went to the other team left one and
    // arrived in the other.
    {"roster namesakes", true, {{kAnn, Aged(kAnn, 30)}, {}}, {{kAnn}, {Aged(kAnn, 30)}}, false,
     "1 of 2 players removed and 1 added", "1 of 2 players removed and 1 added",
     "0 changed, 1 added, 1 removed; 98 records the same.",
     "0 changed, 1 added, 1 removed; 98 records the same.", "followed Ann; Ann arrived 2; Ann left 1",
     "followed Ann; Ann arrived 1; Ann left 2"},
};

INSTANTIATE_TEST_SUITE_P(Shapes, PairingTold, testing::ValuesIn(kShapes), [](const auto& shape) {
  std::string name = shape.param.what;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

// Files of a few records, most of them the other's with some changed, left out, added or
// swapped, full of namesakes and empty records: every record is paired once, the same pairs
// whichever file is the old one, and the comparison counts them as their mirror image.
TEST(PairRecords, EveryRecordOnceAndTheSameWhicheverWayRound) {
  std::mt19937 random(7);
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int round = 0; round < 4000; ++round) {
    SCOPED_TRACE(round);
    const auto kind = round % 2 ? examine::RecordKind::Database : examine::RecordKind::Roster;
    const auto record = [&] {
      if (pick(4) == 0) return kNone;
      return Aged(test::Player(std::string(1, static_cast<char>('A' + pick(4)))), static_cast<uint8_t>(20 + pick(2)));
    };
    std::vector<TRosPlayer> a(pick(9)), b;
    for (TRosPlayer& p : a) p = record();
    if (pick(2)) {
      for (const TRosPlayer& p : a) {
        if (pick(4) != 0) b.push_back(pick(5) == 0 ? Aged(p, 30) : p);
      }
      for (size_t extra = pick(3); extra-- > 0;) b.push_back(record());
      if (b.size() > 1 && pick(3) == 0) std::swap(b.front(), b.back());
    } else {
      b.resize(pick(9));
      for (TRosPlayer& p : b) p = record();
    }
    const auto file = [&](const std::vector<TRosPlayer>& players) {
      examine::LeagueFile f{"", kind, {}};
      for (const TRosPlayer& p : players) {
        const std::vector<char> bytes = kind == examine::RecordKind::Roster ? test::Bytes(p) : test::Bytes(test::DrsRecord(p));
        f.bytes.insert(f.bytes.end(), bytes.begin(), bytes.end());
      }
      return f;
    };
    const examine::LeagueFile before = file(a), after = file(b);
    std::set<std::tuple<size_t, size_t, bool>> forward, backward;
    std::vector<int> olds(before.count()), news(after.count());
    for (const examine::Pairing& p : examine::PairRecords(before, after)) {
      forward.emplace(p.oldIndex, p.newIndex, p.moved);
      if (p.oldIndex != kNoRecord) ++olds.at(p.oldIndex);
      if (p.newIndex != kNoRecord) ++news.at(p.newIndex);
    }
    for (const examine::Pairing& p : examine::PairRecords(after, before)) backward.emplace(p.newIndex, p.oldIndex, p.moved);
    ASSERT_EQ(forward, backward);
    ASSERT_EQ(std::count(olds.begin(), olds.end(), 1) + std::count(news.begin(), news.end(), 1), olds.size() + news.size());
    const examine::Comparison change = examine::Compare(before, after), undo = examine::Compare(after, before);
    ASSERT_EQ(std::tie(change.changed, change.added, change.removed, change.moved, change.same),
              std::tie(undo.changed, undo.removed, undo.added, undo.moved, undo.same));
  }
}

}  // namespace
}  // namespace qvr
