#include "platform/desktop/PurchaseDialog.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"

namespace platform {

namespace {

struct DialogTexts {
  const char* title;
  std::string message;
  const char* buy;
  const char* cancel;
};

DialogTexts textsFor(const std::string& productId) {
  if (eng::Application::shared().getCurrentLanguage() == eng::kLanguageJapanese) {
    return {"ストア", "ポイントパック「" + productId + "」を購入しますか？", "購入する", "キャンセル"};
  }
  return {"Store", "Buy the point pack \"" + productId + "\"?", "Buy", "Cancel"};
}

constexpr int kBuy = 1;
constexpr int kCancel = 0;

}  // namespace

bool PurchaseDialog::confirm(const std::string& productId, SDL_Window* parent) {
  const DialogTexts texts = textsFor(productId);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, texts.cancel},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kBuy, texts.buy},
  };
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, parent, texts.title, texts.message.c_str(),
                                SDL_arraysize(buttons), buttons, nullptr};
  int pressed = kCancel;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    eng::log("desktop: cannot show the store dialog (%s); purchase cancelled", SDL_GetError());
    return false;
  }
  return pressed == kBuy;
}

void PurchaseDialog::answerPending(Queue& queue, SDL_Window* parent) {
  while (!queue.empty()) {
    const std::string productId = queue.front();
    queue.pop_front();
    const bool bought = confirm(productId, parent);
    eng::Application::shared().deliverPurchaseResult(bought, productId);
  }
}

}  // namespace platform
