#include "app/plan_check.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "data/file_error.h"
#include "data/os_file.h"
#include "data/paths.h"

namespace qvr {

namespace {

// Where the system ignores the case of names (Windows), two spellings of a name are one.
std::string Folded(std::string text) {
  if (!os::IsSeparator('\\')) return text;
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

// A path written as one full path, "." and ".." taken out, so that two spellings of a place
// that is not there yet compare alike.
std::string Normal(const std::string& path) {
  std::string normal = PathText(LibraryPath(os::FullPath(path)).lexically_normal());
  while (normal.size() > os::RootLength(normal) && os::IsSeparator(normal.back())) normal.pop_back();
  return Folded(normal);
}

bool SameFolder(const std::string& a, const std::string& b) {
  const auto first = os::IdentityOf(a);
  const auto second = os::IdentityOf(b);
  if (first && second) return *first == *second;
  return Normal(a) == Normal(b);
}

bool SameFile(const std::string& a, const std::string& b) {
  return Folded(FileNameOfPath(a)) == Folded(FileNameOfPath(b)) && SameFolder(FolderOfPath(a), FolderOfPath(b));
}

bool Inside(const std::string& inner, const std::string& outer) {
  const std::string in = Normal(inner);
  const std::string out = Normal(outer);
  return in == out || (in.size() > out.size() && in.compare(0, out.size(), out) == 0 &&
                       (os::IsSeparator(in[out.size()]) || os::IsSeparator(out.back())));
}

std::string Said(const std::string& path, const std::string& text) { return path + ": " + ErrorBoxText(text); }

// What the commands checked so far leave behind them, and what was found of the folders.
class Ahead {
 public:
  std::vector<std::string> Check(const PlannedCommand& command);
  void After(const PlannedCommand& command);

 private:
  bool MadeBefore(const std::string& file) const {
    return std::any_of(made_.begin(), made_.end(), [&](const std::string& m) { return SameFile(file, m); });
  }
  // Made with the folders above it by an earlier command, or by this one before its work.
  bool FolderMade(const std::string& folder, const FilePlan& plan) const {
    const auto under = [&](const std::string& m) { return Inside(m, folder); };
    return std::any_of(madeFolders_.begin(), madeFolders_.end(), under) ||
           std::any_of(plan.folders.begin(), plan.folders.end(), under);
  }
  void Read(const std::string& file);
  void Make(const std::string& folder);
  void WriteInto(const std::string& folder, const std::string& output);
  void Tell(const std::string& path, const std::string& text) {
    if (told_.insert(path).second) said_.push_back(Said(path, text));
  }

  std::vector<std::string> made_;         // the files earlier commands create
  std::vector<std::string> madeFolders_;  // the folders they make
  // An earlier command did to files what no plan tells: whether a file is there is not known.
  bool blind_ = false;
  // Each folder written into, by its normal path: why it cannot be written, or nothing.
  std::map<std::string, std::optional<std::string>> writable_;
  // For the command being checked.
  std::vector<std::string> said_;
  std::set<std::string> told_;
  std::set<std::string> foldersTold_;
};

void Ahead::Read(const std::string& file) {
  if (blind_ || os::Examine(file).kind != os::Kind::Missing || MadeBefore(file)) return;
  // Said as its command will find it: in its folder, when an earlier command makes the folder.
  const bool folderMade = std::any_of(madeFolders_.begin(), madeFolders_.end(),
                                      [&](const std::string& m) { return Inside(m, FolderOfPath(file)); });
  Tell(file, FileErrorFromErrno(ENOENT, folderMade ? FileNameOfPath(file) : file).text());
}

// What making the folder and those above it would meet: a file where a folder belongs, or the
// first folder that is there, which must take a new folder. A folder that is there is one the
// work writes its outputs into.
void Ahead::Make(const std::string& folder) {
  for (std::string at = folder;; at = FolderOfPath(at)) {
    const os::Kind kind = os::Examine(at).kind;
    if (kind == os::Kind::Folder) return WriteInto(at, folder);
    if (kind != os::Kind::Missing) {
      // A file where a folder belongs, unless an earlier undo takes it away.
      if (!blind_) Tell(folder, FileErrorFromErrno(ENOTDIR, folder).text());
      return;
    }
    const auto below = [&](const std::string& m) { return Inside(m, at); };
    if (std::any_of(madeFolders_.begin(), madeFolders_.end(), below) || FolderOfPath(at) == at) return;
  }
}

// Whether a file can be made in `folder`: one that has no name, or where the system makes
// none, one under a temporary name that goes at once. A failure is said on `output`, the
// file the work would fail on.
void Ahead::WriteInto(const std::string& folder, const std::string& output) {
  const std::string key = Normal(folder);
  auto found = writable_.find(key);
  if (found == writable_.end()) {
    std::optional<std::string> problem;
    const std::string probe = JoinPath(folder, "probe");
    try {
      os::File unnamed = os::CreateUnnamedBeside(probe, output);
      if (!unnamed.open()) {
        std::string name;
        os::File temporary = os::CreateTemporaryBeside(probe, output, name);
        temporary = os::File();
        os::RemoveQuietly(name);
      }
    } catch (const FileError& error) {
      problem = error.text();
    }
    found = writable_.emplace(key, problem).first;
  }
  if (found->second && foldersTold_.insert(key).second) Tell(output, *found->second);
}

std::vector<std::string> Ahead::Check(const PlannedCommand& command) {
  said_.clear();
  told_.clear();
  foldersTold_.clear();
  for (const std::string& file : command.chosen) Read(file);
  if (!command.plan) return said_;
  const FilePlan& plan = *command.plan;
  if (command.sure) {
    for (const FilePlan::Chosen& file : plan.chosen) Read(file.path);
    for (const std::string& file : plan.reads) Read(file);
    for (const std::string& file : plan.rewrites) Read(file);
  }
  // A preview writes its outputs beside the copies, which are its own.
  if (command.onCopies) return said_;
  for (const std::string& folder : plan.folders) Make(folder);
  if (command.sure) {
    for (const std::string& output : plan.creates) {
      const std::string folder = FolderOfPath(output);
      const os::Kind kind = os::Examine(folder).kind;
      if (kind == os::Kind::Folder) {
        WriteInto(folder, output);
      } else if (!blind_ && !FolderMade(folder, plan) && foldersTold_.insert(Normal(folder)).second) {
        Tell(output, FileErrorFromErrno(kind == os::Kind::Missing ? ENOENT : ENOTDIR, output).text());
      }
    }
  }
  // Every output's name is checked before the work starts, whatever the work is.
  for (const std::string& output : plan.creates) {
    try {
      os::CheckNameFits(output);
    } catch (const FileError& error) {
      Tell(output, error.text());
    }
  }
  return said_;
}

void Ahead::After(const PlannedCommand& command) {
  if (command.onCopies) return;
  if (command.unknown) blind_ = true;
  if (!command.plan) return;
  made_.insert(made_.end(), command.plan->creates.begin(), command.plan->creates.end());
  madeFolders_.insert(madeFolders_.end(), command.plan->folders.begin(), command.plan->folders.end());
}

}  // namespace

std::vector<std::vector<std::string>> FileProblemsAhead(const std::vector<PlannedCommand>& commands) {
  Ahead ahead;
  std::vector<std::vector<std::string>> problems;
  for (const PlannedCommand& command : commands) {
    problems.push_back(ahead.Check(command));
    ahead.After(command);
  }
  return problems;
}

}  // namespace qvr
