#include "ui/print/PagePrintout.h"

#include <wx/stopwatch.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <string>

namespace velmora::ui {
namespace {

struct PrinterSearch {
  std::string wanted;  // empty: the default printer
  std::string found;
  bool finished = false;
  bool abandoned = false;
};

gboolean ConsiderPrinter(GtkPrinter* printer, gpointer data) {
  auto* search = static_cast<PrinterSearch*>(data);
  const bool match = search->wanted.empty() ? gtk_printer_is_default(printer)
                                            : search->wanted == gtk_printer_get_name(printer);
  if (!match) return FALSE;
  if (gtk_printer_is_accepting_jobs(printer)) search->found = gtk_printer_get_name(printer);
  return TRUE;  // stop: this is the one
}

void EndSearch(gpointer data) {
  auto* search = static_cast<PrinterSearch*>(data);
  if (search->abandoned) {
    delete search;
  } else {
    search->finished = true;
  }
}

}  // namespace

wxString FindUsablePrinter(const wxString& name, int timeoutMs) {
  // GTK's own search waits for ever when the print system does not answer; this one gives up.
  auto* search = new PrinterSearch;
  search->wanted = name.utf8_string();
  gtk_enumerate_printers(ConsiderPrinter, search, EndSearch, FALSE);
  wxStopWatch clock;
  while (!search->finished && clock.Time() < timeoutMs) {
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(10 * 1000);
  }
  if (!search->finished) {
    search->abandoned = true;  // the search frees it when it ends, if ever
    return {};
  }
  const wxString found = wxString::FromUTF8(search->found);
  delete search;
  return found;
}

}  // namespace velmora::ui
