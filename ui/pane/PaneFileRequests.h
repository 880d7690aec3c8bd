// The preview pane's hold on the files of this machine that its pages load: the pane's web
// processes load the pane's extension (ui/pane/PaneRequestFilter.cpp), which lets each request
// go, refuses it, or answers it from the page's folder, as the rules given last say.
#pragma once

#include "platform/PreviewRequests.h"

typedef struct _WebKitWebContext WebKitWebContext;

namespace velmora::ui {

// Makes every web process of `context` load the extension, from web-process/ beside the
// executable. Once, before the context's first view.
void HoldPaneFileRequests(WebKitWebContext* context);

// The rules for the loads from now on; the web processes hear of them before any later load.
void ApplyPaneFileRules(WebKitWebContext* context, const PreviewFileRules& rules);

// The program's own folders that pages may load from: img/ and fonts/ beside the executable.
std::vector<std::string> ProgramFoldersForPages();

}  // namespace velmora::ui
