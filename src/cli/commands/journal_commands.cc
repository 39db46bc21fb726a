// The league's journal on the command line: the changes kept, what one of them did, and taking
// the last one back (or bringing back what an undo took).
#include <memory>
#include <stdexcept>

#include "app/history.h"
#include "cli/command.h"
#include "cli/terminal_dialogs.h"
#include "data/file_error.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "journal/journal.h"

namespace qvr::cli {

namespace {

constexpr const char* kWhereHelp =
    "a league file, or the league's folder, whose journal it is (default: the current folder)";

// CLI11 writes the parsed word into `where` by reference, so the string must outlive parsing. Both
// callers hold it in a shared_ptr that their flow captures too.
CLI::Option* AddWhere(CLI::App& command, std::string& where) {
  return NamesFile(command.add_option("FILE|DIR", where, kWhereHelp));
}

// The league folder whose journal `command` works on. A FILE|DIR that is not there names no
// league: refused before anything is read, rather than taken for the folder it would be in.
std::string LeagueFolderNamed(const std::string& where, const std::string& command) {
  // An empty `where` means no path was given, so it skips this check and goes on to
  // LeagueFolderOf.
  if (!where.empty() && os::Examine(where).kind == os::Kind::Missing)
    throw CommandRefused(where + " does not exist; qvr " + command +
                         " takes a league file, or the league's folder, whose journal it is");
  return journal::LeagueFolderOf(where);
}

// Options are bound here, while the command line is being defined, and read only when the returned
// flow runs. --show is tested before --json, so with both given the change is shown as text and no
// JSON is written.
Flow DefineHistory(CLI::App& command, Invocation&) {
  auto where = std::make_shared<std::string>();
  auto json = std::make_shared<bool>(false);
  // 0 stands for "not given": PositiveNumber turns away a typed 0, so the flow can test `*show >
  // 0` alone.
  auto show = std::make_shared<int>(0);
  AddWhere(command, *where);
  command.add_flag("--json", *json, "the journal's records as one JSON array");
  command.add_option("--show", *show, "what change N did, record by record, as qvr diff shows it")
      ->check(CLI::PositiveNumber)
      ->type_name("N");
  return [where, json, show](Session&, Dialogs& dialogs) -> Outcome {
    const std::string folder = LeagueFolderNamed(*where, "history");
    try {
      if (*show > 0) {
        std::string text;
        // The inner try catches only an unknown change number, which gets its own message. A
        // FileError from WhatChanged passes through to the outer handler, like those of the other
        // branches.
        try {
          text = WhatChanged(folder, *show);
        } catch (const std::out_of_range&) {
          dialogs.ErrorBox("The journal of " + folder + " holds no change " + std::to_string(*show) + ".", {});
          return Outcome::Failed;
        }
        // One message per line, blank lines kept and no extra one after a final newline. "a\n\nb"
        // gives "a" (0 to 1), "" (start and end both 2), then "b", where find returns npos and
        // start becomes the size, ending the loop.
        for (size_t start = 0; start < text.size();) {
          const size_t end = text.find('\n', start);
          dialogs.Message(text.substr(start, end - start));
          start = end == std::string::npos ? text.size() : end + 1;
        }
        return Outcome::Done;
      }
      if (*json) {
        std::string text = HistoryJson(folder);
        // Drops the last character of the JSON text before it goes out as one message. The text
        // must not be empty here, as pop_back needs a character to remove.
        text.pop_back();
        dialogs.Message(text);
        return Outcome::Done;
      }
      const std::vector<HistoryRow> rows = HistoryOf(folder);
      // A league with no kept changes is no failure: the message is given and the outcome is still
      // Done.
      if (rows.empty()) dialogs.Message("No change of the league in " + folder + " is kept in a journal.");
      for (const std::string& line : HistoryLines(rows)) dialogs.Message(line);
    } catch (const FileError& error) {
      dialogs.ErrorBox(ErrorBoxText(error.text()), error.path());
      return Outcome::Failed;
    }
    return Outcome::Done;
  };
}

// Undo and redo share one request and one flow, told apart by `redo`. --to and --only are defined
// for undo alone, so redo rejects them as unknown options.
Flow DefineTakeBack(CLI::App& command, Invocation& invocation, bool redo) {
  auto request = std::make_shared<UndoRequest>();
  request->redo = redo;
  request->say = true;
  request->forceHint = std::string("qvr ") + (redo ? "redo" : "undo") + " --force takes it back all the same";
  auto where = std::make_shared<std::string>();
  AddWhere(command, *where);
  if (!redo) {
    // N is a boundary and is not itself taken back, so 0 is allowed here while --only starts at 1.
    // --to must be added before --only, because excludes("--to") looks the option up by name and
    // throws when it is not there yet.
    command.add_option_function<int>(
               "--to", [request](int n) { request->to = n; }, "take back every change after change N, at once")
        ->check(CLI::NonNegativeNumber)
        ->type_name("N");
    command
        .add_option_function<int>(
            "--only", [request](int n) { request->only = n; },
            "take back change N alone, where no later change that stands changed its files (a line of a script run)")
        ->check(CLI::PositiveNumber)
        ->type_name("N")
        ->excludes("--to");
  }
  command.add_flag("--force", request->force,
                   "take it back even where a file is no longer what the change left (the simulator or a person "
                   "changed it since); what it holds now is kept in the journal");
  // Fills in the folder on a copy at each call, after parsing, so the shared request stays as the
  // command line set it. The preview and the real run both go through here and so work from the
  // same request.
  const auto folder = [request, where, redo] {
    UndoRequest made = *request;
    made.folder = LeagueFolderNamed(*where, redo ? "redo" : "undo");
    return made;
  };
  // Undo and redo bring their own preview. PreviewSeason refuses a step that has previewRun set,
  // so neither can be previewed as a step of the season's recipe.
  invocation.previewRun = [folder](Session& session, Dialogs& dialogs) { return PreviewUndo(session, dialogs, folder()); };
  return [folder](Session& session, Dialogs& dialogs) { return UndoFlow(session, dialogs, folder()); };
}

}  // namespace

std::vector<ToolDefinition> JournalTools() {
  return {
      {"history", DefineHistory},
      {"undo", [](CLI::App& command, Invocation& invocation) { return DefineTakeBack(command, invocation, false); }},
      {"redo", [](CLI::App& command, Invocation& invocation) { return DefineTakeBack(command, invocation, true); }},
  };
}

}  // namespace qvr::cli
