// Printing the open page: the commands ID_FILE_PRINT (after the print dialog) and
// ID_FILE_PRINT_DIRECT (at once, on the default printer), and the printing that the command line
// asks for.
#pragma once

#include <wx/string.h>

#include "ui/print/PagePrintout.h"

class CMainFrame;

namespace velmora::ui {

// Prints the editor text of `frame`'s page in the frame's editor font, titled with the page's
// name. False when nothing was printed (message 61702 already shown where the printer could not
// be opened, nothing shown when the dialog was cancelled).
bool PrintOpenPage(CMainFrame& frame, ui::PrintTarget target, const wxString& printerName = {});

// Makes `frame` answer ID_FILE_PRINT and ID_FILE_PRINT_DIRECT. No menu item sends them; they
// are reachable as commands.
void BindPrintCommands(CMainFrame& frame);

}  // namespace velmora::ui
