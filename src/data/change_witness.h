// Told of every file that is put in place while one change of a league is made, so that the
// record of the change can keep what each file was before and say what it became.
#pragma once

#include <cstdint>
#include <string>

namespace qvr {

class ChangeWitness {
 public:
  virtual ~ChangeWitness() = default;
  // Right before new contents take the name `target` (the file `path` names, a link's target
  // for a link): the name under which the file there now is to be kept, or empty when it was
  // kept already in this change or needs no keeping.
  virtual std::string BeforeReplacing(const std::string& path, const std::string& target) = 0;
  // The new contents took the name: how large they are and their ContentHash.
  virtual void Replaced(const std::string& path, const std::string& target, uint64_t size,
                        const std::string& hash) noexcept = 0;
  // Removes the file at `path` as a step of the change, keeping it where the change keeps the
  // files it replaced. Failures throw FileError, with the file still there.
  virtual void Remove(const std::string& path) = 0;
};

// Removes the file at `path`: through the change being made when there is one, so that it is
// kept; otherwise for good. Failures throw FileError.
void RemoveFileOfChange(const std::string& path);

// The witness of the change being made now, if any; every OutputFile that commits tells it.
ChangeWitness* CurrentWitness();

// Makes `witness` the current one for as long as it lives.
class WitnessScope {
 public:
  explicit WitnessScope(ChangeWitness* witness);
  ~WitnessScope();
  WitnessScope(const WitnessScope&) = delete;
  WitnessScope& operator=(const WitnessScope&) = delete;

 private:
  ChangeWitness* earlier_;
};

}  // namespace qvr
