#pragma once

namespace web {

// A moment of the start-up (the code running, the scene built, the first whole frame) marked
// on the page's clock, beside the page's own marks: the figures read them, and a DevTools
// trace shows them as "hogmire:<name>".
void markStartup(const char* name);

}  // namespace web
