// How a file that new contents replace, or that is removed, is kept. Whoever puts a file in
// place or removes one hands over a keeper: a league's change, whose record keeps each file as
// it was and says what it became, or KeepNothing() for files that are no league's change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvr {

// Told, piece by piece and in order, every record of a rewrite that keeps each record at its
// place: as it was read and as it is written.
class RecordsWatch {
 public:
  virtual ~RecordsWatch() = default;
  virtual void Records(const uint8_t* before, const uint8_t* after, size_t count) = 0;
  // After the last record: the bytes after it as they were read, which the rewrite keeps.
  virtual void Tail(std::string_view /*bytes*/) {}
};

class FileKeeper {
 public:
  virtual ~FileKeeper() = default;
  // Before a rewrite of `path` in records of `recordSize` bytes that keeps every record at its
  // place and the bytes after the last: where to tell its records (RecordsWatch), so that what
  // changed is known without reading the file again; nullptr when nobody asks. A rewrite that
  // is put in place has told it every record.
  virtual RecordsWatch* WatchRewrite(const std::string& /*path*/, size_t /*recordSize*/) { return nullptr; }
  // Right before new contents take the name `target` (the file `path` names, a link's target
  // for a link): the name under which the file there now is to be kept, or empty when it was
  // kept already in this change or needs no keeping. `durable`: the new contents are made to
  // last through a power cut, and so must what keeps the earlier ones.
  virtual std::string BeforeReplacing(const std::string& path, const std::string& target, bool durable) = 0;
  // The new contents took the name: how large they are and their ContentHash.
  virtual void Replaced(const std::string& path, const std::string& target, uint64_t size,
                        const std::string& hash) noexcept = 0;
  // Removes the file at `path`, keeping it where the change keeps the files it replaced.
  // Failures throw FileError, with the file still there.
  virtual void Remove(const std::string& path) = 0;
};

// The keeper of files that are no league's change, such as the journal's own files and a
// site's pages: it keeps nothing, and what it removes is gone for good.
FileKeeper& KeepNothing();

}  // namespace qvr
