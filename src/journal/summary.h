// What a change did to one file, said in one line for the person who made it: "289 of 312
// players changed (Age, Contract)", "new, 2401 bytes".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qvr::journal {

using Bytes = std::vector<uint8_t>;

// `before` and `after` are the file's bytes (nothing: no file there). A league file, known by
// its extension, is compared record by record; any other file by its size.
std::string SummaryOf(const std::string& name, std::optional<Bytes> before, std::optional<Bytes> after);

}  // namespace qvr::journal
