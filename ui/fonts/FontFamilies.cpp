/*
 * Answers questions about font names by asking fontconfig for the families that carry a name. All
 * three public functions rest on FamiliesNamed, which queries afresh at each call and returns an
 * empty list for an empty name or a failed query.
 */
#include "ui/fonts/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace velmora::ui {
namespace {

// The names of every family that carries the name `face`, each family's names in the order of
// the user's languages (its first the one the toolkit lists).
std::vector<std::vector<std::string>> FamiliesNamed(const wxString& face) {
  std::vector<std::vector<std::string>> families;
  const std::string name = face.utf8_string();
  if (name.empty()) return families;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (pattern && objects && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()))) {
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
      for (int i = 0; i < fonts->nfont; ++i) {
        std::vector<std::string> names;
        FcChar8* family = nullptr;
        // The names are copied because `family` points into the font set, which is destroyed
        // below.
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
          names.emplace_back(reinterpret_cast<const char*>(family));
        // Families without a name are left out, so that ListedFaceName can take the first name of
        // the first family.
        if (!names.empty()) families.push_back(std::move(names));
      }
      FcFontSetDestroy(fonts);
    }
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return families;
}

}  // namespace

bool IsFaceInstalled(const wxString& face) { return !FamiliesNamed(face).empty(); }

wxString ListedFaceName(const wxString& face) {
  const auto families = FamiliesNamed(face);
  return families.empty() ? face : wxString::FromUTF8(families.front().front());
}

bool IsSameFace(const wxString& a, const wxString& b) {
  // Equal names match even when no such family is installed.
  if (a == b) return true;
  const std::string other = b.utf8_string();
  // Looking up `a` alone is enough, since its families come with their names in the other
  // languages too.
  for (const auto& names : FamiliesNamed(a))
    for (const std::string& name : names)
      if (name == other) return true;
  return false;
}

}  // namespace velmora::ui
