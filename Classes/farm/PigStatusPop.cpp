#include "farm/PigStatusPop.h"

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "farm/ArrivalComment.h"
#include "farm/PictureName.h"
#include "farm/StatusClock.h"
#include "shell/GameFont.h"
#include "store/Util.h"

namespace {

using Tags = PigStatusPop;
constexpr int kButtonTag = 1;
constexpr float kFontSize = 12;
constexpr float kStarGap = 17;
constexpr float kFavouriteScale = 0.8f;
constexpr float kFavouriteGap = 30;
// Rows from the top of the popup picture, in points.
constexpr float kMarkX = 28, kMarkFromTop = 28;
constexpr float kPigX = 70, kPigFromTop = 72;
constexpr float kFiguresX = 112;
// The clock has a line of its own under its title: "123時間17分42秒" beside the title would
// run past the popup's edge.
constexpr float kClockTitleFromTop = 38, kClockFromTop = 53, kWeightFromTop = 70;
constexpr float kArrivalFromTop = 125;
constexpr float kTitlesX = 24, kValuesX = 110;
constexpr float kMeterFromTop = 170, kFavouritesFromTop = 198, kGrazingFromTop = 226, kStarsFromTop = 252;
constexpr float kFarmerX = 36, kBalloonX = 170, kFarmerFromBottom = 40;
// The balloon is drawn a little smaller so the farmer fits beside it.
constexpr float kBalloonScale = 0.85f;

struct Titles {
  const char* duration;
  const char* weight;
  const char* appetite;
  const char* preference;
  const char* grazing;
  const char* grazed;
  const char* notGrazed;
  const char* eatsAnything;
};

const Titles& titles(bool japanese) {
  static const Titles ja{"経過時間", "体重", "満腹度", "好物", "放牧", "放牧済", "未放牧", "何でも食べます"};
  static const Titles en{"Duration", "Weight", "Appetite",   "Preference",
                         "Grazing",  "Grazed", "Not Grazed", "Eats Anything"};
  return japanese ? ja : en;
}

std::string bracketed(const char* title) { return std::string("【") + title + "】"; }

std::shared_ptr<eng::Label> label(const std::string& text, eng::Vec2 at, float size = kFontSize,
                                  eng::Color3B color = eng::colors::kBlack) {
  auto made = eng::Label::create(text, kGameFont, size);
  made->setColor(color);
  made->setAnchorPoint({0, 0.5f});
  made->setPosition(at);
  return made;
}

// Builds the parts on the button; false when a picture is missing.
class Builder {
 public:
  Builder(eng::Node& button, const StatusPopContent& content)
      : button_(button),
        content_(content),
        titles_(titles(content.japanese)),
        height_(button.getContentSize().height),
        width_(button.getContentSize().width) {}

  bool build() {
    addPig();
    addFigures();
    addArrivalComment();
    return addMeter() && addFavourites() && addGrazing() && addStars() && addVaccineMark() && addFarmer();
  }

 private:
  float fromTop(float y) const { return height_ - y; }

  bool sprite(const std::string& name, eng::Vec2 at, int z, int tag, float scale = 1) {
    auto made = eng::Sprite::create(name);
    if (!made) {
      eng::log("status popup picture %s is missing", name.c_str());
      return false;
    }
    made->setPosition(at);
    made->setScale(scale);
    button_.addChild(made, z, tag);
    return true;
  }

  void addPig() {
    // A look without pictures still gets its popup, just without the pig.
    sprite(PictureName::numbered("pig%03d_1.png", content_.look), {kPigX, fromTop(kPigFromTop)}, 1, Tags::kPigTag);
  }

  void addFigures() {
    button_.addChild(label(bracketed(titles_.duration), {kFiguresX, fromTop(kClockTitleFromTop)}), 1);
    auto clock = label(content_.clock, {kFiguresX, fromTop(kClockFromTop)});
    button_.addChild(clock, 1, Tags::kClockTag);
    char weight[96];
    std::snprintf(weight, sizeof weight, "【%s】%dkg", titles_.weight, content_.shownWeight);
    button_.addChild(label(weight, {kFiguresX, fromTop(kWeightFromTop)}), 1, Tags::kWeightTag);
  }

  void addArrivalComment() {
    const std::string& text = content_.arrivalComment;
    std::shared_ptr<eng::Label> comment;
    if (content_.japanese) {
      comment = eng::Label::create(text, kGameFont, kFontSize);
    } else {
      const ArrivalComment::EnglishBox box = ArrivalComment::englishBox(text);
      comment = eng::Label::create(text, kGameFont, box.fontSize, eng::Size(width_ * box.widthShare, 0));
    }
    comment->setColor(eng::colors::kBlack);
    comment->setPosition(width_ / 2, fromTop(kArrivalFromTop));
    button_.addChild(comment, 1, Tags::kArrivalTag);
  }

  void addTitle(const char* title, float y) { button_.addChild(label(bracketed(title), {kTitlesX, fromTop(y)}), 1); }

  bool addMeter() {
    addTitle(titles_.appetite, kMeterFromTop);
    auto frame = eng::Sprite::create("meterframe.png");
    auto bar = eng::Sprite::create(PictureName::numbered("graph_%d.png", content_.meterPicture));
    if (!frame || !bar) {
      eng::log("status popup meter pictures are missing");
      return false;
    }
    const float frameLeft = kValuesX;
    frame->setAnchorPoint({0, 0.5f});
    frame->setPosition(frameLeft, fromTop(kMeterFromTop));
    button_.addChild(frame, 1);
    // The bar shrinks towards the frame's left end.
    bar->setAnchorPoint({0, 0.5f});
    bar->setScaleX(static_cast<float>(content_.fullness));
    bar->setPosition(frameLeft + (frame->getContentSize().width - bar->getContentSize().width) / 2,
                     fromTop(kMeterFromTop));
    button_.addChild(bar, 2, Tags::kMeterTag);
    return true;
  }

  bool addFavourites() {
    addTitle(titles_.preference, kFavouritesFromTop);
    const float y = fromTop(kFavouritesFromTop);
    if (content_.eatsAnything) {
      button_.addChild(label(titles_.eatsAnything, {kValuesX, y}), 1, Tags::kFirstFavouriteTag);
      return true;
    }
    float x = kValuesX + kFavouriteGap / 2;
    int tag = Tags::kFirstFavouriteTag;
    for (const int icon : content_.favourites) {
      if (!sprite(PictureName::numbered("food_%02d.png", icon), {x, y}, 1, tag++, kFavouriteScale)) return false;
      x += kFavouriteGap;
    }
    return true;
  }

  bool addGrazing() {
    addTitle(titles_.grazing, kGrazingFromTop);
    auto state = content_.grazed
                     ? label(titles_.grazed, {kValuesX, fromTop(kGrazingFromTop)}, kFontSize, eng::colors::kRed)
                     : label(titles_.notGrazed, {kValuesX, fromTop(kGrazingFromTop)});
    button_.addChild(state, 1, Tags::kGrazingTag);
    return true;
  }

  bool addStars() {
    const float left = width_ / 2 - kStarGap * (PigStatusPop::kStars - 1) / 2;
    for (int star = 0; star < PigStatusPop::kStars; ++star) {
      const int picture = star < content_.rare ? 1 : 2;
      if (!sprite(PictureName::numbered("star_%d.png", picture), {left + kStarGap * star, fromTop(kStarsFromTop)}, 1,
                  PigStatusPop::kFirstStarTag + star))
        return false;
    }
    return true;
  }

  bool addVaccineMark() {
    if (!content_.vaccinated) return true;
    return sprite("vaccine.png", {kMarkX, fromTop(kMarkFromTop)}, 3, Tags::kVaccineMarkTag);
  }

  bool addFarmer() {
    if (!sprite("ojicon.png", {kFarmerX, kFarmerFromBottom}, 1, 0)) return false;
    if (!sprite("coment.png", {kBalloonX, kFarmerFromBottom}, 1, 0, kBalloonScale)) return false;
    auto comment = eng::Label::create(content_.comment, kGameFont, kFontSize);
    comment->setColor(eng::colors::kBlack);
    comment->setPosition(kBalloonX, kFarmerFromBottom);
    button_.addChild(comment, 2, Tags::kCommentTag);
    return true;
  }

  eng::Node& button_;
  const StatusPopContent& content_;
  const Titles& titles_;
  float height_;
  float width_;
};

eng::Vec2 centre() {
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  return {visible.width / 2, visible.height / 2};
}

}  // namespace

std::shared_ptr<eng::Node> PigStatusPop::create(const StatusPopContent& content, std::function<void()> onClose) {
  auto button = eng::MenuItemImage::create("popupA.png", "popupA.png",
                                           [onClose = std::move(onClose)](eng::MenuItemImage*) { onClose(); });
  if (!button) {
    eng::log("status popup picture popupA.png is missing");
    return nullptr;
  }
  if (!Builder(*button, content).build()) return nullptr;
  auto menu = eng::Menu::create();
  menu->addItem(button, 0, kButtonTag);
  menu->setPosition(centre());
  const std::string arrival = content.arrival;
  const bool japanese = content.japanese;
  eng::Node* clock = button->getChildByTag(kClockTag).get();
  menu->schedule([clock, arrival, japanese](float) { changeLabel(clock, arrival, japanese); }, kClockSeconds,
                 "changeLabel");
  return menu;
}

void PigStatusPop::changeLabel(eng::Node* clock, const std::string& arrival, bool japanese) {
  if (auto* label = dynamic_cast<eng::Label*>(clock))
    label->setString(StatusClock::text(Util::pastTimeCheck(arrival), japanese));
}

eng::Vec2 PigStatusPop::vaccineMarkPlace() {
  // The popup picture is centred; the mark sits at its top left.
  auto picture = eng::Sprite::create("popupA.png");
  const eng::Size size = picture ? picture->getContentSize() : eng::Size(0, 0);
  return centre() + eng::Vec2(kMarkX - size.width / 2, size.height / 2 - kMarkFromTop);
}
