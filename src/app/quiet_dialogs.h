// Dialogs where nobody is at the keyboard: no file is chosen, every question is cancelled,
// every box left, and nothing is shown. What a face or a test needs of the person it overrides.
#pragma once

#include "app/dialogs.h"

namespace qvr {

class QuietDialogs : public Dialogs {
 public:
  std::optional<std::string> ChooseFile(FileType, std::string_view) override { return std::nullopt; }
  // The answer that does the least: Cancel where the question offers it, else No.
  Answer Ask(const Question& question) override { return question.withCancel ? Answer::Cancel : Answer::No; }
  std::optional<std::string> Input(const InputBox&) override { return std::nullopt; }
  void Message(const std::string&) override {}
  void ErrorBox(const std::string&, const std::string&) override {}
  void Refuse(const Refusal&) override {}
  void Waiting(const std::string&) override {}
  void ShowProgress() override {}
  void SetProgressRange(int) override {}
  void StepProgress() override {}
  void HideProgress() override {}
};

}  // namespace qvr
