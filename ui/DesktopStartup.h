// What start-up does with the desktop: the registration written at every start, and its
// removal with the profile for the switches "Unregister" and "Unregserver".
#pragma once

#include "platform/DesktopRegistration.h"

namespace velmora::ui {

// This program as the desktop is told about it: the running executable and the icons beside it.
desktop::ShellRegistration RegistrationOfThisProgram();

// Registers this program in the directories that the environment names (XDG_DATA_HOME, ...).
// Failures are not reported.
void RegisterWithDesktop();

// Removes the registration and the profile with the folder of the registry key when nothing
// else is left in it; then message 61707 unless `embedded`.
void UnregisterFromDesktop(bool embedded);

}  // namespace velmora::ui
