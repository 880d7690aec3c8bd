/*
 * Runs a one-shot timer that each key press, click or focus gain starts again; when it runs out,
 * the caret period is set to 0, and the next input restores the period read at construction.
 */
#include "ui/frame/CaretBlinkTimeout.h"

#include <wx/stc/stc.h>

#include "ui/frame/CaretBlinkSetting.h"

namespace velmora::ui {

CaretBlinkTimeout::CaretBlinkTimeout(wxStyledTextCtrl* editor)
    : m_editor(editor), m_timeout(this), m_blinkPeriodMs(editor->GetCaretPeriod()) {
  const CaretBlinkSetting setting = SystemCaretBlinkSetting();
  m_timeoutMs = setting.timeoutMs;
  // With blinking turned off nothing is bound, so no input can start it again.
  if (!setting.blinks) {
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
  // Without Skip the editor itself would not get the key or click.
  event.Skip();
}

// The caret stays on, still.
void CaretBlinkTimeout::OnTimeout(wxTimerEvent&) { m_editor->SetCaretPeriod(0); }

}  // namespace velmora::ui
