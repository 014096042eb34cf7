// The event's course rankings: the entered course follows the player's own place and
// has the top / own-place switch, every other course is shown from the top.
#include "engine/scene/Node.h"
#include "option/EventState.h"
#include "option/OptionLayer.h"
#include "server/Endpoint.h"
#include "server/ServerCall.h"
#include "shipment/RankingRequest.h"
#include "store/SettingsKeys.h"

void OptionLayer::eventRankPop(EventCourses::Course course) {
  const auto screen = getChildByTag(kScreenTag);
  if (!screen) return;
  playEffect("click2.mp3");
  setRankTitle(EventCourses::info(course).button);
  screen->removeChildByTag(kEventTag);
  // Stands for the list until the answer comes, so a screen closed meanwhile is known.
  screen->addChild(eng::Node::create(), 4, kRankingTag);
  eventCourse_ = course;
  const bool own = EventState::stored().followsOwnPlace(course);
  // The first list comes without the loading indicator; the switch's lists with it.
  askEventRanking(course, own ? RankingList::Mode::OwnPlace : RankingList::Mode::Top);
}

void OptionLayer::askEventRanking(EventCourses::Course course, RankingList::Mode mode) {
  const FormBody body = RankingRequest::eventCourse(mode, Settings::get(SettingsKeys::ownerNo),
                                                    EventCourses::number(course), randomTen());
  sendRequest(Endpoints::rankingGet, body,
              [this, course, mode](const ServerAnswer& answer) { eventRankPopCB(answer, course, mode); });
}

void OptionLayer::eventRankPopCB(const ServerAnswer& answer, EventCourses::Course course, RankingList::Mode mode) {
  // The player closed this ranking (or opened another) while it was on its way.
  if (!rankingNode() || eventCourse_ != course) return;
  std::optional<RankingList> list = readRanking(answer, RankingList::Kind::EventCourse, mode);
  if (!list) {
    if (const auto screen = getChildByTag(kScreenTag)) screen->removeChildByTag(kRankingTag);
    return;
  }
  const bool withSwitch = EventState::stored().followsOwnPlace(course);
  showRankList(std::move(*list), withSwitch ? std::function<void()>([this] { swichEventRank(); }) : nullptr);
}

// Only the entered course has the switch, so the list asked for again is that one.
void OptionLayer::swichEventRank() {
  const RankingList* shown = rankings_.list();
  EventCourses::Course course;
  if (!shown || !EventCourses::fromNumber(Settings::get(SettingsKeys::eventRank), course)) return;
  playEffect("click2.mp3");
  const RankingList::Mode next =
      shown->mode() == RankingList::Mode::Top ? RankingList::Mode::OwnPlace : RankingList::Mode::Top;
  rankings_.clear();
  if (const auto screen = getChildByTag(kScreenTag)) {
    screen->removeChildByTag(kRankingTag);
    screen->addChild(eng::Node::create(), 4, kRankingTag);
  }
  eventCourse_ = course;
  myHttpReqStart();
  scheduleOnce([this, course, next](float) { askEventRanking(course, next); }, kBreedRequestDelay, "rankRequest");
}
