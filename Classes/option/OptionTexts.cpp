#include "option/OptionTexts.h"

#include <cstdio>

namespace OptionTexts {

namespace {
constexpr unsigned kIdBase = 100000000;
}

std::string nicknameLabel(bool japanese) { return japanese ? "オーナー名" : "Nickname"; }
std::string farmName(bool japanese) { return japanese ? "ホグマイア" : "Hogmire"; }
std::string nameHint(bool japanese) { return japanese ? "※10文字以内" : "※Limited to 20 letters"; }
std::string soundLabel(bool japanese) { return japanese ? "サウンド" : "Sound"; }
std::string pushLabel(bool japanese) { return japanese ? "PUSH通知" : "PushNotification"; }
std::string nameButtonStem(bool japanese) { return japanese ? "popup_button_setting" : "popup_button_ok"; }

std::string ownerId(int ownerNo) {
  // Unsigned arithmetic: a number above the base shows as the wrapped hexadecimal
  // instead of being undefined.
  const unsigned value = kIdBase - static_cast<unsigned>(ownerNo);
  char text[32];
  std::snprintf(text, sizeof text, "ID：%x", value);
  return text;
}

}  // namespace OptionTexts
