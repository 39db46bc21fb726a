#include "cli/script.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string_view>

#include "app/plan_check.h"
#include "cli/command_line.h"
#include "data/file_error.h"
#include "data/os_file.h"
#include "data/whole_file.h"
#include "data/wide_text.h"

namespace qvr::cli {

namespace {

// 16-bit units in the byte order given, and whether every surrogate is part of a pair.
std::optional<std::u16string> Utf16Units(std::string_view bytes, bool bigEndian) {
  // A unit takes two bytes, so an odd length cannot be whole units. The bytes 41 00 become 0x0041
  // when little-endian and 0x4100 when big-endian.
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first)));
  }
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // A high surrogate followed by a low one is stepped over as a pair, D83D DE00 for instance. A
    // low one met on its own, or a high one without its partner, falls to the next test and fails
    // the text.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      return std::nullopt;
    }
  }
  return units;
}

// Text without a byte-order mark that is mostly NUL bytes every other byte: UTF-16 whose
// editor left the mark out.
bool LooksLikeUtf16(std::string_view bytes) {
  size_t evenNuls = 0;
  size_t oddNuls = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? evenNuls : oddNuls);
  }
  // The text "ab" stored as 61 00 62 00 has half 2 and two odd NULs, and 4 > 2 gives true. A
  // single NUL in four bytes gives 2 > 2, which is false.
  const size_t half = bytes.size() / 2;
  return half > 0 && (evenNuls * 2 > half || oddNuls * 2 > half);
}

}  // namespace

std::optional<std::string> ScriptText(std::string bytes, std::string& problem) {
  const std::string_view view(bytes);
  // This has to come before the UTF-16 test, since FF FE 00 00 also starts with FF FE. The length
  // 4 is given because a literal read as a C string ends at its first NUL: the second mark would
  // be empty and match every text.
  if (view.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || view.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    problem = "it is saved as UTF-32, which qvr does not read: save it as UTF-8";
    return std::nullopt;
  }
  const bool littleEndian = view.starts_with("\xFF\xFE");
  if (littleEndian || view.starts_with("\xFE\xFF")) {
    const auto units = Utf16Units(view.substr(2), !littleEndian);
    if (!units) {
      problem = "it starts as UTF-16 but is not valid UTF-16";
      return std::nullopt;
    }
    return Utf8FromWide(*units);
  }
  // Some editors begin a UTF-8 file with a byte-order mark.
  if (view.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (LooksLikeUtf16(view)) {
    problem = "it looks like UTF-16 without a byte-order mark, which qvr cannot tell apart: save it as UTF-8";
    return std::nullopt;
  }
  return bytes;
}

namespace {

// The whole script as text, or why it cannot be read.
bool ReadScript(const std::string& path, std::string& text, std::string& problem) {
  switch (os::Examine(path).kind) {
    case os::Kind::Missing: problem = "it does not exist"; return false;
    case os::Kind::Folder: problem = "it is a folder"; return false;
    case os::Kind::Other: problem = "it is not a file but a device, a pipe or the like"; return false;
    case os::Kind::Regular: break;
  }
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(path, kMostScriptBytes);
  } catch (const FileError& error) {
    problem = "it cannot be read: " + ErrorBoxText(error.text());
    return false;
  }
  if (!bytes) {
    problem = "it is larger than " + std::to_string(kMostScriptBytes >> 20) + " MiB, far more than a script";
    return false;
  }
  const auto decoded = ScriptText(std::move(*bytes), problem);
  if (!decoded) return false;
  text = *decoded;
  return true;
}

// A line's command as far as its plan tells it. A command that has no plan, and does not run on
// copies, changes what only its run tells (an undo, from the journal).
PlannedCommand PlannedOf(const Invocation& invocation) {
  PlannedCommand planned;
  planned.chosen = invocation.files;
  if (invocation.plan) planned.plan = invocation.plan(invocation);
  planned.sure = invocation.planIsSure;
  planned.unknown = !invocation.plan && !invocation.onCopies;
  planned.onCopies = invocation.onCopies;
  return planned;
}

// The files of every line, in order: each there when its line runs, or made by an earlier
// line. Each problem is said with its line; false when there is one.
bool CheckFiles(const std::vector<ScriptCommand>& commands, std::ostream& err) {
  std::vector<PlannedCommand> planned;
  for (const ScriptCommand& command : commands) planned.push_back(PlannedOf(command.invocation));
  const std::vector<std::vector<std::string>> problems = FileProblemsAhead(planned);
  bool found = false;
  for (size_t i = 0; i < commands.size(); ++i) {
    for (const std::string& problem : problems[i]) err << ErrorLines(problem, commands[i].location + ": ");
    found = found || !problems[i].empty();
  }
  return !found;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path, bool terminal, std::ostream& err) {
  std::string text;
  std::string problem;
  if (!ReadScript(path, text, problem)) {
    err << "qvr: cannot read the script " << path << ": " << problem << '\n';
    return std::nullopt;
  }
  std::vector<ScriptCommand> commands;
  bool refused = false;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string location = path + ":" + std::to_string(number);
    const std::string where = location + ": ";
    if (line.find('\0') != std::string::npos) {
      err << ErrorLines("a line may not hold a NUL byte", where);
      refused = true;
      continue;
    }
    const auto words = SplitWords(line);
    if (!words) {
      err << ErrorLines("a quote is not closed", where);
      refused = true;
      continue;
    }
    if (words->empty()) continue;
    Parsed parsed = ParseCommandLine(*words, true);
    std::string refusal = parsed.err;
    if (parsed.invocation) refusal = Refusals(*parsed.invocation, terminal);
    else if (parsed.status == 0) refusal = "help and version are not commands to run\n";
    if (!refusal.empty()) {
      err << ErrorLines(refusal, where);
      refused = true;
      continue;
    }
    commands.push_back({location, JoinWords(*words), std::move(*parsed.invocation)});
  }
  if (refused) return std::nullopt;
  if (!CheckFiles(commands, err)) return std::nullopt;
  return commands;
}

}  // namespace qvr::cli
