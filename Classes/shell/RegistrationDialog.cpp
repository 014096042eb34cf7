/*
 * Builds the dialog that asks for the owner's name. show makes the name box, describes the panel
 * around it and lets PopupBuilder turn that into one node. The scene is touched only after this
 * has worked, so a failed show adds nothing. Later the pieces are reached by tag through part,
 * which looks inside the dialog node.
 */
#include "shell/RegistrationDialog.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/TextBox.h"
#include "server/OwnerRegistration.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"

namespace {

// The members point to string literals, which live for the whole run, so the struct can be copied
// and returned freely.
struct DialogTexts {
  const char* prompt;
  const char* caption;
  const char* gameName;
  const char* placeholder;
};

DialogTexts dialogTexts(bool japanese) {
  if (japanese) return {"まずはオーナー名の設定だ", "オーナー名", "ホグマイア", "10文字以内で入力"};
  return {"Your name is?", "Nickname", "Hogmire", "Limited to 20 letters"};
}

// The panel's centre; everything else is placed from it.
constexpr float kPanelY = 190;
// Wrapped inside the bubble: the refusals and the reception hint are longer than the prompt.
constexpr float kPromptWidth = 176;
constexpr eng::Vec2 kPrompt{193, 402};  // in the bubble, on the screen

// A picture beside the dialog; a missing one is logged and left out.
void place(eng::Node& scene, const char* picture, float x, float y, int tag) {
  auto sprite = eng::Sprite::create(picture);
  if (!sprite) {
    eng::log("picture %s is missing", picture);
    return;
  }
  sprite->setPosition(x, y);
  scene.addChild(sprite, RegistrationDialog::kZOrder, tag);
}

std::shared_ptr<eng::TextBox> nameBox(const char* placeholder) {
  auto box = eng::TextBox::create(eng::Size(186, 30), "nyuryoku.png");
  if (!box) return nullptr;
  box->setPlaceholder(placeholder);
  box->setFontName(kGameFont);
  box->setFontSize(10);
  box->setFontColor(eng::colors::kBlack);
  box->setPlaceholderFontColor(eng::colors::kBlack);
  // The same limit goes in for both languages, since nameBox is not told which one is shown.
  box->setMaxLength(OwnerRegistration::kEnglishLimit);
  box->setReturnType(eng::ReturnKeyType::Done);
  return box;
}

PopupDescription::Text text(const std::string& words, float size, const eng::Vec2& offset, int tag) {
  return {.text = words, .size = size, .offset = offset, .z = 3, .tag = tag};
}

}  // namespace

bool RegistrationDialog::show(eng::Node& scene, bool japanese, float up, std::function<void()> onOk) {
  const DialogTexts texts = dialogTexts(japanese);
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  auto box = nameBox(texts.placeholder);
  if (!box) {
    eng::log("registration dialog pictures are missing");
    return false;
  }
  PopupDescription description;
  description.frame = "popupA.png";
  description.frameTag = kPanelTag;
  description.centre = eng::Vec2(cx, kPanelY + up);
  // kPrompt is a screen position but parts take offsets, so the panel's centre is subtracted: at a
  // visible width of 320, cx is 160 and the offset is {33, 212}. up is left out because it already
  // raises the centre, and the prompt with it.
  auto prompt = text(texts.prompt, 15, {kPrompt.x - cx, kPrompt.y - kPanelY}, kPromptTag);
  prompt.wrapWidth = kPromptWidth;
  description.parts = {
      PopupDescription::Picture{
          .name = "menubar05_1.png", .offset = {0, 125}, .z = 2, .tag = kTitleBarTag, .optional = true},
      prompt, text(texts.caption, 20, {0, 72}, kCaptionTag),
      PopupDescription::Element{.node = box, .offset = {0, 35}, .z = 3, .tag = kNameBoxTag},
      text(texts.gameName, 20, {55, -2}, kGameNameTag)};
  description.buttonsOffset = {0, -55};
  description.buttonsZ = 3;
  description.buttonsTag = kOkMenuTag;
  // OK is the only button, so the flag says nothing and is dropped. onOk is called unchecked and
  // must hold a function.
  description.answer = [press = std::move(onOk)](bool) { press(); };
  auto dialog = PopupBuilder::build(description);
  if (!dialog) {
    eng::log("registration dialog pictures are missing");
    return false;
  }
  // Icon and bubble share the dialog's z, so they must be added first: the prompt belongs to the
  // dialog and has to be drawn over the bubble.
  place(scene, "ojicon.png", 45, 400 + up, kIconTag);
  place(scene, "coment2.png", 188, 400 + up, kBubbleTag);
  scene.addChild(dialog, kZOrder, kDialogTag);
  return true;
}

// kIconTag and kBubbleTag are not found this way, as those pictures are children of the scene.
std::shared_ptr<eng::Node> RegistrationDialog::part(const eng::Node& scene, int tag) {
  auto dialog = scene.getChildByTag(kDialogTag);
  return dialog ? dialog->getChildByTag(tag) : nullptr;
}
