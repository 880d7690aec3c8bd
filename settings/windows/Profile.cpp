// The profile in the registry: HKEY_CURRENT_USER\Software\<registry key>\<application title>,
// a subkey per section and a value per entry, integers as REG_DWORD and texts as REG_SZ.
#include "settings/Profile.h"

#include <windows.h>
#include <shlobj.h>

#include <wx/log.h>
#include <wx/msw/registry.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/windows/WideText.h"
#include "res/StringTable.h"
#include "res/resource.h"

namespace velmora::profile {
namespace {

constexpr std::string_view kUserRoot = "HKEY_CURRENT_USER\\";

std::string g_registryKey;

wxString FromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }
std::string ToUtf8(const wxString& text) { return text.utf8_string(); }

// The key of `path` ("HKEY_CURRENT_USER\Software\...") under HKEY_CURRENT_USER.
wxString KeyName(const std::string& path) {
  const std::string_view name = std::string_view(path).starts_with(kUserRoot) ? std::string_view(path).substr(kUserRoot.size()) : path;
  return FromUtf8(name);
}

wxRegKey SectionKey(const std::string& path, std::string_view section) {
  return wxRegKey(wxRegKey::HKCU, KeyName(path) + "\\" + FromUtf8(section));
}

// A section name is a key of its own; the registry has no key named with a backslash.
bool IsSectionName(std::string_view section) { return IsValidName(section) && section.find('\\') == std::string_view::npos; }

// The text as the profile keeps texts: UTF-8, U+FFFD for what is not, cut at a NUL byte.
std::string ProfileText(std::string_view text) {
  ProfileDocument sanitised;
  sanitised.WriteString("s", "e", text);
  return sanitised.ReadString("s", "e").value_or(std::string());
}

// One read-change-write of the profile at a time, across every instance of the user's session.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    // A mutex's name holds no backslash after its namespace.
    std::wstring key = windows::Wide(ToUtf8(KeyName(path)));
    for (wchar_t& c : key)
      if (c == L'\\') c = L'/';
    const std::wstring name = L"Local\\Velmora profile " + key;
    m_mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (m_mutex && WaitForSingleObject(m_mutex, INFINITE) == WAIT_FAILED) {
      CloseHandle(m_mutex);
      m_mutex = nullptr;
    }
  }
  ~WriteLock() {
    if (!m_mutex) return;
    ReleaseMutex(m_mutex);
    CloseHandle(m_mutex);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  bool held() const { return m_mutex != nullptr; }

 private:
  HANDLE m_mutex = nullptr;
};

// The profile as it is now, and which of its entries are integers.
struct Snapshot {
  ProfileDocument document;
  std::set<std::pair<std::string, std::string>> integers;
};

Snapshot ReadProfile(const std::string& path) {
  Snapshot snapshot;
  wxLogNull quiet;
  wxRegKey profile(wxRegKey::HKCU, KeyName(path));
  if (!profile.Exists()) return snapshot;
  wxString section;
  long sectionIndex = 0;
  for (bool more = profile.GetFirstKey(section, sectionIndex); more; more = profile.GetNextKey(section, sectionIndex)) {
    wxRegKey key(profile, section);
    wxString entry;
    long entryIndex = 0;
    for (bool value = key.GetFirstValue(entry, entryIndex); value; value = key.GetNextValue(entry, entryIndex)) {
      // The key's default value has no name, and an entry always has one.
      if (entry.empty()) continue;
      if (key.GetValueType(entry) == wxRegKey::Type_Dword) {
        long number = 0;
        if (key.QueryValue(entry, &number) &&
            snapshot.document.WriteInt(ToUtf8(section), ToUtf8(entry), static_cast<std::int32_t>(number)))
          snapshot.integers.insert({ToUtf8(section), ToUtf8(entry)});
      } else if (key.GetValueType(entry) == wxRegKey::Type_String || key.GetValueType(entry) == wxRegKey::Type_Expand_String) {
        wxString text;
        if (key.QueryRawValue(entry, text)) snapshot.document.WriteString(ToUtf8(section), ToUtf8(entry), ToUtf8(text));
      }
    }
  }
  return snapshot;
}

bool WriteValue(wxRegKey& key, const std::string& entry, const std::string& value, bool integer) {
  if (integer) {
    if (const std::optional<std::int32_t> number = ParseInt(value)) return key.SetValue(FromUtf8(entry), static_cast<long>(*number));
  }
  return key.SetValue(FromUtf8(entry), FromUtf8(value));
}

// Whether an entry new to the profile is an integer: what WriteInt makes, a number in its plain
// decimal form. (Texts the program keeps, paths and names, are never such numbers.)
bool LooksLikeInteger(const std::string& value) {
  const std::optional<std::int32_t> number = ParseInt(value);
  return number && std::to_string(*number) == value;
}

// Writes to the registry what `after` changed of `before`: sections and entries removed, entries
// added or changed. An entry keeps the type it had.
bool WriteChanges(const std::string& path, const Snapshot& before, const ProfileDocument& after) {
  wxLogNull quiet;
  std::set<std::string> sections;
  for (const std::string& section : before.document.Sections()) sections.insert(section);
  const std::vector<std::string> kept = after.Sections();
  for (const std::string& section : kept) sections.insert(section);
  bool written = true;
  for (const std::string& section : sections) {
    if (!IsSectionName(section)) return false;
    wxRegKey key = SectionKey(path, section);
    if (std::find(kept.begin(), kept.end(), section) == kept.end()) {
      if (key.Exists()) written = key.DeleteSelf() && written;
      continue;
    }
    std::map<std::string, std::string> old;
    for (ProfileEntry& entry : before.document.ReadSection(section)) old[entry.name] = std::move(entry.value);
    const std::vector<ProfileEntry> now = after.ReadSection(section);
    if (!key.Create()) return false;
    for (const ProfileEntry& entry : now) {
      const auto found = old.find(entry.name);
      if (found != old.end() && found->second == entry.value) {
        old.erase(found);
        continue;
      }
      const bool integer = found != old.end() ? before.integers.count({section, entry.name}) > 0 : LooksLikeInteger(entry.value);
      if (found != old.end()) old.erase(found);
      written = WriteValue(key, entry.name, entry.value, integer) && written;
    }
    for (const auto& [name, value] : old) written = key.DeleteValue(FromUtf8(name)) && written;
  }
  return written;
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : m_path(std::move(path)) {}

ProfileDocument ProfileFile::Load() const {
  if (m_path.empty()) return ProfileDocument();
  return ReadProfile(m_path).document;
}

std::optional<std::string> ProfileFile::ReadString(std::string_view section, std::string_view entry) const {
  if (m_path.empty() || !IsSectionName(section) || !IsValidName(entry)) return std::nullopt;
  wxLogNull quiet;
  wxRegKey key = SectionKey(m_path, section);
  if (!key.Exists() || !key.HasValue(FromUtf8(entry))) return std::nullopt;
  if (key.GetValueType(FromUtf8(entry)) == wxRegKey::Type_Dword) {
    long number = 0;
    if (!key.QueryValue(FromUtf8(entry), &number)) return std::nullopt;
    return std::to_string(static_cast<std::int32_t>(number));
  }
  wxString text;
  if (!key.QueryRawValue(FromUtf8(entry), text)) return std::nullopt;
  return ToUtf8(text);
}

std::optional<std::int32_t> ProfileFile::ReadInt(std::string_view section, std::string_view entry) const {
  const std::optional<std::string> text = ReadString(section, entry);
  return text ? ParseInt(*text) : std::nullopt;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view entry, std::string_view text) {
  if (m_path.empty() || !IsSectionName(section) || !IsValidName(entry)) return false;
  const WriteLock lock(m_path);
  wxLogNull quiet;
  wxRegKey key = SectionKey(m_path, section);
  return lock.held() && key.Create() && key.SetValue(FromUtf8(entry), FromUtf8(ProfileText(text)));
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view entry, std::int32_t value) {
  if (m_path.empty() || !IsSectionName(section) || !IsValidName(entry)) return false;
  const WriteLock lock(m_path);
  wxLogNull quiet;
  wxRegKey key = SectionKey(m_path, section);
  return lock.held() && key.Create() && key.SetValue(FromUtf8(entry), static_cast<long>(value));
}

bool ProfileFile::Update(const std::function<bool(ProfileDocument&)>& change) {
  if (m_path.empty()) return false;
  const WriteLock lock(m_path);
  if (!lock.held()) return false;
  const Snapshot before = ReadProfile(m_path);
  ProfileDocument after = ReadProfile(m_path).document;
  if (!change(after)) return false;
  return WriteChanges(m_path, before, after);
}

bool ProfileFile::Remove() {
  if (m_path.empty()) return false;
  const WriteLock lock(m_path);
  wxLogNull quiet;
  wxRegKey profile(wxRegKey::HKCU, KeyName(m_path));
  if (profile.Exists() && !profile.DeleteSelf()) return false;
  // The registry key's own key goes with its last profile.
  const wxString name = KeyName(m_path);
  const int separator = name.Find('\\', true);
  if (separator > 0 && name.Left(separator).Find('\\') != wxNOT_FOUND) {
    wxRegKey parent(wxRegKey::HKCU, name.Left(separator));
    if (parent.Exists() && parent.IsEmpty()) parent.DeleteSelf();
  }
  return true;
}

std::string ConfigHome() {
  PWSTR folder = nullptr;
  std::string path;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &folder) == S_OK)
    path = windows::Utf8(folder);
  CoTaskMemFree(folder);
  return path;
}

ProfileFile CurrentProfile() { return ProfileFile(GetProfilePath()); }

}  // namespace velmora::profile

void SetRegistryKey(std::string_view registryKey) { velmora::profile::g_registryKey = registryKey; }

std::string GetProfilePath() {
  std::string path(velmora::profile::kUserRoot);
  path += "Software\\";
  if (!velmora::profile::g_registryKey.empty()) path += velmora::profile::g_registryKey + "\\";
  return path + std::string(velmora::res::LoadString(AFX_IDS_APP_TITLE));
}
