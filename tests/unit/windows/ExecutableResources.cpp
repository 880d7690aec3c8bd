/*
 * Reads version data and icon group numbers out of an executable file without running it. Both
 * readers take a UTF-8 path, copy what they find into standard types and return none when the file
 * gives them nothing to read.
 */
#include "tests/unit/windows/ExecutableResources.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace velmora::test {
namespace {

// `icons` is the vector's address passed through EnumResourceNamesW. A numbered resource carries
// its number in the pointer itself, so `name` may be read as text only when IS_INTRESOURCE is
// false. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectIcon(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR icons) {
  const unsigned number = IS_INTRESOURCE(name) ? static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)) : 0;
  reinterpret_cast<std::vector<unsigned>*>(icons)->push_back(number);
  return TRUE;
}

}  // namespace

std::optional<VersionInfo> ReadVersionInfo(const std::string& path, const std::vector<std::string>& names) {
  const std::wstring file = windows::Wide(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return std::nullopt;
  VersionInfo info;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // VerQueryValueW returns pointers into `data`, so everything is copied into `info` before the
  // buffer goes.
  if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) return std::nullopt;
  info.fileVersionHigh = fixed->dwFileVersionMS;
  info.fileVersionLow = fixed->dwFileVersionLS;
  for (const std::string& name : names) {
    wchar_t* text = nullptr;
    const std::wstring key = L"\\StringFileInfo\\041104B0\\" + windows::Wide(name);
    // A name the block lacks is left out of `strings` and does not fail the read.
    if (VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&text), &length) && text)
      info.strings[name] = windows::Utf8(text);
  }
  return info;
}

std::optional<std::vector<unsigned>> IconGroups(const std::string& path) {
  // As a data file the module is mapped without running its code.
  const HMODULE module = LoadLibraryExW(windows::Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return std::nullopt;
  std::vector<unsigned> icons;
  EnumResourceNamesW(module, RT_GROUP_ICON, CollectIcon, reinterpret_cast<LONG_PTR>(&icons));
  FreeLibrary(module);
  return icons;
}

}  // namespace velmora::test
