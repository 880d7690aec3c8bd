/*
 * Keeps the recent files in m_list instead of the base class's own storage and mirrors them into
 * the attached menus. AddFileToHistory, RemoveFileFromHistory and Load change m_list first, then
 * ShowInAllMenus has ShowIn rebuild the entries in each menu. The item with the base id stays in
 * its menu throughout, as the first entry or as the placeholder, because it marks where the others
 * go.
 */
#include "ui/document/RecentFileHistory.h"

#include <wx/filefn.h>
#include <wx/menu.h>

#include "settings/Profile.h"

namespace velmora::ui {

RecentFileHistory::RecentFileHistory(size_t places, wxWindowID baseId)
    : wxFileHistory(places, baseId), m_list(places) {}

void RecentFileHistory::AddFileToHistory(const wxString& file) {
  m_list.Add(file.utf8_string());
  ShowInAllMenus();
}

void RecentFileHistory::RemoveFileFromHistory(size_t i) {
  m_list.Remove(i);
  ShowInAllMenus();
}

wxString RecentFileHistory::GetHistoryFile(size_t i) const {
  // An index past the end gives an empty string instead of reaching into the list.
  return i < m_list.GetCount() ? wxString::FromUTF8(m_list[i]) : wxString();
}

size_t RecentFileHistory::GetCount() const { return m_list.GetCount(); }

int RecentFileHistory::GetMaxFiles() const { return static_cast<int>(m_list.GetPlaces()); }

void RecentFileHistory::UseMenu(wxMenu* menu) {
  // A null menu or one already attached is ignored, so no menu is listed twice.
  if (!menu || m_fileMenus.Member(menu)) return;
  m_fileMenus.Append(menu);
  // The label has to be taken before ShowIn overwrites it with a file's text; an empty list puts
  // it back later.
  if (m_placeholder.empty())
    if (wxMenuItem* item = menu->FindChildItem(GetBaseId())) m_placeholder = item->GetItemLabel();
  ShowIn(menu);
}

void RecentFileHistory::RemoveMenu(wxMenu* menu) { m_fileMenus.DeleteObject(menu); }

void RecentFileHistory::AddFilesToMenu() { ShowInAllMenus(); }

void RecentFileHistory::AddFilesToMenu(wxMenu* menu) { ShowIn(menu); }

void RecentFileHistory::ShowInAllMenus() {
  for (wxObject* menu : m_fileMenus) ShowIn(static_cast<wxMenu*>(menu));
}

void RecentFileHistory::ShowIn(wxMenu* menu) {
  const wxWindowID base = GetBaseId();
  size_t position = 0;
  wxMenuItem* first = menu->FindChildItem(base, &position);
  if (!first) return;
  // The old entries go first, or their ids would be in the menu twice after the inserts below.
  for (int i = 1; i < 16; ++i)
    if (wxMenuItem* item = menu->FindChildItem(base + i)) menu->Destroy(item);

  if (m_list.GetCount() == 0) {
    first->SetItemLabel(m_placeholder);
    first->Enable(false);
    return;
  }
  // Names of files in the current folder are shown without their folder.
  const std::string folder = wxGetCwd().utf8_string();
  first->SetItemLabel(wxString::FromUTF8(m_list.GetMenuText(0, folder)));
  first->Enable(true);
  // Entries follow the base item directly: with that item at position 4, entry 2 goes to position
  // 6 under the id base + 2.
  for (size_t i = 1; i < m_list.GetCount(); ++i)
    menu->Insert(position + i, base + static_cast<int>(i), wxString::FromUTF8(m_list.GetMenuText(i, folder)));
}

namespace {

// The list as the profile's section holds it.
CRecentFileList ReadList(const std::vector<profile::ProfileEntry>& entries, std::size_t places) {
  CRecentFileList list(places);
  list.ReadList([&](const std::string& name) {
    for (const auto& entry : entries)
      if (entry.name == name) return entry.value;
    return std::string();
  });
  return list;
}

}  // namespace

void RecentFileHistory::Load(const profile::ProfileFile& profile) {
  m_list = ReadList(profile.ReadSection(CRecentFileList::kSection), m_list.GetPlaces());
  ShowInAllMenus();
}

bool RecentFileHistory::Save(profile::ProfileFile& profile) const {
  // Read and written under the profile's lock: another instance that exits at the same moment
  // either wrote before this read or reads what this one wrote.
  return profile.Update([&](profile::ProfileDocument& document) {
    const CRecentFileList onDisk = ReadList(document.ReadSection(CRecentFileList::kSection), m_list.GetPlaces());
    // Clearing the section first keeps leftovers of a longer old list out: with four entries
    // before and three now, the fourth would otherwise remain.
    if (!document.DeleteSection(CRecentFileList::kSection)) return false;
    for (const auto& [name, path] : m_list.MergedWith(onDisk).GetProfileEntries())
      if (!document.WriteString(CRecentFileList::kSection, name, path)) return false;
    return true;
  });
}

}  // namespace velmora::ui
