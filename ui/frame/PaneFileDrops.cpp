/*
 * Passes files dropped on the editor or on a pane to the frame as a wxDropFilesEvent. The editor's
 * target accepts both files and text and hands the text back to the editor's own drag methods; a
 * pane's target accepts files alone. Both end in SendDroppedFiles, so the frame handles these
 * files with one event handler.
 */
#include "ui/frame/PaneFileDrops.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/event.h>
#include <wx/stc/stc.h>
#include <wx/window.h>

namespace velmora::ui {
namespace {

class EditorDropTarget : public wxDropTarget {
 public:
  // The target owns the composite; the two pointers are kept so that OnData can read the part that
  // was filled. Files are the preferred format, chosen when a source offers both.
  EditorDropTarget(wxStyledTextCtrl* editor, wxWindow* frame) : m_editor(editor), m_frame(frame) {
    auto* data = new wxDataObjectComposite;
    m_files = new wxFileDataObject;
    m_text = new wxTextDataObject;
    data->Add(m_files, true);
    data->Add(m_text);
    SetDataObject(data);
  }

  // The editor hears only of drags without files, since it has no use for a file's drop position.
  wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override {
    return CarriesFiles() ? wxDragCopy : m_editor->DoDragEnter(x, y, def);
  }
  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override {
    return CarriesFiles() ? wxDragCopy : m_editor->DoDragOver(x, y, def);
  }
  void OnLeave() override { m_editor->DoDragLeave(); }

  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override {
    // GetData copies the dropped data into the composite, so it must come before the received
    // format or either part is read.
    if (!GetData()) return wxDragNone;
    auto* data = static_cast<wxDataObjectComposite*>(GetDataObject());
    if (data->GetReceivedFormat() == wxDF_FILENAME) {
      SendDroppedFiles(m_frame, m_files->GetFilenames());
      return wxDragCopy;
    }
    return m_editor->DoDropText(x, y, m_text->GetText()) ? def : wxDragNone;
  }

 private:
  // Compares the formats on offer with the accepted ones, which works during the drag, before any
  // data has been fetched.
  bool CarriesFiles() { return GetMatchingPair() == wxDF_FILENAME; }

  wxStyledTextCtrl* m_editor;
  wxWindow* m_frame;
  wxFileDataObject* m_files;  // owned by the composite
  wxTextDataObject* m_text;
};

class PaneDropTarget : public wxFileDropTarget {
 public:
  explicit PaneDropTarget(wxWindow* frame) : m_frame(frame) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
    SendDroppedFiles(m_frame, files);
    return true;
  }

 private:
  wxWindow* m_frame;
};

}  // namespace

// The new target replaces the editor's own, which is why EditorDropTarget forwards text to the
// editor. The window owns its target from here on.
void ForwardFileDropsOnEditor(wxStyledTextCtrl* editor, wxWindow* frame) {
  if (editor && frame) editor->SetDropTarget(new EditorDropTarget(editor, frame));
}

void ForwardFileDropsOnPane(wxWindow* pane, wxWindow* frame) {
  if (!pane || !frame) return;
  // Each window deletes its own target, so each gets a separate one. Only children present at the
  // time of the call are reached.
  pane->SetDropTarget(new PaneDropTarget(frame));
  // The windows inside it (the browser) each get their own drops first.
  for (wxWindow* child : pane->GetChildren()) ForwardFileDropsOnPane(child, frame);
}

void SendDroppedFiles(wxWindow* frame, const wxArrayString& files) {
  if (files.empty()) return;
  auto* names = new wxString[files.size()];  // the event deletes them
  for (size_t i = 0; i < files.size(); ++i) names[i] = files[i];
  // The event is handled before this function returns and frees the names as it goes out of scope,
  // so a handler that needs them later must copy them.
  wxDropFilesEvent event(wxEVT_DROP_FILES, static_cast<int>(files.size()), names);
  event.SetEventObject(frame);
  frame->GetEventHandler()->ProcessEvent(event);
}

}  // namespace velmora::ui
