/*
 * Lays out a pig's popup as a list of text and picture parts, has PopupBuilder turn the list into
 * nodes, then keeps one label running. Describer fills the parts of the description that create
 * owns, measuring the frame first because each position is worked out from its size. Nothing is
 * built until every row is described, so a failure on the way leaves no half-made popup. After
 * building, the clock is found again by its tags: the button under the menu, then the label under
 * the button.
 */
#include "farm/PigStatusPop.h"

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "farm/ArrivalComment.h"
#include "farm/PictureName.h"
#include "farm/StatusClock.h"
#include "shell/PopupBuilder.h"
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
// The FromTop values grow downwards and at() turns them over, so a larger number is a lower row.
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

// Both tables are static, so the reference a Describer keeps stays valid and the chosen language
// costs no copy.
const Titles& titles(bool japanese) {
  static const Titles ja{"経過時間", "体重", "満腹度", "好物", "放牧", "放牧済", "未放牧", "何でも食べます"};
  static const Titles en{"Duration", "Weight", "Appetite",   "Preference",
                         "Grazing",  "Grazed", "Not Grazed", "Eats Anything"};
  return japanese ? ja : en;
}

std::string bracketed(const char* title) { return std::string("【") + title + "】"; }

// Describes the parts on the popup button, placed as on the frame picture: x from its left
// edge, rows from its top.
class Describer {
 public:
  using Text = PopupDescription::Text;
  using Picture = PopupDescription::Picture;

  // Members are set in the order they are declared below, not in the order of this list. The frame
  // is measured from the description as it stands now, so anything that changes the frame has to
  // be set before the Describer is made.
  Describer(PopupDescription& description, const StatusPopContent& content)
      : parts_(description.parts),
        content_(content),
        titles_(titles(content.japanese)),
        size_(PopupBuilder::frameSize(description)) {}

  // False when a picture the popup needs is missing.
  bool describe() {
    // A frame of zero width counts as missing. Stopping here matters because every later offset is
    // derived from this size.
    if (size_.width == 0) return false;
    addPig();
    addFigures();
    addArrivalComment();
    if (!addMeter()) return false;
    addFavourites();
    addGrazing();
    addStars();
    addVaccineMark();
    addFarmer();
    return true;
  }

 private:
  // Part offsets count from the frame's centre with y upwards. On a frame of 300 by 280 points,
  // at(70, 72) gives 70 - 150 = -80 and 140 - 72 = 68: left of the centre and above it.
  eng::Vec2 at(float x, float fromTop) const { return {x - size_.width / 2, size_.height / 2 - fromTop}; }

  // The anchor is the middle of the left edge, so x is where the text begins and titles of
  // different lengths line up. Tag -1 is for labels that are not looked up later.
  void label(const std::string& text, eng::Vec2 offset, int tag = -1, eng::Color3B color = eng::colors::kBlack) {
    parts_.push_back(
        Text{.text = text, .size = kFontSize, .color = color, .offset = offset, .anchor = {0, 0.5f}, .tag = tag});
  }

  void picture(const std::string& name, eng::Vec2 offset, int z, int tag, float scale = 1) {
    parts_.push_back(Picture{.name = name, .offset = offset, .scale = scale, .z = z, .tag = tag});
  }

  void addPig() {
    // A look without pictures still gets its popup, just without the pig.
    parts_.push_back(Picture{.name = PictureName::numbered("pig%03d_1.png", content_.look),
                             .offset = at(kPigX, kPigFromTop),
                             .tag = Tags::kPigTag,
                             .optional = true});
  }

  void addFigures() {
    label(bracketed(titles_.duration), at(kFiguresX, kClockTitleFromTop));
    label(content_.clock, at(kFiguresX, kClockFromTop), Tags::kClockTag);
    char weight[96];
    // snprintf cuts the text at the buffer's size, so a long title or number cannot run over it.
    std::snprintf(weight, sizeof weight, "【%s】%dkg", titles_.weight, content_.shownWeight);
    label(weight, at(kFiguresX, kWeightFromTop), Tags::kWeightTag);
  }

  void addArrivalComment() {
    Text comment{.text = content_.arrivalComment,
                 .size = kFontSize,
                 .offset = at(size_.width / 2, kArrivalFromTop),
                 .tag = Tags::kArrivalTag};
    // English text takes its size and wrap width from englishBox, the width being a share of the
    // frame. Japanese text keeps the common size and gets no wrap width here.
    if (!content_.japanese) {
      const ArrivalComment::EnglishBox box = ArrivalComment::englishBox(content_.arrivalComment);
      comment.size = box.fontSize;
      comment.wrapWidth = size_.width * box.widthShare;
    }
    parts_.push_back(comment);
  }

  void addTitle(const char* title, float y) { label(bracketed(title), at(kTitlesX, y)); }

  bool addMeter() {
    addTitle(titles_.appetite, kMeterFromTop);
    const std::string bar = PictureName::numbered("graph_%d.png", content_.meterPicture);
    const eng::Size frameSize = PopupBuilder::pictureSize("meterframe.png");
    const eng::Size barSize = PopupBuilder::pictureSize(bar);
    // Both widths are needed for the bar's place below. The title is already in the list when this
    // fails, which does no harm because create then drops the whole description.
    if (frameSize.width == 0 || barSize.width == 0) {
      eng::log("status popup meter pictures are missing");
      return false;
    }
    // The frame starts at kValuesX and the bar is inset by half the difference in width. With a
    // frame of 120 and a bar of 100 the bar starts at 110 + 10 = 120, and a fullness of 0.5 draws
    // it 50 wide from there.
    parts_.push_back(Picture{.name = "meterframe.png", .offset = at(kValuesX, kMeterFromTop), .anchor = {0, 0.5f}});
    // The bar shrinks towards the frame's left end.
    parts_.push_back(Picture{.name = bar,
                             .offset = at(kValuesX + (frameSize.width - barSize.width) / 2, kMeterFromTop),
                             .z = 2,
                             .tag = Tags::kMeterTag,
                             .anchor = {0, 0.5f},
                             .widthScale = static_cast<float>(content_.fullness)});
    return true;
  }

  void addFavourites() {
    addTitle(titles_.preference, kFavouritesFromTop);
    // The sentence takes the tag of the first icon, so a lookup by that tag finds whichever of the
    // two is shown.
    if (content_.eatsAnything) {
      label(titles_.eatsAnything, at(kValuesX, kFavouritesFromTop), Tags::kFirstFavouriteTag);
      return;
    }
    // The first icon is placed at 110 + 15 = 125 and the next at 155, with tags 21 and 22. An
    // empty list leaves the title alone on its row.
    float x = kValuesX + kFavouriteGap / 2;
    int tag = Tags::kFirstFavouriteTag;
    for (const int icon : content_.favourites) {
      picture(PictureName::numbered("food_%02d.png", icon), at(x, kFavouritesFromTop), 1, tag++, kFavouriteScale);
      x += kFavouriteGap;
    }
  }

  void addGrazing() {
    addTitle(titles_.grazing, kGrazingFromTop);
    if (content_.grazed)
      label(titles_.grazed, at(kValuesX, kGrazingFromTop), Tags::kGrazingTag, eng::colors::kRed);
    else
      label(titles_.notGrazed, at(kValuesX, kGrazingFromTop), Tags::kGrazingTag);
  }

  void addStars() {
    // Half of the four gaps, 34 points, lies on each side of the middle. On a frame 300 wide the
    // stars stand at 116, 133, 150, 167 and 184.
    const float left = size_.width / 2 - kStarGap * (PigStatusPop::kStars - 1) / 2;
    for (int star = 0; star < PigStatusPop::kStars; ++star) {
      // A rare of 3 gives star_1 to the first three places and star_2 to the other two. Values
      // under 0 or over 5 simply give one picture throughout.
      const int shown = star < content_.rare ? 1 : 2;
      picture(PictureName::numbered("star_%d.png", shown), at(left + kStarGap * star, kStarsFromTop), 1,
              PigStatusPop::kFirstStarTag + star);
    }
  }

  void addVaccineMark() {
    if (content_.vaccinated) picture("vaccine.png", at(kMarkX, kMarkFromTop), 3, Tags::kVaccineMarkTag);
  }

  void addFarmer() {
    // The farmer's row is set from the bottom, so it is turned into a distance from the top for
    // at(), which then yields 40 - height / 2.
    const float fromTop = size_.height - kFarmerFromBottom;
    picture("ojicon.png", at(kFarmerX, fromTop), 1, 0);
    picture("coment.png", at(kBalloonX, fromTop), 1, 0, kBalloonScale);
    parts_.push_back(Text{.text = content_.comment,
                          .size = kFontSize,
                          .offset = at(kBalloonX, fromTop),
                          .z = 2,
                          .tag = Tags::kCommentTag});
  }

  // The parts and the content are references to the caller's objects, so a Describer must not
  // outlive the call that made it.
  std::vector<PopupDescription::Part>& parts_;
  const StatusPopContent& content_;
  const Titles& titles_;
  const eng::Size size_;
};

}  // namespace

std::shared_ptr<eng::Node> PigStatusPop::create(const StatusPopContent& content, std::function<void()> onClose) {
  PopupDescription description;
  description.frameTag = kButtonTag;
  description.buttons = PopupDescription::Buttons::None;
  description.onPress = std::move(onClose);
  // The Describer is a temporary; what it leaves behind is the parts it wrote into the
  // description.
  if (!Describer(description, content).describe()) {
    eng::log("status popup pictures are missing");
    return nullptr;
  }
  auto menu = PopupBuilder::build(description);
  const auto button = menu ? menu->getChildByTag(kButtonTag) : nullptr;
  if (!button) return nullptr;
  // Copied because the scheduled callback runs long after the caller's content may be gone.
  const std::string arrival = content.arrival;
  const bool japanese = content.japanese;
  // The raw pointer is good only while the label stays under the button. The callback is scheduled
  // on the menu that holds both, so taking the label out alone would leave it dangling.
  eng::Node* clock = button->getChildByTag(kClockTag).get();
  menu->schedule([clock, arrival, japanese](float) { changeLabel(clock, arrival, japanese); }, kClockSeconds,
                 "changeLabel");
  return menu;
}

void PigStatusPop::changeLabel(eng::Node* clock, const std::string& arrival, bool japanese) {
  // A null node or one that is not a label is passed over without a word.
  if (auto* label = dynamic_cast<eng::Label*>(clock))
    label->setString(StatusClock::text(Util::pastTimeCheck(arrival), japanese));
}

eng::Vec2 PigStatusPop::vaccineMarkPlace() {
  // The popup picture is centred; the mark sits at its top left.
  const eng::Size size = PopupBuilder::frameSize(PopupDescription{});
  // Repeats the arithmetic of at() for the mark, then shifts it from the frame's centre to the
  // visible one. Change the two together, or this place and the drawn mark drift apart.
  return PopupBuilder::visibleCentre() + eng::Vec2(kMarkX - size.width / 2, size.height / 2 - kMarkFromTop);
}
