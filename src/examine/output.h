// Text on its way to the person, gathered and handed on in large pieces of whole lines, so
// that a listing of a hundred thousand records costs a few dozen writes, not one per line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qvr::examine {

class Output {
 public:
  // Receives whole lines, each ended by "\n". The text is the Output's own and is emptied after,
  // so a receiver may take or change it rather than copy it.
  using Deliver = std::function<void(std::string& lines)>;

  explicit Output(Deliver deliver, size_t piece = 1 << 16);
  // Hands on what is left; a failure to do so is swallowed, as a destructor must.
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // The text gathered so far: append to it, ending every line with "\n", then call Lines().
  std::string& text() { return text_; }
  // Hands on the gathered lines when they make a whole piece.
  void Lines() {
    if (text_.size() >= piece_) Flush();
  }
  void Line(std::string_view line = {});
  // Hands on every whole line gathered.
  void Flush();

 private:
  Deliver deliver_;
  size_t piece_;
  std::string text_;
};

// An Output that keeps everything in a string, for parts of a report and for tests.
struct CapturedOutput {
  std::string text;
  Output output{[this](std::string& piece) { text += piece; }};
};

}  // namespace qvr::examine
