#include "ui/frame/CaretBlinkTimeout.h"

#include <wx/stc/stc.h>

#include <gtk/gtk.h>

namespace velmora::ui {
namespace {

// GTK's own defaults, for a desktop that publishes none.
constexpr int kDefaultTimeoutSeconds = 10;

}  // namespace

CaretBlinkTimeout::CaretBlinkTimeout(wxStyledTextCtrl* editor)
    : m_editor(editor), m_timeout(this), m_blinkPeriodMs(editor->GetCaretPeriod()) {
  gboolean blink = TRUE;
  gint timeoutSeconds = kDefaultTimeoutSeconds;
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_get(settings, "gtk-cursor-blink", &blink, "gtk-cursor-blink-timeout", &timeoutSeconds, nullptr);
  m_timeoutMs = timeoutSeconds > 0 ? timeoutSeconds * 1000 : kDefaultTimeoutSeconds * 1000;
  if (!blink) {
    m_editor->SetCaretPeriod(0);
    return;
  }
  Bind(wxEVT_TIMER, &CaretBlinkTimeout::OnTimeout, this);
  m_editor->Bind(wxEVT_KEY_DOWN, &CaretBlinkTimeout::OnKey, this);
  m_editor->Bind(wxEVT_LEFT_DOWN, &CaretBlinkTimeout::OnMouse, this);
  m_editor->Bind(wxEVT_MIDDLE_DOWN, &CaretBlinkTimeout::OnMouse, this);
  m_editor->Bind(wxEVT_RIGHT_DOWN, &CaretBlinkTimeout::OnMouse, this);
  m_editor->Bind(wxEVT_SET_FOCUS, &CaretBlinkTimeout::OnFocus, this);
  m_timeout.StartOnce(m_timeoutMs);
}

void CaretBlinkTimeout::OnInput(wxEvent& event) {
  if (m_editor->GetCaretPeriod() != m_blinkPeriodMs) m_editor->SetCaretPeriod(m_blinkPeriodMs);
  m_timeout.StartOnce(m_timeoutMs);
  event.Skip();
}

// The caret stays on, still.
void CaretBlinkTimeout::OnTimeout(wxTimerEvent&) { m_editor->SetCaretPeriod(0); }

}  // namespace velmora::ui
