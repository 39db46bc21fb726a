#include "data/change_witness.h"

#include "data/os_file.h"

namespace qvr {

namespace {

// One command runs at a time in a process, on one thread.
ChangeWitness*& Current() {
  static ChangeWitness* current = nullptr;
  return current;
}

}  // namespace

ChangeWitness* CurrentWitness() { return Current(); }

void RemoveFileOfChange(const std::string& path) {
  if (ChangeWitness* witness = CurrentWitness()) {
    witness->Remove(path);
  } else {
    os::RemoveFile(path);
  }
}

WitnessScope::WitnessScope(ChangeWitness* witness) : earlier_(Current()) { Current() = witness; }

WitnessScope::~WitnessScope() { Current() = earlier_; }

}  // namespace qvr
