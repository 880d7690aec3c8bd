// Printing the editor text: the page's text in the editor's font, wrapped to the width of the
// paper and cut into sheets, each with the file name above and "page / pages" below.
#pragma once

#include <wx/font.h>
#include <wx/print.h>
#include <wx/string.h>

#include <functional>
#include <vector>

namespace velmora::ui {

// One printed line: pieces of text, each at its own x (a tab moves the next piece on).
struct PrintedPiece {
  int x = 0;
  wxString text;
};
using PrintedLine = std::vector<PrintedPiece>;

// Widths of the first 1, 2, ... characters of a text, as wxDC::GetPartialTextExtents gives them.
using MeasurePrefixes = std::function<std::vector<int>(const wxString& text)>;

// Lays `text` out in lines no wider than `width`. Line breaks are "\r\n", "\r" and "\n"; tabs
// advance to the next multiple of `tabWidth`. A line that is too wide breaks after its last
// space that fits, else after its last character that fits (text of Japanese has no spaces);
// a character wider than the page stands alone. Empty lines stay; a line break at the very end
// makes no extra line.
std::vector<PrintedLine> LayOutText(const wxString& text, int width, int tabWidth, const MeasurePrefixes& measure);

class PagePrintout : public wxPrintout {
 public:
  // `title` names the print job and heads every sheet.
  PagePrintout(const wxString& text, const wxFont& font, const wxString& title);

  void OnPreparePrinting() override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

  int GetPageCount() const { return m_pageCount; }

 private:
  void MapToMargins();

  wxString m_text;
  wxFont m_font;
  std::vector<PrintedLine> m_lines;
  int m_linesPerPage = 1;
  int m_pageCount = 1;
  int m_lineHeight = 1;
  wxRect m_body;
};

// Where the text is printed.
enum class PrintTarget {
  Dialog,          // after the print dialog (its Cancel prints nothing)
  DefaultPrinter,  // at once, on the default printer
  NamedPrinter,    // at once, on `printerName`
};

// Prints `text` without showing any progress window. When the printer cannot be opened (none by
// that name, none by default, or one that takes no jobs) shows message 61702 and prints
// nothing. True when the pages went to the printer.
bool PrintText(wxWindow* parent, const wxString& text, const wxFont& font, const wxString& title, PrintTarget target,
               const wxString& printerName = {});

// The name of the printer `name` names (empty: the default printer) when it exists and takes
// jobs; empty when it does not, or when the print system does not answer within `timeoutMs`.
wxString FindUsablePrinter(const wxString& name, int timeoutMs = 8000);

}  // namespace velmora::ui
