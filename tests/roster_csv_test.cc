// The full roster export: every slot of every team, the record's fields in record order, each
// followed by a semicolon.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "data/text.h"
#include "failures.h"
#include "report_fixtures.h"
#include "reports/roster_csv.h"

namespace qvr {
namespace {

using test::FailureText;
using test::ScratchFolder;

// The record's layout, field by field, as the export is to print it: read straight from the
// bytes, so that it does not share the program's view of the record.
enum class Kind { Name, Raw, Unsigned, Signed };
struct Field {
  size_t offset, size;
  Kind kind;
};
constexpr Field kLayout[] = {
    {0, 22, Kind::Name},     {22, 1, Kind::Unsigned}, {23, 1, Kind::Unsigned}, {24, 2, Kind::Signed},
    {26, 1, Kind::Unsigned}, {27, 1, Kind::Unsigned}, {28, 1, Kind::Unsigned}, {29, 1, Kind::Unsigned},
    {30, 1, Kind::Unsigned}, {31, 1, Kind::Unsigned}, {32, 1, Kind::Unsigned}, {33, 1, Kind::Unsigned},
    {34, 1, Kind::Unsigned}, {35, 1, Kind::Unsigned}, {36, 1, Kind::Unsigned}, {37, 1, Kind::Unsigned},
    {38, 1, Kind::Unsigned}, {39, 1, Kind::Unsigned}, {40, 1, Kind::Unsigned}, {41, 1, Kind::Unsigned},
    {42, 1, Kind::Unsigned}, {43, 1, Kind::Unsigned}, {44, 1, Kind::Unsigned}, {45, 1, Kind::Unsigned},
    {46, 4, Kind::Signed},   {50, 1, Kind::Unsigned}, {51, 1, Kind::Unsigned}, {52, 1, Kind::Unsigned},
    {53, 1, Kind::Unsigned}, {54, 1, Kind::Unsigned}, {55, 2, Kind::Signed},   {57, 2, Kind::Signed},
    {59, 2, Kind::Signed},   {61, 1, Kind::Unsigned}, {62, 1, Kind::Unsigned}, {63, 1, Kind::Unsigned},
    {64, 1, Kind::Unsigned}, {65, 1, Kind::Unsigned}, {66, 1, Kind::Unsigned}, {67, 2, Kind::Signed},
    {69, 2, Kind::Signed},   {71, 1, Kind::Unsigned}, {72, 1, Kind::Unsigned}, {73, 2, Kind::Signed},
    {75, 1, Kind::Unsigned}, {76, 3, Kind::Raw},      {79, 1, Kind::Unsigned}, {80, 1, Kind::Unsigned},
    {81, 1, Kind::Unsigned}, {82, 2, Kind::Unsigned}, {84, 2, Kind::Signed},
};
static_assert(std::size(kLayout) == 51);

std::string ExpectedLine(const TRosPlayer& record) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  std::string line;
  for (const Field& f : kLayout) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes + f.offset), f.size);
    if (f.kind == Kind::Name) {
      line += TrimmedText(raw);
    } else if (f.kind == Kind::Raw) {
      line += raw;
    } else {
      uint64_t value = 0;
      for (size_t k = f.size; k-- > 0;) value = value << 8 | bytes[f.offset + k];  // little-endian
      const uint64_t range = uint64_t{1} << (8 * f.size);
      if (f.kind == Kind::Signed && value >= range / 2) {
        line += std::to_string(static_cast<int64_t>(value) - static_cast<int64_t>(range));
      } else {
        line += std::to_string(value);
      }
    }
    line += ';';
  }
  return line;
}

struct RosterCsv : ::testing::Test {
  ScratchFolder dir;
};

TEST_F(RosterCsv, EverySlotIsALineOfItsFieldsInRecordOrder) {
  // Every byte differs, and the wide fields carry their top bits.
  TRosPlayer high = test::Player("\x01 Ola Berg ", 3);
  high.RookieFlag = kRookie;
  high.Salary = static_cast<int32_t>(0x80000001u);
  high.Reserved67 = static_cast<int16_t>(0x8000);
  high.SecondGoalsAgainst = 0xFFFF;
  high.Hits = -1;
  high.Reserved30 = 200;
  high.Suspension = 255;
  std::memcpy(high.Nationality, "S\0E", 3);
  TRosPlayer low = test::Player("Kim", 9);  // a position code is printed as it is
  low.Salary = 2500000;
  TRosPlayer zero;
  std::memset(&zero, 0, sizeof zero);
  const std::string ros = test::WriteLeague(dir, {test::Team("Wolves", "WOL"), test::Team("", "")},
                                            {{high, test::EmptySlot(), zero}, {low}});

  ExportRosterCsv(ros, KeepNothing());

  std::vector<std::string> lines;
  for (const auto& slot : test::ReadRecords<TRosPlayer>(ros)) lines.push_back(ExpectedLine(slot));
  ASSERT_EQ(lines.size(), 100u);  // 50 for each team, the empty team record's included
  EXPECT_EQ(test::ReadText(dir / "league.csv"), test::CrLf(lines));
  // The same fields, written out by hand for the first slot's wide and high ones.
  EXPECT_EQ(lines[0].substr(0, 19), "Ola Berg;3;24;-1;27");
  EXPECT_NE(lines[0].find(";-2147483647;"), std::string::npos);
  EXPECT_NE(lines[0].find(";-32768;"), std::string::npos);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 22), std::string("S\0E;80;81;82;65535;-1;", 22));
  std::string zeros = ";";
  for (int k = 0; k < 44; ++k) zeros += "0;";
  zeros += std::string(3, '\0') + ";0;0;0;0;0;";
  EXPECT_EQ(lines[2], zeros);
  EXPECT_EQ(lines[50].substr(0, 6), "Kim;9;");
}

TEST_F(RosterCsv, ItsFileIsBesideTheRosterAndNoTeamsLeaveItEmpty) {
  EXPECT_EQ(RosterCsvPath("/league/2002/ice.ros"), "/league/2002/ice.csv");
  EXPECT_EQ(RosterCsvPath("/league.2002/ice"), "/league.2002/ice.csv");
  const std::string ros = test::WriteLeague(dir, {}, {});
  test::WriteBytes(dir / "league.csv", {'o', 'l', 'd'});
  ExportRosterCsv(ros, KeepNothing());
  EXPECT_EQ(test::ReadText(dir / "league.csv"), "");
}

TEST_F(RosterCsv, TheTeamFileIsOpenedFirstAndNothingIsCreatedOnAnOpenFailure) {
  // Neither input exists: the failure names the team file.
  try {
    ExportRosterCsv(dir / "league.ros", KeepNothing());
    ADD_FAILURE() << "no failure";
  } catch (const FileError& error) {
    EXPECT_EQ(error.text(), "File not found");
    EXPECT_EQ(error.path(), dir / "league.tms");
  }
  test::WriteRecords(dir / "league.tms", std::vector{test::Team("Wolves", "WOL")});
  EXPECT_EQ(FailureText([&] { ExportRosterCsv(dir / "league.ros", KeepNothing()); }), "File not found");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.tms"});
}

TEST_F(RosterCsv, AShortRosterLeavesTheEarlierExport) {
  const std::string ros = test::WriteLeague(dir, {test::Team("Wolves", "WOL")}, {{test::Clean("A B")}});
  ExportRosterCsv(ros, KeepNothing());
  const std::string earlier = test::ReadText(dir / "league.csv");
  auto bytes = test::ReadBytes(ros);
  bytes.resize(10 * sizeof(TRosPlayer) + 40);  // ten whole slots and a torn one
  test::WriteBytes(ros, bytes);
  EXPECT_EQ(FailureText([&] { ExportRosterCsv(ros, KeepNothing()); }), "Read beyond end of file");
  EXPECT_EQ(test::ReadText(dir / "league.csv"), earlier);
}

}  // namespace
}  // namespace qvr
