// The batch command's jobs on whole sites: the check of pages and sites, the export of a site.
// Each prints what it found and returns the exit status.
#pragma once

#include "app/PreviewCommandLine.h"

namespace velmora {

// --check: one line a finding, "FILE:LINE:COLUMN: message", on standard output; with -r, every
// page of each folder and the site's own findings, then a summary ("412 pages, 37 findings in
// 21 pages"). 0 when nothing was found, 1 when something was, 2 when something could not be
// checked (a folder or page unreadable, a page over the limit, an entry the listing leaves out,
// each named on standard error) or the handset is unknown; the rest is checked all the same.
int RunCheck(const PreviewCommandLine& line);

// --export: the site exported, a progress bar on standard error when it is a terminal, then
// what was skipped and a summary. 0 when every file was exported, 1 when some were skipped, 2
// when nothing was (SOURCE or TARGET unusable, TARGET not empty, an unknown handset). Ctrl+C
// stops it with only whole files written and the report saying so, then ends the program as
// Ctrl+C does.
int RunExport(const PreviewCommandLine& line);

}  // namespace velmora
