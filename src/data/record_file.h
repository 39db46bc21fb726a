// Files of fixed-size records with no header: opening, reading to the end, creating anew,
// and the atomic replacement used when a league file is rewritten in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qvr {

class RecordFile {
 public:
  enum class Mode { Read, Create, Replace };

  RecordFile(const std::string& path, size_t recordSize, Mode mode);
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&&) = delete;
  RecordFile(const RecordFile&) = delete;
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
  void Flush();
  void Discard() noexcept;

  std::string path_;
  std::string target_;     // Replace: the file that receives the new bytes
  std::string temporary_;  // Replace: where they are written first
  size_t size_;
  Mode mode_;
  int fd_ = -1;
  uint64_t index_ = 0;
  uint64_t count_ = 0;
  std::vector<char> buffer_;
  size_t used_ = 0;  // bytes in buffer_ (writing) or bytes consumed (reading)
  size_t filled_ = 0;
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
// answer makes that step fail with that errno value.
namespace io_seam {
enum class Step { WriteRecord, WriteBuffer, Sync, Rename };
using Hook = std::function<int(Step)>;
void SetHook(Hook hook);
}  // namespace io_seam

}  // namespace qvr
