#include "platform/display_lost.h"

#include <X11/Xlib.h>

#include <atomic>

namespace glyphgrab {
namespace {

std::atomic<void (*)()> gHandler{nullptr};

// Xlib ends the process when this returns.
int OnIoError(Display*) {
  if (const auto handler = gHandler.load()) handler();
  return 0;
}

}  // namespace

void SetDisplayLostHandler(void (*handler)()) {
  gHandler = handler;
  XSetIOErrorHandler(OnIoError);
}

}  // namespace glyphgrab
