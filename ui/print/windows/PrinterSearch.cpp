#include "ui/print/PagePrintout.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace velmora::ui {
namespace {

// The printer's name when it takes jobs now: not paused, not deleted, not out of order.
wxString IfTakingJobs(const wchar_t* name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(name), &printer, nullptr)) return {};
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  bool taking = false;
  if (needed && GetPrinterW(printer, 2, buffer.data(), needed, &needed)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    taking = (info->Status & (PRINTER_STATUS_PAUSED | PRINTER_STATUS_PENDING_DELETION | PRINTER_STATUS_ERROR |
                              PRINTER_STATUS_NOT_AVAILABLE | PRINTER_STATUS_OFFLINE)) == 0;
  }
  ClosePrinter(printer);
  return taking ? wxString(name) : wxString();
}

}  // namespace

// The spooler answers at once, or says it cannot: no wait is needed here.
wxString FindUsablePrinter(const wxString& name, int) {
  if (!name.empty()) return IfTakingJobs(name.wc_str());
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring defaultPrinter(size, L'\0');
  if (!GetDefaultPrinterW(defaultPrinter.data(), &size)) return {};
  return IfTakingJobs(defaultPrinter.c_str());
}

}  // namespace velmora::ui
