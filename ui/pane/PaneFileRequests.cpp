/*
 * Keeps one process-wide copy of the file rules and hands it to the web processes in two ways: a
 * starting process gets it as initialization data, the running ones get each change as a message.
 * The start-up signal must be connected before a web process starts, or that process gets no rules
 * at its start.
 */
#include "ui/pane/PaneFileRequests.h"

#include <webkit2/webkit2.h>

#include <filesystem>

#include "platform/ExecutablePath.h"
#include "preview/PictogramFont.h"
#include "ui/pane/PaneFileRulesMessage.h"

namespace velmora::ui {
namespace {

constexpr char kExtensionFolder[] = "web-process";

// What the web processes were told last (and what a web process started later is given).
PreviewFileRules& AppliedRules() {
  static PreviewFileRules rules;
  return rules;
}

}  // namespace

void HoldPaneFileRequests(WebKitWebContext* context) {
  // The folder name is appended without a separator, so GetModuleDirectory() has to end with one.
  webkit_web_context_set_web_extensions_directory(context, (GetModuleDirectory() + kExtensionFolder).c_str());
  g_signal_connect(context, "initialize-web-extensions", G_CALLBACK(+[](WebKitWebContext* starting, gpointer) {
                     webkit_web_context_set_web_extensions_initialization_user_data(
                         starting, PaneFileRulesToVariant(AppliedRules()));
                   }),
                   nullptr);
}

void ApplyPaneFileRules(WebKitWebContext* context, const PreviewFileRules& rules) {
  if (rules == AppliedRules()) return;
  // Stored before the message goes out, so that a process starting from here on is initialized
  // with the new rules.
  AppliedRules() = rules;
  webkit_web_context_send_message_to_all_extensions(
      context, webkit_user_message_new(kPaneFileRulesMessage, PaneFileRulesToVariant(rules)));
}

std::vector<std::string> ProgramFoldersForPages() {
  const std::string program = GetModuleDirectory();
  return {program + "img", (std::filesystem::path(program) / velmora::pictogram::kFontFile).parent_path().string()};
}

}  // namespace velmora::ui
