// A frame that shows the resources as the editor builds them: the menu bar, the accelerators,
// the tool bar and the status bar, the pictures at their own size and enlarged, and each dialog
// on request. tools/screenshot-resources.sh drives it to take the pictures under docs/.
//
//   velmora-resource-gallery [--dialog 100|130|131]
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "res/CommandIds.h"
#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace {

using velmora::res::CommandToWxId;

// The pictures: bitmap 128 and the two icons, at their size and four times as large.
class PicturePanel : public wxPanel {
 public:
  explicit PicturePanel(wxWindow* parent) : wxPanel(parent) {
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, &PicturePanel::OnPaint, this);
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxBitmap strip = velmora::ui::LoadToolBarBitmap();
    dc.DrawBitmap(strip, 16, 16);
    // The enlarged strip has the rows from 40 down to the icons at 120: a strip 16 high covers 16
    // to 32 plain and 40 to 104 enlarged.
    dc.DrawBitmap(wxBitmap(strip.ConvertToImage().Scale(strip.GetWidth() * 4, strip.GetHeight() * 4)), 16, 40);
    int x = 16;
    for (unsigned id : {IDR_MAINFRAME, IDR_JSPTYPE}) {
      const wxIcon icon = velmora::ui::LoadResourceIcon(id);
      wxBitmap bitmap;
      bitmap.CopyFromIcon(icon);
      // Four times 32, the side of the grey square; the enlargement is 128 square whatever the
      // icon's own size.
      const wxImage big = bitmap.ConvertToImage().Scale(128, 128);
      dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
      dc.SetPen(*wxTRANSPARENT_PEN);
      // Grey lies behind the first copy only. The second, 40 pixels to the right, is drawn on the
      // white panel, so transparent parts can be judged against both.
      dc.DrawRectangle(x, 120, 32, 32);
      dc.DrawIcon(icon, x, 120);
      dc.DrawIcon(icon, x + 40, 120);
      dc.DrawBitmap(wxBitmap(big), x, 160, true);
      x += 200;
    }
  }
};

class GalleryFrame : public wxFrame {
 public:
  GalleryFrame() : wxFrame(nullptr, wxID_ANY, "Velmora resource gallery", wxPoint(0, 0), wxSize(640, 420)) {
    SetIcon(velmora::ui::LoadResourceIcon(IDR_MAINFRAME));
    SetMenuBar(velmora::ui::CreateMainMenuBar());
    SetAcceleratorTable(velmora::ui::CreateMainAcceleratorTable());
    wxToolBar* toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, CommandToWxId(AFX_IDW_TOOLBAR));
    velmora::ui::LoadMainToolBar(toolBar);
    velmora::ui::CreateMainStatusBar(this);
    new PicturePanel(this);
    GetMenuBar()->Check(CommandToWxId(ID_VIEW_TOOLBAR), true);
    GetMenuBar()->Check(CommandToWxId(ID_VIEW_STATUS_BAR), true);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowDialog(IDD_VERSION); }, CommandToWxId(ID_APP_ABOUT));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowDialog(IDD_OPTION); }, CommandToWxId(ID_VIEW_OPTION));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowDialog(IDD_FIND); }, CommandToWxId(ID_FIND_NEXT));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, CommandToWxId(ID_APP_EXIT));
    // A wxTimer made without an owner receives its own events, hence the binding on the timer and
    // not on the frame.
    m_indicators.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { velmora::ui::UpdateStatusIndicators(GetStatusBar()); });
    m_indicators.Start(200);
  }

  // The dialog runs modally, so the call returns once it is closed; when the template cannot be
  // built, nothing is shown.
  void ShowDialog(unsigned id) {
    wxDialog dialog;
    if (velmora::ui::CreateDialogFromResource(dialog, this, id)) dialog.ShowModal();
  }

 private:
  wxTimer m_indicators;
};

class GalleryApp : public wxApp {
 public:
  bool OnInit() override {
    long dialog = 0;
    wxCmdLineParser parser(argc, argv);
    parser.AddOption("", "dialog", "dialog template to open", wxCMD_LINE_VAL_NUMBER);
    // Parse gives 0 only when the line was understood; after a help request or an error, false
    // ends the program before a window is made.
    if (parser.Parse() != 0) return false;
    // Without the option the variable keeps its 0, which means no dialog.
    parser.Found("dialog", &dialog);
    auto* frame = new GalleryFrame;
    frame->Show();
    // Put off until the event loop runs, so that OnInit can return first and the modal dialog does
    // not hold up start-up.
    if (dialog != 0) frame->CallAfter([frame, dialog] { frame->ShowDialog(static_cast<unsigned>(dialog)); });
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(GalleryApp);
