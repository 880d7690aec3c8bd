// The X server's keyboard indicators (Kana, Scroll Lock and the like), set by the tests.
#pragma once

namespace velmora::test {

// Lights or darkens the named indicator and waits until the server has done it.
void SetKeyboardIndicator(const char* name, bool on);

}  // namespace velmora::test
