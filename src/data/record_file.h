// Files of fixed-size records with no header, by role: a reader that goes through a file to
// its end, a creator that makes a new file, and a replacement that gives a file that was read
// new contents. What a creator or a replacement writes takes the file's name only on Commit();
// one that goes without it leaves the earlier file of that name, or none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/os_file.h"
#include "data/output_file.h"

namespace qvr {

class RecordReader {
 public:
  // Opens an existing file for records of `recordSize` bytes, positioned at the first one.
  // It is opened for reading and writing, so a read-only file fails with "File access denied".
  RecordReader(std::string path, size_t recordSize);

  // Whole records in the file when it was opened.
  uint64_t count() const { return count_; }
  bool AtEnd() const { return index_ >= count_; }

  // The next whole record; past the last one, "Read beyond end of file".
  template <class Record>
  void Read(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (sizeof(Record) != size_) throw std::logic_error("a record read with the size of another kind");
    // Most records are whole in the buffer: those are copied here, at their known size,
    // without a call for each; the rest go through ReadBytes, which fills the buffer.
    if (index_ < count_ && filled_ - consumed_ >= sizeof(Record)) {
      std::memcpy(&record, input_.get() + consumed_, sizeof(Record));
      consumed_ += sizeof(Record);
      ++index_;
      return;
    }
    ReadBytes(&record);
  }

  // The next `count` whole records at once, into `records`; past the last one, "Read beyond
  // end of file". Large reads go straight into the records, as fast as the file can be read.
  template <class Record>
  void ReadMany(Record* records, size_t count) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (sizeof(Record) != size_) throw std::logic_error("records read with the size of another kind");
    ReadManyBytes(records, count);
  }

  // The next whole records, as many as the reader holds at once (at least one, none at the
  // end), where they were read to: in the reader's own memory, which the caller may change and
  // which stays valid until the next read. A pass that goes through a file once takes them so,
  // without copying each record out. The file cut short since it was opened: "Read beyond end
  // of file".
  template <class Record>
  std::span<Record> ReadPiece() {
    // The records lie at any offset of the buffer, as packed records may.
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
    if (sizeof(Record) != size_) throw std::logic_error("records read with the size of another kind");
    const std::span<char> bytes = ReadPieceBytes();
    return {reinterpret_cast<Record*>(bytes.data()), bytes.size() / sizeof(Record)};
  }

  // The bytes after the last whole record, fewer than one record, which no operation reads but
  // every rewrite keeps. Only once every record has been read; the file is closed then.
  std::string Tail();

  const std::string& path() const { return path_; }

 private:
  void ReadBytes(void* record);
  void ReadManyBytes(void* records, size_t count);
  std::span<char> ReadPieceBytes();
  void Fill();

  std::string path_;
  size_t size_;
  os::File file_;
  uint64_t bytes_ = 0;
  uint64_t index_ = 0;
  uint64_t count_ = 0;
  // Left as it is given, not zeroed: only bytes that were read into it are ever handed out.
  std::unique_ptr<char[]> input_;
  size_t capacity_ = 0;  // bytes input_ holds
  size_t consumed_ = 0;  // bytes of input_ already handed out
  size_t filled_ = 0;    // bytes in input_
  std::string tail_;     // once read, with the file closed
  bool tailRead_ = false;
};

// What the creator and the replacement share: records written in order to an output.
class RecordWriter {
 public:
  template <class Record>
  void Write(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (sizeof(Record) != size_) throw std::logic_error("a record written with the size of another kind");
    output_.Write(std::string_view(reinterpret_cast<const char*>(&record), sizeof record));
  }

  // Records that lie one after the other in memory, in one write.
  template <class Record>
  void WriteMany(const Record* records, size_t count) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (sizeof(Record) != size_) throw std::logic_error("records written with the size of another kind");
    output_.Write(std::string_view(reinterpret_cast<const char*>(records), count * sizeof(Record)));
  }

  const std::string& path() const { return output_.path(); }

 protected:
  RecordWriter(std::string path, size_t recordSize, OutputFile::Durability durability)
      : output_(std::move(path), durability), size_(recordSize) {}

  OutputFile output_;
  size_t size_;
};

// A new file of records, or new contents for an output of that name: an output the command
// makes, which it can make again.
class RecordCreator : public RecordWriter {
 public:
  RecordCreator(std::string path, size_t recordSize)
      : RecordWriter(std::move(path), recordSize, OutputFile::Durability::Whole) {}
  // `keeper`: how the file the new one replaces is kept.
  void Commit(FileKeeper& keeper) { output_.Commit(keeper); }
};

// New contents for a file that was read: its records, then the bytes after its last whole
// record as they were. The league's own file: on the disk before the command ends.
class RecordReplacement : public RecordWriter {
 public:
  RecordReplacement(std::string path, size_t recordSize)
      : RecordWriter(std::move(path), recordSize, OutputFile::Durability::ThroughPowerCut) {}
  // `tail`: what the reader's Tail() gave; `keeper`: how the file's earlier contents are kept.
  void Commit(std::string_view tail, FileKeeper& keeper) {
    output_.Write(tail);
    output_.Commit(keeper);
  }
};

}  // namespace qvr
