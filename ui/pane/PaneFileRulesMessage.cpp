/*
 * Packs the rules into one GVariant tuple of byte strings and unpacks it again. Both directions
 * rely on the same order: document, program folders, page folder.
 */
#include "ui/pane/PaneFileRulesMessage.h"

#include <glib.h>

#include <vector>

namespace velmora::ui {

namespace {
// File names are bytes, not always UTF-8 (a folder named in Shift-JIS): byte strings, not "s".
constexpr char kFormat[] = "(^ay^aay^ay)";
// The plain type behind kFormat, where '^' only selects the C conversion; the two must change
// together.
constexpr char kType[] = "(ayaayay)";
}  // namespace

GVariant* PaneFileRulesToVariant(const PreviewFileRules& rules) {
  std::vector<const gchar*> folders;
  for (const std::string& folder : rules.programFolders) folders.push_back(folder.c_str());
  // The null ends the array for "^aay", which takes no count.
  folders.push_back(nullptr);
  return g_variant_new(kFormat, rules.document.c_str(), folders.data(), rules.pageFolder.c_str());
}

PreviewFileRules PaneFileRulesFromVariant(GVariant* variant) {
  PreviewFileRules rules;
  if (!variant || !g_variant_is_of_type(variant, G_VARIANT_TYPE(kType))) return rules;
  gchar* document = nullptr;
  gchar** folders = nullptr;
  gchar* pageFolder = nullptr;
  // These conversions return copies owned here, freed once the strings are taken over.
  g_variant_get(variant, kFormat, &document, &folders, &pageFolder);
  rules.document = document;
  rules.pageFolder = pageFolder;
  for (gchar** folder = folders; folder && *folder; ++folder) rules.programFolders.emplace_back(*folder);
  g_free(document);
  g_strfreev(folders);
  g_free(pageFolder);
  return rules;
}

}  // namespace velmora::ui
