#include "platform/UserLocale.h"

#include <windows.h>

#include <clocale>

#include "platform/windows/WideText.h"

namespace velmora {

std::string AdoptUserLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  // Windows shows its own dialogs in the user's language already; this says which it is.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return "C";
  return windows::Utf8(name);
}

}  // namespace velmora
