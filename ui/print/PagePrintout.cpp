/*
 * Prints plain text with a title, a rule and a page number on every sheet. PrintText settles the
 * printer and starts wxPrinter, which calls PagePrintout back. OnPreparePrinting lays out the
 * whole text once into lines of positioned pieces and counts the pages; the page methods only read
 * that result, so it has to run first. LayOutText gets its widths through a callback and needs no
 * device context itself.
 */
#include "ui/print/PagePrintout.h"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace velmora::ui {
namespace {

// Margins of every sheet, in millimetres.
constexpr int kMarginMm = 15;

// Splits at "\r", "\n" or "\r\n". A final line break adds no empty line: "a\r\nb\n" gives "a" and
// "b", while empty text still gives one empty line.
std::vector<wxString> SplitLogicalLines(const wxString& text) {
  std::vector<wxString> lines;
  wxString line;
  for (std::size_t i = 0; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// For a string, `measure` gives the width of each prefix, entry i covering characters 0 to i.
// Piece positions count from the left edge of the body.
std::vector<PrintedLine> LayOutText(const wxString& text, int width, int tabWidth, const MeasurePrefixes& measure) {
  std::vector<PrintedLine> result;
  for (const wxString& logical : SplitLogicalLines(text)) {
    PrintedLine current;
    int x = 0;
    auto flush = [&] {
      result.push_back(std::move(current));
      current.clear();
      x = 0;
    };
    // The '\0' turns off wxSplit's escape character, so that backslashes in the text stay as they
    // are.
    const wxArrayString segments = wxSplit(logical, '\t', '\0');
    for (std::size_t k = 0; k < segments.size(); ++k) {
      if (k > 0) {
        // Goes to the next stop even from a stop: with stops every 64, x = 70 and x = 64 both lead
        // to 128.
        x = tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x;
        if (x > width) flush();
      }
      wxString rest = segments[k];
      while (!rest.empty()) {
        const std::vector<int> widths = measure(rest);
        // Counts the characters that fit from x on: with width 100, x = 40 and prefixes 30, 55,
        // 70, the ends are 70, 95 and 110, so two fit.
        std::size_t fit = 0;
        while (fit < rest.length() && fit < widths.size() && x + widths[fit] <= width) ++fit;
        if (fit == rest.length()) {
          current.push_back({x, rest});
          x += widths.empty() ? 0 : widths.back();
          break;
        }
        if (fit == 0) {
          if (x > 0) {  // nothing more fits on this line: go on with the next
            flush();
            continue;
          }
          // Taking at least one character shortens the rest on each pass, without which the loop
          // would not end.
          fit = 1;  // one character wider than the page
        }
        // Breaks after the last space that fits, which stays on the upper line: "hello world" with
        // 8 characters fitting becomes "hello " and "world". With no space, or only a leading one,
        // the word is cut where the line is full.
        const std::size_t space = rest.Left(fit).find_last_of(' ');
        const std::size_t cut = space != wxString::npos && space > 0 ? space + 1 : fit;
        current.push_back({x, rest.Left(cut)});
        if (cut == rest.length()) {  // a lone character too wide for the page: it ends the line
          x += widths[cut - 1];
          break;
        }
        flush();
        rest = rest.Mid(cut);
      }
    }
    // Also runs for an empty logical line, which thus becomes a blank printed line.
    flush();
  }
  return result;
}

PagePrintout::PagePrintout(const wxString& text, const wxFont& font, const wxString& title)
    : wxPrintout(title), m_text(text), m_font(font) {}

void PagePrintout::MapToMargins() {
  wxPageSetupDialogData setup;
  setup.SetMarginTopLeft(wxPoint(kMarginMm, kMarginMm));
  setup.SetMarginBottomRight(wxPoint(kMarginMm, kMarginMm));
  // One logical unit is one screen pixel, so the font prints as large as the editor shows it.
  MapScreenSizeToPageMargins(setup);
  // Valid only under the mapping just set, as it is in the same logical units.
  m_body = GetLogicalPageMarginsRect(setup);
}

void PagePrintout::OnPreparePrinting() {
  wxDC* dc = GetDC();
  if (!dc) return;
  MapToMargins();
  dc->SetFont(m_font);
  // At least 1, because the line height is a divisor below.
  m_lineHeight = std::max(1, dc->GetCharHeight());
  // The editor's tab stops: every eight average character widths.
  const int tabWidth = 8 * std::max(1, dc->GetCharWidth());
  m_lines = LayOutText(m_text, m_body.GetWidth(), tabWidth, [dc](const wxString& piece) {
    wxArrayInt widths;
    dc->GetPartialTextExtents(piece, widths);
    return std::vector<int>(widths.begin(), widths.end());
  });
  // A head line and a foot line, each with half a line's space before the text.
  const int textHeight = m_body.GetHeight() - 3 * m_lineHeight;
  // With a body 1000 high and lines of 16, 952 remain for text, which gives 59 lines.
  m_linesPerPage = std::max(1, textHeight / m_lineHeight);
  // Rounds up: 120 lines at 59 a page make 3 pages.
  m_pageCount = std::max<int>(1, static_cast<int>((m_lines.size() + m_linesPerPage - 1) / m_linesPerPage));
}

bool PagePrintout::HasPage(int page) { return page >= 1 && page <= m_pageCount; }

void PagePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = m_pageCount;
  *pageFrom = 1;
  *pageTo = m_pageCount;
}

bool PagePrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  // The range check also keeps the index of the first line, computed from page - 1, from going
  // below zero.
  if (!dc || !HasPage(page)) return false;
  MapToMargins();
  dc->SetFont(m_font);
  dc->SetTextForeground(*wxBLACK);
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  const int left = m_body.GetLeft();
  const int top = m_body.GetTop();
  dc->DrawText(GetTitle(), left, top);
  dc->SetPen(wxPen(*wxBLACK, 1));
  // For a line height of 16 the rule lies 20 below the top and the text starts at 24.
  const int rule = top + m_lineHeight + m_lineHeight / 4;
  dc->DrawLine(left, rule, m_body.GetRight(), rule);

  const int textTop = top + m_lineHeight + m_lineHeight / 2;
  const std::size_t first = static_cast<std::size_t>(page - 1) * m_linesPerPage;
  for (std::size_t i = first; i < m_lines.size() && i < first + m_linesPerPage; ++i) {
    const int y = textTop + static_cast<int>(i - first) * m_lineHeight;
    for (const PrintedPiece& piece : m_lines[i]) dc->DrawText(piece.text, left + piece.x, y);
  }

  const wxString folio = wxString::Format("%d / %d", page, m_pageCount);
  wxCoord folioWidth = 0;
  wxCoord folioHeight = 0;
  dc->GetTextExtent(folio, &folioWidth, &folioHeight);
  dc->DrawText(folio, left + (m_body.GetWidth() - folioWidth) / 2, m_body.GetBottom() - folioHeight);
  return true;
}

bool PrintText(wxWindow* parent, const wxString& text, const wxFont& font, const wxString& title, PrintTarget target,
               const wxString& printerName) {
  // Returns false so that a caller can report and leave in one statement.
  auto failed = [parent] {
    wxMessageBox(ResourceString(AFX_IDP_FAILED_TO_START_PRINT), ResourceString(AFX_IDS_APP_TITLE),
                 wxOK | wxICON_EXCLAMATION, parent);
    return false;
  };
  wxPrintDialogData dialogData;
  if (target != PrintTarget::Dialog) {
    // Named, or found as the default: an unknown name would otherwise print on the default.
    if (target == PrintTarget::NamedPrinter && printerName.empty()) return failed();
    const wxString printer = FindUsablePrinter(target == PrintTarget::NamedPrinter ? printerName : wxString());
    if (printer.empty()) return failed();
    dialogData.GetPrintData().SetPrinterName(printer);
  }
  wxPrinter printer(&dialogData);
  PagePrintout printout(text, font, title);
  if (printer.Print(parent, &printout, target == PrintTarget::Dialog)) return true;
  // A cancelled dialog also ends here, but is no error and shows no message.
  if (wxPrinter::GetLastError() == wxPRINTER_ERROR) failed();
  return false;
}

}  // namespace velmora::ui
