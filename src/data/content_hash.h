// What a file holds, in 128 bits: told apart from any other contents in practice, and quick
// enough to take of every file a command writes while it writes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qvr {

// The XXH3 128-bit hash, written as 32 hex digits as the xxhsum tool writes it (-H2), so that
// a person can check a file by hand.
class ContentHash {
 public:
  ContentHash();
  ~ContentHash();
  ContentHash(ContentHash&&) noexcept;
  ContentHash& operator=(ContentHash&&) noexcept;

  void Add(std::string_view bytes);
  // The hash of everything added so far.
  std::string Hex() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The hash of the whole file at `path`, and its size; failures throw FileError.
std::string HashOfFile(const std::string& path, uint64_t* size = nullptr);

// The hash of `bytes`.
std::string HashOf(std::string_view bytes);

}  // namespace qvr
