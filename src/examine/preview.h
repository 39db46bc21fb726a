// The copies a preview runs a command on: a temporary folder holding the league files the
// command would read or change, and afterwards a report of what the command changed in them
// and which files it made. The folder goes away with everything in it however the preview ends.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "examine/fields.h"
#include "examine/output.h"
#include "examine/stopping.h"

namespace qvr::examine {

// The most bytes a league file may hold to be copied for a preview: many times the largest
// league the simulator's files describe, and little enough to copy in a moment.
inline constexpr uint64_t kMostPreviewBytes = uint64_t{64} << 20;

// Thrown when the copying or the report was asked to stop: the copies go with the folder.
using PreviewStopped = Stopped;

// The last line of every report of a preview.
inline constexpr const char* kNothingWritten =
    "Nothing was written to the league: the command ran on copies, which are gone again.";

class PreviewFolder {
 public:
  // Makes the folder under the system's temporary folder; FileError when it cannot. The
  // copying and the report ask `stopRequested` as they go and stop with PreviewStopped when it
  // answers yes.
  explicit PreviewFolder(std::function<bool()> stopRequested = {});
  ~PreviewFolder();
  PreviewFolder(const PreviewFolder&) = delete;
  PreviewFolder& operator=(const PreviewFolder&) = delete;

  // Copies what goes with `file` (the file itself and the roster, team file and database of
  // its base name, those that are there) and gives the path to hand the command instead of
  // `file`. Files of one folder share one folder of copies, so outputs named without a folder
  // land beside them. A file of more than kMostPreviewBytes is not copied. Failures throw
  // FileError.
  std::string Stage(const std::string& file);

  // The open-file dialog chose `copy` as a file of this kind; it counts when the name's
  // extension tells no kind.
  void NoteKind(const std::string& copy, RecordKind kind);

  // The path that a path in the folder stands for; other paths as they are.
  std::string OriginalOf(const std::string& path) const;
  // `text` (a message of the command) with each path into the folder written as the path it
  // stands for, so that it names the files as the command run on the league would.
  std::string OriginalText(std::string text) const;

  // A file the command may have changed or made: the league's file of that name (which need not
  // be there) and the copy as the command left it.
  struct PreviewedFile {
    std::string original;
    std::string copy;
    bool folder = false;  // what the command made there is no file but a folder
  };
  // Each league file copied, then each file or folder the command made beside the copies, in
  // the order Report tells of them.
  std::vector<PreviewedFile> Files() const;

  // For each league file copied, what differs between the original and the copy; then each
  // file the command made, with its size and first lines. Failures throw FileError.
  void Report(Output& out) const;

  const std::string& path() const { return path_; }

 private:
  struct Folder {
    std::string original;   // as the command line gave it
    std::string canonical;  // to tell two spellings of one folder apart
    std::string copies;
  };
  struct Copy {
    std::string original;
    std::string copy;
    std::optional<RecordKind> kind;
  };

  const Folder& FolderFor(const std::string& folder);
  void ReportCopy(const Copy& copy, Output& out) const;
  void ReportOutputs(const Folder& folder, Output& out) const;
  // What the command made in the folder of copies, in name order.
  std::vector<std::string> MadeIn(const Folder& folder) const;

  void CopyFile(const std::string& original, const std::string& copy) const;

  std::function<bool()> stopRequested_;
  std::string path_;
  std::vector<Folder> folders_;
  std::vector<Copy> copies_;
};

}  // namespace qvr::examine
