/*
 * Builds a fixed list of registry rows from a document type and writes them under the current
 * user's classes, then tells the shell that associations changed. Registering and unregistering
 * both ask first who owns the extension, so another program's claim stays in place. The executable
 * text goes into the commands unaltered, so it must already be quoted where needed, as
 * CommandExecutable does.
 */
#include "desktop/windows/ShellRegistration.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>

#include "platform/windows/WideText.h"

namespace velmora::desktop::windows {
namespace {

using velmora::windows::Utf8;
using velmora::windows::Wide;

const std::wstring kClasses = L"Software\\Classes\\";

// The default value of `key` under `root`; none when the key or its value is missing.
std::optional<std::wstring> DefaultValue(HKEY root, const std::wstring& key) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data - sizeof(wchar_t);
  if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, data,
                   &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(data);
}

// Whether the extension is free for the type or already its own: in the user's classes, or
// where the user has none, in the machine's (HKEY_CLASSES_ROOT shows the first of the two).
bool ExtensionIsOurs(const ShellDocumentType& type, bool userOnly) {
  // A user value that exists but is empty counts as free, and the machine's value is then not
  // consulted.
  std::optional<std::wstring> owner = DefaultValue(HKEY_CURRENT_USER, kClasses + Wide(type.extension));
  if (!owner && !userOnly) owner = DefaultValue(HKEY_LOCAL_MACHINE, kClasses + Wide(type.extension));
  return !owner || owner->empty() || *owner == Wide(type.typeId);
}

bool WriteRow(const ShellRow& row) {
  const std::wstring key = kClasses + Wide(row.key);
  const std::wstring name = Wide(row.valueName);
  const std::wstring value = Wide(row.value);
  wchar_t data[2048] = {};
  DWORD size = sizeof data - sizeof(wchar_t);
  // A missing value makes the read fail, so an empty one such as NullFile is still created rather
  // than taken as already right.
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.empty() ? nullptr : name.c_str(), RRF_RT_REG_SZ, nullptr, data,
                   &size) == ERROR_SUCCESS &&
      value == data)
    return true;
  // The size is in bytes and includes the terminator: "Orvane.Document" has 15 characters, so 32
  // bytes.
  return RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.empty() ? nullptr : name.c_str(), REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

std::string CommandExecutable(const std::string& executablePath) {
  const std::wstring path = Wide(executablePath);
  std::wstring shortPath(MAX_PATH, L'\0');
  DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  // When the buffer is too small the call returns the size needed, terminator included; on success
  // it returns the length without it. Zero means failure and leads to the path as given.
  if (length >= shortPath.size()) {
    shortPath.resize(length);
    length = GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  }
  std::string command = length > 0 && length < shortPath.size() ? Utf8(shortPath.substr(0, length)) : executablePath;
  if (command.find(' ') != std::string::npos) command = "\"" + command + "\"";
  return command;
}

std::vector<ShellRow> ShellRegistrationRows(const ShellDocumentType& type) {
  const std::string& exe = type.executable;
  const std::string shell = type.typeId + "\\shell\\";
  // The placeholders are quoted so that a page path with spaces arrives as one argument.
  return {
      {type.typeId, "", type.typeName},
      {type.typeId + "\\DefaultIcon", "", exe + ",1"},
      {shell + "open\\command", "", exe + " \"%1\""},
      {shell + "print\\command", "", exe + " /p \"%1\""},
      {shell + "printto\\command", "", exe + " /pt \"%1\" \"%2\" \"%3\" \"%4\""},
      {type.extension, "", type.typeId},
      {type.extension + "\\ShellNew", "NullFile", ""},
  };
}

void RegisterShellFileTypes(const ShellDocumentType& type) {
  const std::vector<ShellRow> rows = ShellRegistrationRows(type);
  // The extension as the shell sees it: the machine's registration counts as well as the user's.
  const bool extension = ExtensionIsOurs(type, false);
  for (const ShellRow& row : rows) {
    // The added backslash keeps the match to subkeys: ".jsp\ShellNew" matches, ".jspx" would not.
    const bool extensionRow = row.key == type.extension || row.key.starts_with(type.extension + "\\");
    // Leaving the loop drops no other row, because the extension's come last, and the shell is
    // still notified.
    if (extensionRow && !extension) break;
    if (!WriteRow(row)) return;
  }
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void UnregisterShellFileTypes(const ShellDocumentType& type) {
  RegDeleteTreeW(HKEY_CURRENT_USER, (kClasses + Wide(type.typeId)).c_str());
  // Only the user's own value decides here, since only the user's keys are deleted.
  if (ExtensionIsOurs(type, true)) {
    RegDeleteTreeW(HKEY_CURRENT_USER, (kClasses + Wide(type.extension)).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, (kClasses + Wide(type.extension)).c_str());
  }
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace velmora::desktop::windows
