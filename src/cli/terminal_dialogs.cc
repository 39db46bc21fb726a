#include "cli/terminal_dialogs.h"

#include <istream>
#include <ostream>

namespace qvr::cli {

TerminalDialogs::TerminalDialogs(const Invocation& invocation, std::ostream& out, std::ostream& err,
                                 std::istream& in)
    : invocation_(invocation), out_(out), err_(err), in_(in) {}

std::optional<std::string> TerminalDialogs::ChooseFile(FileType, std::string_view) {
  if (nextFile_ >= invocation_.files.size()) return std::nullopt;
  return invocation_.files[nextFile_++];
}

Answer TerminalDialogs::Ask(const Question& question) {
  if (auto it = invocation_.answers.find(question.id); it != invocation_.answers.end()) return it->second;
  // Only reached with a terminal on standard input: the command line was checked for that.
  const char* choices = question.withCancel ? " [y]es/[n]o/[c]ancel: " : " [y]es/[n]o: ";
  for (;;) {
    err_ << question.caption << ": " << question.text << choices << std::flush;
    std::string reply;
    if (!std::getline(in_, reply)) {
      // The terminal was closed: take the answer that does the least.
      err_ << '\n';
      return question.withCancel ? Answer::Cancel : Answer::No;
    }
    if (reply == "y" || reply == "yes" || reply == "Y") return Answer::Yes;
    if (reply == "n" || reply == "no" || reply == "N") return Answer::No;
    if (question.withCancel && (reply == "c" || reply == "cancel" || reply == "C")) return Answer::Cancel;
  }
}

std::optional<std::string> TerminalDialogs::Input(const InputBox& box) {
  if (auto it = invocation_.inputs.find(box.id); it != invocation_.inputs.end()) return it->second;
  err_ << box.caption << " " << box.prompt << " [" << box.defaultText << "]: " << std::flush;
  std::string reply;
  if (!std::getline(in_, reply)) return std::nullopt;
  return reply.empty() ? std::string(box.defaultText) : reply;
}

void TerminalDialogs::Message(const std::string& text) { out_ << text << '\n' << std::flush; }

void TerminalDialogs::ErrorBox(const std::string& text, const std::string& file) {
  if (!file.empty()) err_ << "qvr: failed on " << file << '\n';
  err_ << text << '\n' << std::flush;
}

}  // namespace qvr::cli
