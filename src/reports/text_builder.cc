#include "reports/text_builder.h"

#include <algorithm>

namespace qvr {

const char TextCursor::kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* PutXmlText(char* at, std::string_view raw) {
  TextCursor out{at};
  for (const char c : raw) {
    switch (c) {
      case '&': out.Text("&amp;"); break;
      case '<': out.Text("&lt;"); break;
      case '>': out.Text("&gt;"); break;
      case '"': out.Text("&quot;"); break;
      default: out.Char(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    }
  }
  return out.at;
}

void TextBuilder::Grow(size_t size) { buffer_.resize(std::max(2 * buffer_.size(), size_ + size + 256)); }

}  // namespace qvr
