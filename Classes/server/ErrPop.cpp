#include "server/ErrPop.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "shell/PopupBuilder.h"

namespace {

constexpr float kTitleAbove = 40;
constexpr float kMessageAbove = 0;
constexpr float kButtonBelow = 52;  // the button clear of the bottom border

}  // namespace

bool ErrPop::show(eng::Scene& scene, const ErrPopTable& table, int code, bool japanese, std::function<void()> onOk,
                  const ErrPopLook& look) {
  return show(scene, table.texts(code, japanese), std::move(onOk), look);
}

bool ErrPop::show(eng::Scene& scene, const ErrPopText& text, std::function<void()> onOk, const ErrPopLook& look) {
  // Unless the scene says otherwise, an error may come up over any other popup, never
  // over a second error.
  if (!scene.modals().hasRule(kKind)) scene.modals().allow(kKind, {eng::ModalLayer::kAnyOther});
  if (!scene.modals().mayOpen(kKind)) return false;
  PopupDescription description;
  description.frame = "popupB.png";
  description.frameScale = look.backgroundScale;
  description.parts = {
      PopupDescription::Text{.text = text.title, .size = look.titleSize, .offset = {0, kTitleAbove}, .tag = kTitleTag},
      PopupDescription::Text{.text = text.message,
                             .size = kMessageSize,
                             .color = eng::colors::kRed,
                             .offset = {0, kMessageAbove},
                             .tag = kMessageTag}};
  description.buttonsOffset = {0, -kButtonBelow};
  description.buttonsTag = kMenuTag;
  description.answer = [onOk = std::move(onOk)](bool) {
    if (onOk) onOk();
  };
  auto popup = PopupBuilder::build(description);
  if (!popup) {
    eng::log("error popup pictures are missing");
    return false;
  }
  // The key still reaches the scene, which decides what it does under an error.
  return scene.modals().open(
      {.kind = kKind, .node = popup, .zOrder = kZOrder, .tag = kTag, .back = eng::ModalLayer::Back::ToScene});
}

bool ErrPop::isOpen(const eng::Scene& scene) { return scene.modals().isOpen(kKind); }

void ErrPop::close(eng::Scene& scene) { scene.modals().close(kKind); }
