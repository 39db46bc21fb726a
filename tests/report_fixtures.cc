/*
 * Builds the league files the report tests run on and reads back what the reports write. Lists of
 * players are padded to full team blocks, and the blocks are joined in team order, so a block's
 * position ties it to its team. Written XML is judged by running xmllint as a separate process.
 */
#include "report_fixtures.h"

#include <cstdio>

namespace qvr::test {

std::string ReadText(const std::string& path) {
  const std::vector<char> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TRosPlayer Clean(const std::string& name, uint8_t position) {
  TRosPlayer p = Player(name, position);
  p.RookieFlag = 0;
  p.Suspension = 0;
  p.GamesPlayed = 0;
  p.Goals = 0;
  p.Assists = 0;
  p.PlusMinus = 0;
  p.Pim = 0;
  p.Shots = 0;
  p.Ppg = 0;
  p.Shg = 0;
  p.Gwg = 0;
  p.Gtg = 0;
  p.GoalStreak = 0;
  p.PointStreak = 0;
  p.AwardScore = 0;
  return p;
}

std::vector<TRosPlayer> TeamSlots(const std::vector<TRosPlayer>& players) {
  std::vector<TRosPlayer> slots = players;
  // A list of more than 50 players would be cut to its first 50 here.
  slots.resize(kSlotsPerTeam, EmptySlot());
  return slots;
}

std::string WriteLeague(const ScratchFolder& dir, const std::vector<TTmsTeam>& teams,
                        const std::vector<std::vector<TRosPlayer>>& players) {
  std::vector<TRosPlayer> roster;
  for (const auto& team : players) {
    const auto slots = TeamSlots(team);
    roster.insert(roster.end(), slots.begin(), slots.end());
  }
  WriteRecords(dir / "league.tms", teams);
  WriteRecords(dir / "league.ros", roster);
  return dir / "league.ros";
}

bool WellFormedXml(const std::string& path, std::string& diagnostics) {
  // The parser complains on standard error, so 2>&1 sends that text into the pipe. The quotes let
  // the path hold spaces, but not a single quote.
  const std::string command = "xmllint --noout '" + path + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    diagnostics = "cannot run xmllint";
    return false;
  }
  char chunk[256];
  diagnostics.clear();
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) diagnostics += chunk;
  const int status = ::pclose(pipe);
  // If the shell cannot find xmllint, the status is nonzero as well, and the shell's message is in
  // diagnostics.
  return status == 0;
}

}  // namespace qvr::test
