// The dialogs of a command-line run: answers come from the options, messages go to standard
// output, error boxes to standard error, and open questions to the terminal.
#pragma once

#include <iosfwd>

#include "app/dialogs.h"
#include "cli/invocation.h"

namespace qvr::cli {

class TerminalDialogs : public Dialogs {
 public:
  TerminalDialogs(const Invocation& invocation, std::ostream& out, std::ostream& err, std::istream& in);

  std::optional<std::string> ChooseFile(FileType type, std::string_view title) override;
  Answer Ask(const Question& question) override;
  std::optional<std::string> Input(const InputBox& box) override;
  void Message(const std::string& text) override;
  void ErrorBox(const std::string& text, const std::string& file) override;
  void ShowProgress() override {}
  void SetProgressRange(int) override {}
  void StepProgress() override {}
  void HideProgress() override {}

 private:
  const Invocation& invocation_;
  size_t nextFile_ = 0;
  std::ostream& out_;
  std::ostream& err_;
  std::istream& in_;
};

}  // namespace qvr::cli
