#pragma once

#include <string>

// "bg_hunt_%02d.png" for a hunting ground.
std::string huntBackground(int area);
