// What start-up does with the desktop: the registration written at every start, and its
// removal with the profile for the switches "Unregister" and "Unregserver".
#pragma once

#include "desktop/DesktopRegistration.h"

class wxAppConsole;

namespace velmora::ui {

// Gives the program its own name, desktop::kProgramName, whatever name it was started by: as
// GLib's program name, which GTK makes the window class and WebKit the name of the folders of
// its data and cache, and as `app`'s application and class names. Call before the toolkit
// starts.
void UseProgramName(wxAppConsole& app);

// This program as the desktop is told about it: the running executable and the icons beside it.
desktop::ShellRegistration RegistrationOfThisProgram();

// Registers this program in the directories that the environment names (XDG_DATA_HOME, ...).
// Failures are not reported. The desktop's caches are brought up to date in the background: the
// tools are reaped once they end, and desktop::WaitForTools waits for them at the end.
void RegisterWithDesktop();

// Removes the registration, the program's own data folder (what WebKit keeps between runs) and
// the profile with the folder of the registry key when nothing else is left in it; then message
// 61707 unless `embedded`.
void UnregisterFromDesktop(bool embedded);

}  // namespace velmora::ui
