/*
 * Runs the farm's buttons and popups for notices, events, bonuses and the newspaper. Each popup
 * first asks whether its kind may open, then builds its content from the settings, opens, and only
 * after that stores a grant or a read mark. Reading the newspaper feeds the bonuses: opened pages
 * store the player's rank and lucky number, and closing the paper offers the tickets for them.
 * showButtons() has to run before showStartPopups(), which uses the login flag read there.
 */
#include "farm/NoticeCorner.h"

#include <ctime>

#include "engine/app/Application.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "farm/BonusPop.h"
#include "farm/EventNotice.h"
#include "farm/FarmModals.h"
#include "farm/GameLayer.h"
#include "farm/ItemDecorations.h"
#include "farm/LoginBonus.h"
#include "farm/NewsBonus.h"
#include "farm/NoticeButton.h"
#include "farm/NoticeLink.h"
#include "farm/NoticePopup.h"
#include "farm/OwabiGift.h"
#include "server/Endpoint.h"
#include "server/FormBody.h"
#include "server/ServerCall.h"
#include "server/ServerUrl.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {
using Part = BonusPop::Part;
using Style = PopupText::Style;
const Style kBrown18{18, PopupText::kBrown};
const Style kBlack18{18, eng::colors::kBlack};
const Style kBlack14{14, eng::colors::kBlack};
const Style kBlack12{12, eng::colors::kBlack};
const Style kRed14{14, eng::colors::kRed};
constexpr float kCommentGap = 14;
constexpr float kGrantGap = 22;
constexpr float kEventGap = 16;

Part picture(const std::string& name, float fromTop) { return {name, "", fromTop, {}}; }
Part text(const std::string& line, float fromTop, const Style& style) { return {"", line, fromTop, style}; }

int localHour() {
  const std::time_t now = eng::DeviceClock::nowWhole();
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts.tm_hour;
}

void openPage(const std::string& command, const std::string& url) {
  eng::log("url     :%s", url.c_str());
  eng::Application::shared().messageBox(command, url);
}
}  // namespace

// --- At building -------------------------------------------------------------------

void NoticeCorner::showButtons() {
  // Kept in a member because showStartPopups() decides on the login bonus by this value, not by
  // reading the setting again.
  loginBonusDue_ = Settings::get(SettingsKeys::login_bool);
  // The new-paper picture needs all three: the newspaper item, an unread paper, and at least one
  // pig in the stored statistics.
  if (farm_.items().newspaper && !Settings::get(SettingsKeys::isPaperRead) &&
      NewsPaper::hasArrived(Settings::get(SettingsKeys::p_pigSum)))
    NewsPaper::showNewPaper(farm_, farm_.isTall());
  if (Settings::get(SettingsKeys::notice_id) > 0)
    NoticeButton::show(farm_, !Settings::get(SettingsKeys::isNoticeRead), [this] { noticePop(); });
  const EventNotice::Event event = EventNotice::stored();
  if (EventNotice::buttonShown(event))
    NoticeButton::showEvent(farm_, EventNotice::buttonPicture(event.eventStatus), farm_.isTall(),
                            [this] { eventPop(); });
}

void NoticeCorner::showStartPopups() {
  // All three ask for the same kind of popup, so the order sets who asks first: the gift, then the
  // login bonus, then the paper bonus.
  if (Settings::get(SettingsKeys::owabi_val) != 0) owabiPop();
  // The day shown is one more than the stored count: a login_count of 4 gives day 5.
  if (loginBonusDue_) loginBonusPop(Settings::get(SettingsKeys::login_count) + 1);
  if (Settings::get(SettingsKeys::ranker_rank) != 0 || Settings::get(SettingsKeys::getter_rank) != 0) paperBonusPop();
}

// --- The big bonus popups ----------------------------------------------------------

bool NoticeCorner::showBonusPop(const std::vector<BonusPop::Part>& parts) {
  // The result tells whether the popup really opened; the callers grant nothing on false.
  return farm_.openPopup(FarmModals::kBonus, BonusPop::create(parts, [this] { deleteBonusPop(); }), BonusPop::kZOrder,
                         BonusPop::kTag);
}

// The status popup's closing steps.
void NoticeCorner::deleteBonusPop() {
  farm_.modals().close(FarmModals::kBonus);
  farm_.deleteStatusPop();
}

void NoticeCorner::loginBonusPop(int day) {
  // Leaving here grants nothing and does not touch login_bool, so waiting through the hour costs
  // the player no bonus in this step.
  if (!farm_.modals().mayOpen(FarmModals::kBonus) || LoginBonus::waitsAt(localHour())) return;
  const LoginBonus::Content bonus = LoginBonus::of(day, farm_.japanese());
  std::vector<Part> parts{picture(bonus.ribbon, 40), text(bonus.dayLine, 92, kBrown18),
                          picture(bonus.ticketPicture, 150), text(bonus.ticketText, 200, kBlack14)};
  // The beginner bonus has two lines here, the text and the points; the other days have one line
  // about what comes next.
  if (bonus.beginner) {
    parts.push_back(text(bonus.beginnerText, 240, kBrown18));
    parts.push_back(text(bonus.pointsText, 266, kBlack18));
  } else {
    parts.push_back(text(bonus.nextLine, 252, kRed14));
  }
  // The popup comes before the grant, so a bonus is not stored without being shown.
  if (!showBonusPop(parts)) return;
  const int points = LoginBonus::grant(bonus);
  // A negative result means that storing failed. The popup is closed again and the farm's points
  // stay as they were.
  if (points < 0) {
    eng::log("login bonus could not be stored");
    deleteBonusPop();
    return;
  }
  farm_.setPoints(points);
}

void NoticeCorner::paperBonusPop() {
  // The stored rank and lucky number are not cleared after the grant, so this flag is what stops
  // the same paper from paying twice.
  if (!farm_.modals().mayOpen(FarmModals::kBonus) || Settings::get(SettingsKeys::isPaperBonusGet)) return;
  const NewsBonus::Content bonus = NewsBonus::of(Settings::get(SettingsKeys::ranker_rank),
                                                 Settings::get(SettingsKeys::getter_rank), farm_.japanese());
  // This happens only when rank and lucky number are both 0; any other value earns at least one
  // ticket.
  if (bonus.tickets == 0) return;
  std::vector<Part> parts{picture("bonusribbon04.png", 40)};
  // There are at most two lines, at 90 and 118, which leaves them clear of the ticket picture at
  // 175.
  float fromTop = 90;
  for (const std::string& line : bonus.lines) {
    parts.push_back(text(line, fromTop, kBrown18));
    fromTop += 28;
  }
  parts.push_back(picture("ticket2.png", 175));
  parts.push_back(text(bonus.ticketText, 220, kBlack14));
  parts.push_back(text(bonus.total, 254, kBrown18));
  if (!showBonusPop(parts)) return;
  NewsBonus::grant(bonus);
}

void NoticeCorner::owabiPop() {
  // The flag keeps a gift already received from being shown and granted again, though owabi_val
  // may still be set.
  if (!farm_.modals().mayOpen(FarmModals::kBonus) || Settings::get(SettingsKeys::isOwabiGet)) return;
  const OwabiGift::Content gift =
      OwabiGift::of(Settings::get(SettingsKeys::owabi_id), Settings::get(SettingsKeys::owabi_val),
                    Settings::get(SettingsKeys::owabi_comment), farm_.japanese());
  std::vector<Part> parts{text(gift.title, 36, kBrown18)};
  float fromTop = 70;
  for (const std::string& line : gift.comment) {
    parts.push_back(text(line, fromTop, kBlack12));
    fromTop += kCommentGap;
  }
  // The grant lines follow the comment, however long it is: three comment lines stand at 70, 84
  // and 98, and the first grant line at 112 + 22 = 134.
  fromTop += kGrantGap;
  for (const std::string& line : gift.grant) {
    parts.push_back(text(line, fromTop, kBlack14));
    fromTop += kGrantGap;
  }
  if (!showBonusPop(parts)) return;
  const int points = OwabiGift::grant(gift);
  // As with the login bonus, a gift that could not be stored takes its popup away again and
  // changes no points.
  if (points < 0) {
    eng::log("operator gift could not be stored");
    deleteBonusPop();
    return;
  }
  farm_.setPoints(points);
}

// --- The newspaper -----------------------------------------------------------------

void NoticeCorner::postBoxTapped(eng::Vec2 at) {
  if (!farm_.items().newspaper) return;
  const auto box = farm_.getChildByTag(ItemDecorations::kPostBoxTag);
  // The post box may be absent, so it is looked up at each tap before its bounds are tested.
  if (box && box->getBoundingBox().containsPoint(at)) newsPaperView();
}

void NoticeCorner::newsPaperView() {
  if (!farm_.modals().mayOpen(FarmModals::kNewspaper)) return;
  // Without a paper the player gets an error popup; nothing is marked as read and the farm is not
  // paused.
  if (!NewsPaper::hasArrived(Settings::get(SettingsKeys::p_pigSum))) {
    farm_.ErrPop(10);
    return;
  }
  farm_.sound("click2.mp3");
  // The paper is kept for as long as the sheet is open, so page turns use this copy and not the
  // settings.
  paper_ = NewsPaper::Paper::stored(farm_.japanese());
  auto sheet = NewsPaper::create(
      *paper_, [this] { deleteNewsPaper(); }, [this](int step) { pageSelect(step); });
  if (!farm_.openPopup(FarmModals::kNewspaper, sheet, NewsPaper::kZOrder, NewsPaper::kTag)) {
    // With no paper held, pageView() and pageSelect() return at once, so a failed opening leaves
    // nothing half alive.
    paper_.reset();
    return;
  }
  // The paper counts as read only once its sheet is open, and the flush keeps that over a restart.
  Settings::set(SettingsKeys::isPaperRead, true);
  eng::SettingsStore::shared().flush();
  NewsPaper::removeNewPaper(farm_);
  // A food waiting to be placed keeps the farm paused after the paper closes.
  pausedBeforePaper_ = farm_.state().farmPaused;
  // The pause state has to be saved before this call; saved after it, the farm would stay paused
  // once the paper closes.
  farm_.setFarmPaused(true);
  // The page is drawn last because pageView() finds the sheet on the farm by its tag.
  pageView(1);
}

void NoticeCorner::pageView(int page) {
  const auto sheet = farm_.getChildByTag(NewsPaper::kTag);
  if (!paper_ || !sheet) return;
  paperPage_ = page;
  const NewsPaper::Found found = NewsPaper::showPage(*sheet, *paper_, page, [this](int step) { pageSelect(step); });
  // Zero is not written, so a page without the player keeps what another page found: rank 2 from
  // page 2 survives a look at page 3.
  if (found.rankerRank != 0) Settings::set(SettingsKeys::ranker_rank, found.rankerRank);
  if (found.getterRank != 0) Settings::set(SettingsKeys::getter_rank, found.getterRank);
  // Storing the find now means showStartPopups() can still offer the bonus if the farm is built
  // anew before the paper is closed.
  if (found.rankerRank != 0 || found.getterRank != 0) eng::SettingsStore::shared().flush();
}

void NoticeCorner::pageSelect(int step) {
  if (!paper_) return;
  farm_.sound("pageturn1.mp3");
  const int page = NewsPages::turned(paperPage_, step, paper_->pages());
  // At the first or last page turned() returns the same page. The sound has played, but the page
  // is not built again.
  if (page != paperPage_) pageView(page);
}

void NoticeCorner::deleteNewsPaper() {
  farm_.sound("button14.mp3");
  // The newspaper is closed before the bonus popup asks whether it may open.
  farm_.modals().close(FarmModals::kNewspaper);
  // After this a late swipe or arrow press finds no paper and does nothing.
  paper_.reset();
  // This gives back the state from before opening; a farm that was already paused stays so.
  farm_.setFarmPaused(pausedBeforePaper_);
  if (Settings::get(SettingsKeys::ranker_rank) != 0 || Settings::get(SettingsKeys::getter_rank) != 0) paperBonusPop();
}

// --- Notices -----------------------------------------------------------------------

void NoticeCorner::noticePop() {
  if (!farm_.modals().mayOpen(FarmModals::kNotice)) return;
  farm_.sound("click2.mp3");
  // The address is read once and copied into the answer, so the page opened is the one this popup
  // asked about.
  const std::string url = Settings::get(SettingsKeys::notice_url);
  NoticePopup::Content content;
  content.blocks.push_back({{farm_.japanese() ? "お知らせ" : "Notice"}, kCommentGap, kBrown18});
  content.blocks.push_back(
      {Util::split(Settings::get(SettingsKeys::notice_comment), '/'), kCommentGap, {12, eng::colors::kBlack, 0}});
  // Without an address there is nothing to confirm, so the notice is shown without the question.
  content.question = !url.empty();
  if (content.question)
    content.blocks.push_back({{farm_.japanese() ? "確認しますか？" : "Check it out now?"}, 0, kBrown18});
  auto popup = NoticePopup::create(content, [this, url](bool yes) {
    closeNoticeBtn();
    if (yes) openPage(NoticeLink::command(url), url);
  });
  if (!farm_.openPopup(FarmModals::kNotice, popup, NoticePopup::kZOrder, NoticePopup::kTag)) return;
  // Only the first reading writes to the store and stops the button's rocking; later ones just
  // show the text.
  if (!Settings::get(SettingsKeys::isNoticeRead)) {
    Settings::set(SettingsKeys::isNoticeRead, true);
    eng::SettingsStore::shared().flush();
    NoticeButton::markRead(farm_);
  }
}

void NoticeCorner::eventPop() {
  if (!farm_.modals().mayOpen(FarmModals::kNotice)) return;
  farm_.sound("click2.mp3");
  const EventNotice::Content notice = EventNotice::of(EventNotice::stored());
  NoticePopup::Content content;
  content.ribbon = "eventribbon.png";
  content.blocks.push_back({notice.lines, kEventGap, {13, eng::colors::kBlack}});
  if (notice.prize != EventNotice::Prize::None) {
    content.blocks.push_back({{notice.prizeLine}, 0, {13, eng::colors::kRed}});
    content.blocks.push_back({{notice.prizeNote}, 0, {11, eng::colors::kBlack}});
  }
  // Only a prize that needs an address asks yes or no, and only then can the form open.
  content.question = notice.prize == EventNotice::Prize::Address;
  auto popup = NoticePopup::create(content, [this](bool yes) {
    closeNoticeBtn();
    if (yes) openPrizeForm();
  });
  if (!farm_.openPopup(FarmModals::kNotice, popup, NoticePopup::kZOrder, NoticePopup::kTag)) return;
  // The ticket is granted after the popup has opened, so a refused popup gives none.
  if (notice.prize == EventNotice::Prize::LuckyTicket) EventNotice::grantLuckyTicket();
}

void NoticeCorner::closeNoticeBtn() {
  farm_.sound("click2.mp3");
  // Notices and events share one kind of popup, so this closes whichever of the two is open.
  farm_.modals().close(FarmModals::kNotice);
}

// The form opens only with the signed address the server gives the owner, asked for
// with the owner's token; the owner code and place alone open nothing.
void NoticeCorner::openPrizeForm() {
  if (ServerUrl::base().empty()) {
    eng::log("no server address for the prize form");
    return;
  }
  FormBody body;
  body.addOwner("owner", Settings::get(SettingsKeys::ownerNo)).add("eventRank", Settings::get(SettingsKeys::eventRank));
  // The answer comes after this function has returned. The callback captures nothing, so it relies
  // on neither this object nor the body.
  ServerCall::send(
      Endpoints::prizeForm, body, farm_.shared_from_this(), eng::LateAnswer::Drop, [](const ServerAnswer& answer) {
        // An unusable answer and an address that prizeAddress() turns down both end up empty, so
        // one test below covers the two cases and no page opens.
        const std::string address = answer.usable() ? NoticeLink::prizeAddress(ServerUrl::base(), answer.text()) : "";
        if (address.empty()) {
          eng::log("no prize form address in the answer");
          return;
        }
        openPage("notice_url", address);
      });
}
