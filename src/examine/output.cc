#include "examine/output.h"

namespace qvr::examine {

Output::Output(Deliver deliver, size_t piece) : deliver_(std::move(deliver)), piece_(piece) {
  text_.reserve(piece_ + piece_ / 4);
}

Output::~Output() {
  try {
    Flush();
  } catch (...) {
  }
}

void Output::Line(std::string_view line) {
  text_.append(line);
  text_ += '\n';
  Lines();
}

void Output::Flush() {
  const auto end = text_.find_last_of('\n');
  if (end == std::string::npos) return;
  if (end + 1 == text_.size()) {
    // The usual case: everything gathered is whole lines, handed on without a copy.
    deliver_(text_);
    text_.clear();
    return;
  }
  std::string lines = text_.substr(0, end + 1);
  text_.erase(0, end + 1);
  deliver_(lines);
}

}  // namespace qvr::examine
