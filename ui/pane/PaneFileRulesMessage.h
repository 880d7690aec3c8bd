// The rules of the preview's file requests as they travel between the pane and its web process
// (the initialization data of the web process's extension, and the message that brings each
// change): the preview file, the program's folders and the page's folder, as byte strings.
#pragma once

#include "platform/PreviewRequests.h"

typedef struct _GVariant GVariant;

namespace velmora::ui {

inline constexpr char kPaneFileRulesMessage[] = "velmora-preview-file-rules";

// A new floating GVariant.
GVariant* PaneFileRulesToVariant(const PreviewFileRules& rules);
// The rules `variant` holds; empty ones (nothing open) when it holds something else.
PreviewFileRules PaneFileRulesFromVariant(GVariant* variant);

}  // namespace velmora::ui
