#include "data/file_keeper.h"

#include "data/os_file.h"

namespace qvr {

namespace {

class NothingKept final : public FileKeeper {
 public:
  std::string BeforeReplacing(const std::string&, const std::string&, bool) override { return {}; }
  void Replaced(const std::string&, const std::string&, uint64_t, const std::string&) noexcept override {}
  void Remove(const std::string& path) override { os::RemoveFile(path); }
};

}  // namespace

FileKeeper& KeepNothing() {
  // It holds nothing, so one serves every caller.
  static NothingKept keeper;
  return keeper;
}

}  // namespace qvr
