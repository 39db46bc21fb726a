// A whole file read for looking at: a league file shown or compared, a script to run.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace qvr {

// Every byte of the file at `path`, opened for reading only and never waited on: anything but
// a regular file is refused as the record files refuse it. Nothing when it holds more than
// `limit` bytes. Failures throw FileError.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         uint64_t limit = std::numeric_limits<uint64_t>::max());
// The same as bytes, read into the vector that is given back: a large file is held once.
std::vector<uint8_t> ReadWholeFileBytes(const std::string& path);

}  // namespace qvr
