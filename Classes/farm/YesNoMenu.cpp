/*
 * Builds a two-button menu that reports either press through one function. Each button holds its
 * own copy of `answer`, so the caller need not keep the original.
 */
#include "farm/YesNoMenu.h"

#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

std::shared_ptr<eng::Menu> YesNoMenu::create(std::function<void(bool yes)> answer) {
  auto yes = eng::MenuItemImage::create("popup_button_yes.png", "popup_button_yes_.png",
                                        [answer](eng::MenuItemImage*) { answer(true); });
  auto no = eng::MenuItemImage::create("popup_button_no.png", "popup_button_no_.png",
                                       [answer](eng::MenuItemImage*) { answer(false); });
  // Both buttons are checked before the menu is made, so a question never appears with a single
  // choice.
  if (!yes || !no) {
    eng::log("yes and no button pictures are missing");
    return nullptr;
  }
  auto menu = eng::Menu::create({yes, no});
  menu->alignItemsHorizontallyWithPadding(kPadding);
  return menu;
}
