// Three small player lists: rookies who have played too many games to stay rookies, every
// rostered player with his nation and rating, and every database record with its position.
#pragma once

#include <string>

#include "data/file_keeper.h"

namespace qvr {

inline constexpr const char* kIneligibleRookiesFileName = "nomorerookie.txt";
inline constexpr const char* kPlayerNationsFileName = "playernations.txt";
inline constexpr const char* kNamesPositionsFileName = "namespos.txt";

// A rookie stays eligible up to this many games.
inline constexpr int kRookieGamesLimit = 20;

// Each keeps an earlier file at `outputPath` as `keeper` keeps it.
// Opens the roster `path`, then loads its team table, then creates `outputPath`.
void ListIneligibleRookies(const std::string& path, const std::string& outputPath, FileKeeper& keeper);
// Loads the team table, then opens the roster `path`, then creates `outputPath`.
void ListPlayerNations(const std::string& path, const std::string& outputPath, FileKeeper& keeper);
// One line for every record of the database `path`, empty and used ones included.
void ListNamesPositions(const std::string& path, const std::string& outputPath, FileKeeper& keeper);

}  // namespace qvr
