// The two programs as Windows and Explorer see their files: the program's icon at every size
// Windows shows one at, the tool bar's pictures at the sizes of each scale, the version and
// names in the file's properties, and a manifest that names the systems they were made for.
// The programs are read as data from the folder this test program was built into.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/windows/version.h"
#include "win/resource_ids.h"
#include "win/window_look.h"

namespace qvr::win::test {
namespace {

// How an icon group resource lists its images.
#pragma pack(push, 2)
struct IconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bits;
  DWORD bytes;
  WORD id;
};
struct IconGroup {
  WORD reserved, type, count;
  IconEntry entries[1];
};
#pragma pack(pop)

std::wstring BesideThisProgram(const wchar_t* name) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// A resource's bytes, empty when there is none.
std::string ResourceOf(HMODULE module, int id, LPCWSTR type) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (found == nullptr) return {};
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return std::string(bytes, SizeofResource(module, found));
}

// The sizes of the images of icon group `id`, in their order.
std::vector<int> IconSizes(HMODULE module, int id) {
  const std::string group = ResourceOf(module, id, RT_GROUP_ICON);
  std::vector<int> sizes;
  if (group.size() < 6) return sizes;
  const auto* header = reinterpret_cast<const IconGroup*>(group.data());
  for (WORD i = 0; i < header->count; ++i) sizes.push_back(header->entries[i].width == 0 ? 256 : header->entries[i].width);
  return sizes;
}

std::string VersionValue(const std::wstring& file, const wchar_t* name) {
  DWORD unused = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(file.c_str(), &unused));
  if (info.empty() || !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(info.size()), info.data())) return {};
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0) return {};
  return Utf8(std::wstring(value, length - 1));
}

struct ProgramCase {
  const wchar_t* file;
  const char* description;
};

const ProgramCase kPrograms[] = {
    {L"qvr.exe", "qvr, the command line of QVRStuff"},
    {L"qvrstuff.exe", "QVRStuff, the commissioner's tool for a simulated ice-hockey league"},
};

// Windows 7, 8, 8.1, and 10 and 11.
const char* const kSystems[] = {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                                "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

TEST(WinProgramFiles, BothProgramsHaveTheIconTheVersionAndTheSystemsTheyWereMadeFor) {
  for (const ProgramCase& program : kPrograms) {
    const std::wstring path = BesideThisProgram(program.file);
    SCOPED_TRACE(Utf8(path));
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    // Explorer shows the first icon group, the one numbered 1.
    EXPECT_EQ(IconSizes(module, QVR_IDI_PROGRAM), std::vector<int>({16, 20, 24, 32, 40, 48, 64, 256}));
    const std::string manifest = ResourceOf(module, 1, RT_MANIFEST);
    for (const char* system : kSystems)
      EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + system + "\"/>"), std::string::npos) << system;
    FreeLibrary(module);

    EXPECT_EQ(VersionValue(path, L"ProductName"), "QVRStuff");
    EXPECT_EQ(VersionValue(path, L"ProductVersion"), QVR_VERSION_TEXT);
    EXPECT_EQ(VersionValue(path, L"FileVersion"), QVR_VERSION_TEXT);
    EXPECT_EQ(VersionValue(path, L"FileDescription"), program.description);
    EXPECT_EQ(VersionValue(path, L"OriginalFilename"), Utf8(program.file));
  }
}

// The tool bar's pictures are loaded at 32 pixels scaled for the monitor: 32, 40 and 48 at
// 96, 120 and 144 dpi, each drawn at its size rather than stretched.
TEST(WinProgramFiles, TheToolBarPicturesHaveTheSizesOfEachScale) {
  const std::wstring path = BesideThisProgram(L"qvrstuff.exe");
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  for (const int id : {QVR_IDI_OUTPUTS, QVR_IDI_ROSTER, QVR_IDI_DATABASE, QVR_IDI_ABOUT})
    EXPECT_EQ(IconSizes(module, id), std::vector<int>({32, 40, 48})) << id;
  FreeLibrary(module);
}

}  // namespace
}  // namespace qvr::win::test
