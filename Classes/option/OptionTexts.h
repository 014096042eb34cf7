#pragma once

#include <string>

// The words of the settings popup in both languages, and the owner's ID line.
namespace OptionTexts {

std::string nicknameLabel(bool japanese);
// Beside the name box, so the name reads as the name of the player's farm.
std::string farmName(bool japanese);
std::string nameHint(bool japanese);
std::string soundLabel(bool japanese);
std::string pushLabel(bool japanese);
// The name button's picture stem: "popup_button_setting" or "popup_button_ok".
std::string nameButtonStem(bool japanese);

// "ID：%x" of 100000000 minus the owner number, so owner numbers do not show as counts.
std::string ownerId(int ownerNo);

}  // namespace OptionTexts
