// What each system's half of the file seam (os_file_posix.cc, os_file_windows.cc) gives the
// part they share (os_file_common.cc): the few system calls that part is written over.
#pragma once

#include <string>

#include "data/os_file.h"

namespace qvr::os {

// The fault the test hook answers for `call` on `path`: a system error code, or 0 when the call
// is to be made (always 0 in a program, which sets no hook). Each half turns a fault into the
// error its own calls report (errno, or the thread's last error).
int InjectedFault(Call call, const std::string& path);

namespace native {

// The system's error codes for a name that is taken, and for a path that is no folder.
extern const int kAlreadyExists;
extern const int kNotAFolder;

// Whether anything is at `path`.
bool IsThere(const std::string& path);

// Makes the one folder `path`, for this user's use as any new folder is; 0, or the error.
int MakeFolder(const std::string& path);

// A free-looking temporary name of this program (IsTemporaryName) in `folder`; only creating
// the file or folder tells whether it was free.
std::string TemporaryNameIn(const std::string& folder);

// Makes `copy` a clone of `source` where the file system can; false where it cannot, so that
// the bytes are copied instead. Failures throw FileError on `to`.
bool Cloned(const File& source, const File& copy, const std::string& to);

// Makes the finished copy at `to` read-only for everybody, and closes it.
void ProtectAndClose(File& copy, const std::string& to);

}  // namespace native
}  // namespace qvr::os
