// The desktop's helper programs that bring its caches of the user's folders up to date
// (update-mime-database, update-desktop-database): run and waited for, or started in the
// background and reaped once they have ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora::desktop {

// Runs a helper program (argv[0] looked up in PATH), or starts it; failures are ignored.
using RunTool = std::function<void(const std::vector<std::string>& argv)>;

// Runs the program and waits for it.
void RunToolIgnoringFailure(const std::vector<std::string>& argv);

// Starts the program without waiting for it; ReapEndedTools or WaitForTools reap it.
void StartToolInBackground(const std::vector<std::string>& argv);
// Reaps the programs started in the background that have ended; true when none is left running.
bool ReapEndedTools();
// Waits for the programs started in the background that are still running.
void WaitForTools();

}  // namespace velmora::desktop
