// Feeds arbitrary bytes to every qvr command as the league's roster, team file and database.
// The first byte chooses the command, the next ones the answers to its questions and input
// boxes; the rest is cut into the three files, which end in a part of a record as often as not.
// Commands run in a scratch folder of their own. The comparison behind diff and preview is held
// to what it must see whatever the bytes: a file is the same as itself, and not the same once
// any one byte changes, in a record or after the last whole one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/button_list.h"
#include "app/quiet_dialogs.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "examine/diff.h"
#include "examine/league_file.h"

namespace {

namespace fs = std::filesystem;
using namespace qvr;

// Options some commands cannot be parsed without, with the answers their entries give as
// examples; the answers to other questions and input boxes come from the fuzz bytes through the
// dialogs instead.
std::vector<std::string> RequiredExtras(std::string_view command) {
  if (command == "skills") return {"mod", "--by", "1"};
  std::vector<std::string> extras;
  for (const ButtonEntry& entry : PushButtons()) {
    if (entry.command == nullptr || command != entry.command) continue;
    for (const AnswerEntry& answer : entry.answers) {
      if (answer.required) extras.insert(extras.end(), {answer.option, answer.example});
    }
  }
  return extras;
}

// Commands that write outside the league or run other commands are left out.
bool Fuzzed(std::string_view command) { return command != "sample-league" && command != "preview"; }

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Take(size_t n) {
    n = std::min(n, size_ - at_);
    std::string taken(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return taken;
  }
  size_t Left() const { return size_ - at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The person at the keyboard, played by the fuzz bytes.
class FuzzDialogs : public QuietDialogs {
 public:
  FuzzDialogs(const fs::path& dir, std::string answers) : dir_(dir), answers_(std::move(answers)) {}

  std::optional<std::string> ChooseFile(FileType type, std::string_view) override {
    const char* names[] = {"league.ros", "league.tms", "league.drs", "other.drs"};
    if (type == FileType::Database && databases_++ > 0) return (dir_ / names[3]).string();
    return (dir_ / names[static_cast<int>(type) - 1]).string();
  }
  Answer Ask(const Question&) override {
    const uint8_t b = NextAnswer();
    return b % 3 == 0 ? Answer::Yes : b % 3 == 1 ? Answer::No : Answer::Cancel;
  }
  std::optional<std::string> Input(const InputBox& box) override {
    static const char* texts[] = {"82", "20", "1", "0", "-1", "255", "2001", "$10", "34", "17"};
    const uint8_t b = NextAnswer();
    if (b == 255) return std::nullopt;
    if (b == 254) return std::string(box.defaultText);
    return std::string(texts[b % std::size(texts)]);
  }

 private:
  uint8_t NextAnswer() { return answers_.empty() ? 0 : static_cast<uint8_t>(answers_[next_++ % answers_.size()]); }

  fs::path dir_;
  std::string answers_;
  size_t next_ = 0;
  int databases_ = 0;
};

void CheckComparison(const std::string& bytes, uint8_t choice) {
  if (bytes.empty()) return;
  for (const auto kind : {examine::RecordKind::Roster, examine::RecordKind::Database, examine::RecordKind::Team}) {
    const examine::LeagueFile file{"a", kind, std::vector<uint8_t>(bytes.begin(), bytes.end())};
    if (!examine::Compare(file, file).Same()) std::abort();
    // Counted from the end, so that the bytes after the last whole record are often the ones changed.
    examine::LeagueFile changed = file;
    changed.bytes[bytes.size() - 1 - choice % bytes.size()] ^= 0x01;
    if (examine::Compare(file, changed).Same()) std::abort();
  }
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::vector<cli::Command>& Commands() {
  static const std::vector<cli::Command> commands = [] {
    std::vector<cli::Command> fuzzed;
    for (const auto& c : cli::AllCommands())
      if (Fuzzed(c.name)) fuzzed.push_back(c);
    return fuzzed;
  }();
  return commands;
}

const fs::path& Scratch() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "qvr-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  const cli::Command& command = Commands()[bytes.Next() % Commands().size()];
  const std::string answers = bytes.Take(8);
  // Two bytes each give the share of the rest that the roster and the team file take.
  const size_t rest = bytes.Left() >= 4 ? bytes.Left() - 4 : 0;
  const size_t rosterSize = rest * (bytes.Next() | bytes.Next() << 8) / 65536;
  const size_t teamSize = (rest - rosterSize) * (bytes.Next() | bytes.Next() << 8) / 65536;

  const fs::path& dir = Scratch();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  const std::string roster = bytes.Take(rosterSize);
  Write(dir / "league.ros", roster);
  Write(dir / "other.ros", roster.substr(0, roster.size() / 2));
  Write(dir / "league.tms", bytes.Take(teamSize));
  const std::string database = bytes.Take(bytes.Left());
  Write(dir / "league.drs", database);
  Write(dir / "other.drs", database.substr(database.size() / 2));
  CheckComparison(roster, answers.empty() ? 0 : static_cast<uint8_t>(answers[0]));

  std::vector<std::string> args{std::string(command.name), (dir / "league.ros").string()};
  if (command.name == "merge") args.push_back((dir / "other.drs").string());
  if (command.name == "diff") args.push_back((dir / "other.ros").string());
  for (auto& extra : RequiredExtras(command.name)) args.push_back(extra);
  cli::Parsed parsed = cli::ParseCommandLine(args);
  if (!parsed.invocation || !parsed.invocation->run) return 0;
  Session session;
  FuzzDialogs dialogs(dir, answers);
  std::ostringstream out, err;
  std::istringstream in;
  cli::RunGuarded([&] { return static_cast<int>(parsed.invocation->run(session, dialogs)); }, err);
  // Anything but a file's failure is a fault: RunGuarded reports it as an unexpected error.
  if (err.str().find("unexpected error") != std::string::npos) std::abort();
  return 0;
}
