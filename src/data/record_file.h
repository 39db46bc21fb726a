// Files of fixed-size records with no header: opening, reading to the end, creating anew, the
// atomic replacement of in-place rewrites, and the file owners the text-file writer shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/os_file.h"

namespace qvr {

// --- Owners shared by the record files and the text-file writer ------------------------------

// A temporary file that is removed when its owner goes, unless it was put in place.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  const std::string& path() const { return path_; }
  // After the file has been put in place: it is no longer ours to remove.
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

// Bytes on their way to a file, written out a whole buffer at a time.
class OutputBuffer {
 public:
  OutputBuffer() = default;
  OutputBuffer(OutputBuffer&& other) noexcept;
  OutputBuffer& operator=(OutputBuffer&&) = delete;

  // Makes room for `size` more bytes, writing out what is buffered when they do not fit.
  void Reserve(os::File& file, const std::string& path, size_t size);
  // Buffers `bytes`; when writing out first fails, none of them is added.
  void Add(os::File& file, const std::string& path, std::string_view bytes);
  // Writes out everything buffered. What a failure leaves unwritten stays buffered, in order.
  void Drain(os::File& file, const std::string& path);
  // Drain for destructors: best effort, never throws.
  void DrainQuietly(os::File& file, const std::string& path) noexcept;

 private:
  std::vector<char> bytes_;
  size_t used_ = 0;
};

// Opens `path` for writing as a regular file this program may write, creating it (with the
// usual mode for new files) when it does not exist. An existing file is cut to length 0, or,
// with `append`, written at its end. Anything that is not a regular file is left alone.
os::File OpenOutputFile(const std::string& path, bool append);

// --- Record files ----------------------------------------------------------------------------

class RecordFile {
 public:
  enum class Mode { Read, Create, Replace };

  RecordFile(const std::string& path, size_t recordSize, Mode mode);
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&&) = delete;
  RecordFile(const RecordFile&) = delete;
  // A new file keeps the records written so far; a replacement is dropped and the old file
  // keeps its bytes.
  ~RecordFile();

  bool AtEnd() const { return index_ >= count_; }
  void Read(void* record);
  void Write(const void* record);
  void Close();

  const std::string& path() const { return path_; }
  size_t recordSize() const { return size_; }
  // Whole records in the file when it was opened for reading.
  uint64_t count() const { return count_; }

 private:
  void Fill();

  std::string path_;
  std::string target_;        // Replace: the file that receives the new bytes
  size_t size_;
  Mode mode_;
  os::File fd_;
  TemporaryFile temporary_;   // Replace: where the new bytes are written first
  uint64_t index_ = 0;
  uint64_t count_ = 0;
  std::vector<char> input_;   // Read
  size_t consumed_ = 0;       // bytes of input_ already handed out
  size_t filled_ = 0;         // bytes in input_
  OutputBuffer output_;       // Create, Replace
};

// Opens an existing file for records of `size` bytes, positioned at the first record. It is
// opened for reading and writing, so a read-only file fails with "File access denied".
RecordFile OpenRecordFile(const std::string& path, size_t size);
// Creates the file anew, or cuts an existing one to length 0.
RecordFile CreateRecordFile(const std::string& path, size_t size);
// Like CreateRecordFile, but the new contents only replace the old file when it is closed;
// until then, and after any failure, the file keeps its old bytes.
RecordFile ReplaceRecordFile(const std::string& path, size_t size);

inline bool AtEnd(const RecordFile& file) { return file.AtEnd(); }
inline void CloseRecordFile(RecordFile& file) { file.Close(); }

template <class Record>
void ReadRecord(RecordFile& file, Record& record) {
  file.Read(&record);
}

template <class Record>
void WriteRecord(RecordFile& file, const Record& record) {
  file.Write(&record);
}

// A seam for tests: every step that puts bytes on disk asks the hook first, and a non-zero
// answer makes that step fail with that errno value (the same on every system).
namespace io_seam {
enum class Step { WriteRecord, WriteBuffer, Sync, Rename, WriteText };
using Hook = std::function<int(Step)>;
void SetHook(Hook hook);
// Asks the hook about `step`; a non-zero answer is thrown as the FileError of `path`.
void Check(Step step, const std::string& path);
}  // namespace io_seam

}  // namespace qvr
