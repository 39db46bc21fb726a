#include "ops/cleanup.h"

#include <cstring>
#include <utility>

#include "data/batch.h"

namespace qvr {

void ClearUsedPlayer(TDrsPlayer& record) {
  if (record.UsedFlag == kUsedPlayer) std::memset(record.Player.Name, 0, sizeof record.Player.Name);
}

void ZeroPlayerStats(TDrsPlayer& record) {
  TRosPlayer& p = record.Player;
  p.ShirtNo = 10;
  p.Salary = 0;
  p.Contract = 0;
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
  p.Condition = 100;
}

// The edits and the rule are passed as lambdas, not as the functions themselves, so that each
// is inlined into the pass over the records rather than called for every record.
WorkingCopy<TDrsPlayer> LoadDatabaseWithoutUsedPlayers(const std::string& path) {
  return LoadAllRecords<TDrsPlayer>(path, [](TDrsPlayer& record) { ClearUsedPlayer(record); });
}

WorkingCopy<TDrsPlayer> LoadDatabaseWithZeroedStats(const std::string& path) {
  return LoadAllRecords<TDrsPlayer>(path, [](TDrsPlayer& record) { ZeroPlayerStats(record); });
}

void RewriteDatabase(const std::string& path, const WorkingCopy<TDrsPlayer>& copy, FileKeeper& keeper,
                     const std::function<void()>& handled) {
  RewriteAllRecords<TDrsPlayer>(path, copy, [](const TDrsPlayer& record) { return KeepNonEmpty(record); }, keeper,
                                handled);
}

StreamedCleanUp::StreamedCleanUp(std::string path, void (*edit)(TDrsPlayer&))
    : path_(std::move(path)), in_(path_, kDrsRecordSize), edit_(edit) {}

void StreamedCleanUp::Rewrite(FileKeeper& keeper, const std::function<void()>& handled) {
  RecordReplacement out(path_, kDrsRecordSize);
  CopyEditedRecords<TDrsPlayer>(in_, out, [&](TDrsPlayer& record) {
    edit_(record);
    if (handled) handled();
    return KeepNonEmpty(record);
  });
  out.Commit(in_.Tail(), keeper);
}

}  // namespace qvr
