#pragma once

// The font every label of the game asks for; the engine maps it to the packaged family.
inline constexpr const char* kGameFont = "Helvetica";
