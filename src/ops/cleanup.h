// Clean-ups of a player database: taking out the players marked as used, and resetting every
// player's contract and season statistics. Both drop the empty records when they rewrite.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/batch.h"
#include "data/records.h"

namespace qvr {

// A used player's record is made empty, so that the rewrite drops it with the others.
void ClearUsedPlayer(TDrsPlayer& record);
// Contract, salary, suspension and the season statistics to 0; condition 100, shirt number 10.
void ZeroPlayerStats(TDrsPlayer& record);

// The whole database at `path` (used as chosen), each record edited as it is loaded.
WorkingCopy<TDrsPlayer> LoadDatabaseWithoutUsedPlayers(const std::string& path);
WorkingCopy<TDrsPlayer> LoadDatabaseWithZeroedStats(const std::string& path);

// Writes the non-empty records of `copy` back to `path`, in order; `handled` is told after
// each record, written or dropped; the bytes after the last whole record are kept.
void RewriteDatabase(const std::string& path, const WorkingCopy<TDrsPlayer>& copy,
                     const std::function<void()>& handled = {});

}  // namespace qvr
