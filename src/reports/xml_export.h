// The XML export of a league: a roster file with every rostered player's vitals and skills,
// and a statistics file with his vitals and season statistics, both grouped by team.
#pragma once

#include <string>

#include "data/file_keeper.h"

namespace qvr {

// league.ros gives league.xml, and leagueStats.xml, in the roster's folder.
std::string RostersXmlPath(const std::string& path);
std::string StatsXmlPath(const std::string& path);

// Each loads the team table and opens the roster `path` before creating its file; `keeper`
// keeps an earlier file of its name.
void ExportRostersXml(const std::string& path, FileKeeper& keeper);
void ExportStatsXml(const std::string& path, FileKeeper& keeper);

}  // namespace qvr
