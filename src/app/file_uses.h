// What a button's work does with each file of its plan, said for a person: on the line that
// names the file a failure happened on, and where the work took another file than the one chosen.
#pragma once

#include <optional>
#include <string>

#include "app/flow.h"

namespace qvr {

// What the work of `plan`, on the file `chosen`, does with `path`; with the words that follow
// the file's name: "while reading the team file", "while rewriting the roster of league.drs",
// "while writing it". None, and no words, where the plan does not name `path`.
struct FileUse {
  enum class Kind { None, Read, Rewritten, Created };
  Kind kind = Kind::None;
  std::string words = {};
};
FileUse UseOf(const FilePlan& plan, const std::string& chosen, const std::string& path);

// The league file that the work of `plan` takes in place of `chosen`, the roster or the
// database of its base name, when that is another file: "worked on league.ros, the roster of
// league.drs". Nothing where the work takes the file chosen itself, or reads it as records (a
// site, which takes the database beside its roster too).
std::optional<std::string> WorkedOnText(const FilePlan& plan, const std::string& chosen);

}  // namespace qvr
