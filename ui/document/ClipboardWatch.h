// Tells when the system's clipboard gets a new owner (another program, or this one, copies), so
// that the editor asks what it holds only then, never on the idle updates of the tool bar.
#pragma once

#include <functional>
#include <memory>

namespace velmora::ui {

class ClipboardWatch {
 public:
  // `changed` runs on the main loop after each change, while the watch lives.
  explicit ClipboardWatch(std::function<void()> changed);
  ~ClipboardWatch();
  ClipboardWatch(const ClipboardWatch&) = delete;
  ClipboardWatch& operator=(const ClipboardWatch&) = delete;

 private:
  struct Listener;
  std::unique_ptr<Listener> m_listener;
};

}  // namespace velmora::ui
