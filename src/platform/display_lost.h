// A lost connection to the display (the X server went away) ends the process from inside
// the windowing library, with no chance to close the windows. The handler set here runs
// first, on the thread that noticed, so the tool can save its files.
#pragma once

namespace glyphgrab {

// Installs `handler` for every display connection of the platform services; the process
// still ends once it returns.
void SetDisplayLostHandler(void (*handler)());

}  // namespace glyphgrab
