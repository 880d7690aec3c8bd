/*
 * Reads, writes and deletes values and keys under HKEY_CURRENT_USER for tests. Names and texts are
 * UTF-8 outside and converted to wide text for each call. The setters report no failure, so a test
 * sees one only by reading back.
 */
#include "tests/unit/windows/RegistryValues.h"

#include <windows.h>

#include <cstring>

#include "platform/windows/WideText.h"

namespace velmora::test {

using windows::Wide;

std::optional<RegistryValue> ReadUserValue(const std::string& key, const std::string& name) {
  BYTE data[2048] = {};
  // The last wide character of the zeroed buffer is held back, so a text always ends in a null. A
  // value that does not fit makes the call fail and gives none.
  DWORD size = sizeof data - sizeof(wchar_t);
  DWORD type = REG_NONE;
  // RRF_NOEXPAND keeps an expandable string under its own type, which the REG_SZ check below then
  // turns away.
  if (RegGetValueW(HKEY_CURRENT_USER, Wide(key).c_str(), Wide(name).c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data,
                   &size) != ERROR_SUCCESS)
    return std::nullopt;
  RegistryValue value;
  if (type == REG_DWORD) {
    value.isNumber = true;
    std::memcpy(&value.number, data, sizeof value.number);
    return value;
  }
  if (type != REG_SZ) return std::nullopt;
  value.text = windows::Utf8(reinterpret_cast<const wchar_t*>(data));
  return value;
}

bool UserKeyExists(const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

void SetUserNumber(const std::string& key, const std::string& name, std::uint32_t number) {
  HKEY opened = nullptr;
  // Opens the key if it exists, otherwise creates it along with any missing parents.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
    return;
  const DWORD data = number;
  RegSetValueExW(opened, Wide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(opened);
}

void SetUserText(const std::string& key, const std::string& name, const std::string& text) {
  const std::wstring value = Wide(text);
  // A null name sets the key's default value. The size is in bytes and counts the terminator: "ab"
  // is (2 + 1) * 2 = 6.
  RegSetKeyValueW(HKEY_CURRENT_USER, Wide(key).c_str(), name.empty() ? nullptr : Wide(name).c_str(), REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

void MakeUserKey(const std::string& key) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) == ERROR_SUCCESS)
    RegCloseKey(opened);
}

// Deletes the key itself as well as the values and subkeys under it.
void DeleteUserTree(const std::string& key) { RegDeleteTreeW(HKEY_CURRENT_USER, Wide(key).c_str()); }

}  // namespace velmora::test
