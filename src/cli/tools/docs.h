// The manual pages of qvr and qvrstuff and the bash completion of qvr, made when the programs
// are built from the command table and the button list, so that they say what the programs do.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qvr::docs {

// What a positional argument is, for the completion: the league files its open-file dialog
// offers, a folder, or any file.
struct Positional {
  std::string name;                     // FILE, TO-FILE, DIR, SCRIPT...
  std::vector<std::string> extensions;  // "ros", "drs", "tms"; empty: any file
  bool folder = false;
  bool required = true;  // a synopsis shows one that may be left out in brackets
  std::vector<std::string> words = {};  // the words it may be, as well as a file: season's next, run, preview
};

struct OptionDoc {
  std::string name;                  // --games
  std::string value;                 // what it takes, as the synopsis shows it ("TEXT", "up|down|cancel"); empty for a flag
  std::vector<std::string> choices;  // the words it accepts, where it accepts only some; or offers, where it
                                     // accepts more (a skill's number or name, in any case)
  std::string help;
  bool required = false;
  std::string files;  // the kinds of file it names, "ros|drs" or "any"; empty: no file
};

// One command, or one subcommand of a command (`skills mod`).
struct CommandDoc {
  std::string name;  // "retire", "skills mod"
  std::string help;
  std::string note;       // what it changes and where its outputs go
  std::string group;      // the page of its button (or of the button it goes with), or "Beyond the buttons"
  std::string button;     // the caption of its button; empty for the command line's own
  std::vector<Positional> positionals;
  std::vector<OptionDoc> options;  // --help left out
  std::vector<std::string> subcommands;
  bool takesCommand = false;  // preview: the words after it are another command's
  bool previewable = false;   // preview can run it on copies
};

// Every command of qvr, in the order of `qvr --help`, each with its subcommands after it; then
// qvr's own options.
std::vector<CommandDoc> Commands();
// The same commands as the manual page and the guide list them: group by group, the pages of
// the window in their order, then "Beyond the buttons"; within a group in the order above.
std::vector<CommandDoc> CommandsByGroup();
std::vector<OptionDoc> GlobalOptions();

// The manual pages, from their templates: "@COMMANDS@" or "@BUTTONS@" on a line of its own is
// replaced by the commands or the buttons, and "@VERSION@" by the version.
std::string QvrManPage(const std::string& page);
std::string QvrstuffManPage(const std::string& page);

// A bash script that completes qvr's command lines.
std::string BashCompletion();

// readme.txt, the user's guide that the About page points to, from its template: "@BUTTONS@"
// on a line of its own is replaced by the pages with their buttons, what each does and writes,
// "@COMMANDS@" by the command line in brief, "@PAGE_KEYS@" by the keys that show the pages
// ("Ctrl+1 to Ctrl+5") and "@VERSION@" by the version. Plain text with CR LF line ends, as
// Windows' own editor shows it, or, for Linux, with LF alone.
enum class LineEnds { Windows, Linux };
std::string UserGuide(const std::string& page, LineEnds ends = LineEnds::Windows);

// The README's list of commands with their synopses, and its table of what each changes, each
// between its two marker lines, which they begin and end with.
inline constexpr const char* kReadmeCommandsBegin =
    "<!-- The commands, made from the button list: cmake --build build --target readme renews them -->";
inline constexpr const char* kReadmeCommandsEnd = "<!-- End of the commands -->";
inline constexpr const char* kReadmeChangesBegin =
    "<!-- What each command changes, made from the button list: cmake --build build --target readme renews it -->";
inline constexpr const char* kReadmeChangesEnd = "<!-- End of what each command changes -->";
std::string ReadmeCommands();
std::string ReadmeChanges();
// `readme` with both put in place of what stands between their markers; nothing when it lacks
// a marker.
std::optional<std::string> FilledReadme(const std::string& readme);

// One command line for each button's command, with the answers its entry gives as examples, in
// the form of the list the two builds are compared with (tests/windows/commands.txt): a setup,
// " ;; ", where a command needs a second league file of one kind.
std::string ExampleCommands();

}  // namespace qvr::docs
