// The user's locale, adopted at start-up so that the toolkit's own texts (GTK's file, font and
// print dialogs, WebKit's context menu) speak the user's language, while numbers keep the "C"
// form: nothing the program reads or writes (the profile above all) changes with the language.
#pragma once

#include <string>

namespace velmora {

// setlocale(LC_ALL, "") from the environment (LANG, LC_ALL, LC_MESSAGES, ...), then LC_NUMERIC
// back to "C". Where the environment names a locale that is not installed, the locale stays as
// it was. Returns the locale of messages now in force.
std::string AdoptUserLocale();

}  // namespace velmora
