#pragma once

#include <functional>
#include <memory>

namespace eng {
class Node;
}

// The first start's dialog for the owner's name: the farmer and his speech bubble (the
// prompt), and a panel with the caption, the name box, the game's name and OK. Built
// from one popup description; the farmer's icon and bubble lie apart, under the panel.
class RegistrationDialog {
 public:
  static constexpr int kPromptTag = 10;
  static constexpr int kNameBoxTag = 11;
  static constexpr int kOkMenuTag = 12;
  static constexpr int kIconTag = 13;
  static constexpr int kBubbleTag = 14;
  static constexpr int kTitleBarTag = 15;
  static constexpr int kPanelTag = 16;
  static constexpr int kCaptionTag = 17;
  static constexpr int kGameNameTag = 18;
  static constexpr int kDialogTag = 19;
  static constexpr int kZOrder = 1;

  // Adds the icon, the bubble and the dialog (tagged kDialogTag) to the scene, raised by
  // `up` on a tall screen; false (logged) when the panel, the name box or OK is missing.
  static bool show(eng::Node& scene, bool japanese, float up, std::function<void()> onOk);
  // The dialog's part of that tag, nullptr when the dialog is not shown.
  static std::shared_ptr<eng::Node> part(const eng::Node& scene, int tag);
};
