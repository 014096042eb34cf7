// The store's confirmation drawn over the game in a real window, and answered by a click.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "stages/desktop/StoreConfirmView.h"

namespace desktoptest {
namespace {

// The tests here share one queue, the confirmation fed from it and the view that draws it. Draw a
// frame before clicking: drawOver keeps the viewport that clickAt uses to turn design points into
// pixels.
class StoreConfirmViewTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A skip or fatal failure inside the base SetUp leaves only that function, so it is checked
    // again here before the window and scene are used.
    if (IsSkipped() || HasFatalFailure()) return;
    // The game under it: the picture stretched over the whole design area.
    auto sprite = eng::Sprite::create(picture());
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0, 0});
    // 320 / 40 = 8 across and 480 / 20 = 24 up, so a picture of 40 by 20 covers the 320 by 480
    // design area from its bottom-left anchor.
    sprite->setScaleX(320.0f / 40);
    sprite->setScaleY(480.0f / 20);
    scene->addChild(sprite);
    view = std::make_unique<desktop::StoreConfirmView>(window());
    eng::Application::shared().setPurchaseHandler([this](bool success, const std::string& id, const std::string&) {
      heard.push_back((success ? "bought " : "cancelled ") + id);
    });
  }
  void TearDown() override {
    // The handler captures this fixture while the Application is shared, so it is taken out before
    // the fixture goes. The view goes next, ahead of the base TearDown, because it was built on
    // the window.
    eng::Application::shared().setPurchaseHandler(nullptr);
    view.reset();
    RenderFixture::TearDown();
  }

  // The game's frame with the confirmation over it, as the stage draws it.
  void drawOver(const desktop::Viewport& drawn) override {
    viewport = drawn;
    view->draw(confirm, drawn);
  }
  void clickAt(const eng::Vec2& design) {
    const eng::Vec2 p = viewport.toPixel(design);
    // A click is a press and a release at the same pixel, and the view is handed both in that
    // order.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(p.x);
      e.button.y = static_cast<int>(p.y);
      view->handle(e, confirm, viewport);
    }
  }

  std::shared_ptr<desktop::StoreConfirm::Queue> queue = std::make_shared<desktop::StoreConfirm::Queue>();
  desktop::StoreConfirm confirm{queue};
  std::unique_ptr<desktop::StoreConfirmView> view;
  desktop::Viewport viewport;
  std::vector<std::string> heard;
};

// Samples one point per design unit and counts those further than 24 from the colour. One unit is
// left out along each side so that the edges do not count: a rectangle from 0 to 10 is sampled at
// 1 to 8, which gives 64 points.
int pixelsDifferentFrom(const Shot& shot, const eng::Rect& rect, const Rgb& colour) {
  int count = 0;
  for (float y = rect.minY() + 1; y < rect.maxY() - 1; y += 1)
    for (float x = rect.minX() + 1; x < rect.maxX() - 1; x += 1)
      if (!near(shot.at(x, y), colour, 24)) ++count;
  return count;
}

TEST_F(StoreConfirmViewTest, DrawsTheQuestionOverTheGameAndAClickOnBuyReachesThePurchaseDelegate) {
  for (const bool japanese : {false, true}) {
    SCOPED_TRACE(japanese ? "ja" : "en");
    // The handler appends, and each language expects exactly one answer, so the first pass must
    // not carry over into the second.
    heard.clear();
    queue->push_back("pack_100");
    ASSERT_TRUE(confirm.showNext(japanese));
    const Shot shot = render();
    const desktop::StoreLayout layout = desktop::StoreLayout::centredIn({320, 480});

    // The game shows through dimmed, on both halves of its picture.
    const Rgb dimmedRed = shot.at(10, 10);
    const Rgb dimmedWhite = shot.at(310, 10);
    // Between 60 and 200 means darkened from a full 255 but not blacked out.
    EXPECT_GT(dimmedRed.r, 60);
    EXPECT_LT(dimmedRed.r, 200) << describe(dimmedRed);
    EXPECT_LT(dimmedRed.g, 20);
    EXPECT_LT(dimmedWhite.g, 200) << describe(dimmedWhite);
    EXPECT_GT(dimmedWhite.g, 60);

    // The panel and its buttons, opaque over the game.
    const Rgb panel{250, 244, 230};
    const Rgb panelCorner = shot.at(layout.panel.minX() + 4, layout.panel.minY() + 4);
    EXPECT_TRUE(near(panelCorner, panel)) << describe(panelCorner);
    EXPECT_TRUE(near(shot.at(layout.buy.minX() + 3, layout.buy.minY() + 3), Rgb{72, 150, 64}));
    EXPECT_TRUE(near(shot.at(layout.cancel.minX() + 3, layout.cancel.minY() + 3), Rgb{150, 140, 130}));
    // Text in each part.
    EXPECT_GT(pixelsDifferentFrom(shot, layout.title, panel), 20);
    EXPECT_GT(pixelsDifferentFrom(shot, layout.message, panel), 40);
    EXPECT_GT(pixelsDifferentFrom(shot, layout.buy, Rgb{72, 150, 64}), 10);
    EXPECT_GT(pixelsDifferentFrom(shot, layout.cancel, Rgb{150, 140, 130}), 10);

    // Design y grows upwards, so this point is 20 units above the panel.
    clickAt({layout.panel.midX(), layout.panel.maxY() + 20});
    // Delivered even though no answer is expected: an answer wrongly taken from that click would
    // show up in heard.
    confirm.deliverAnswers();
    EXPECT_TRUE(heard.empty()) << "a click beside the panel answers nothing";
    clickAt({layout.buy.midX(), layout.buy.midY()});
    confirm.deliverAnswers();
    EXPECT_EQ(heard, std::vector<std::string>{"bought pack_100"});
    EXPECT_FALSE(confirm.isUp());
  }
}

TEST_F(StoreConfirmViewTest, LeavesTheGameUntouchedOnceAnswered) {
  const Shot before = render();
  queue->push_back("pack_100");
  ASSERT_TRUE(confirm.showNext(false));
  // Draws the question once in between, so that anything its drawing left behind would show in the
  // last frame.
  render();
  confirm.key(SDLK_ESCAPE);
  const Shot after = render();
  EXPECT_EQ(before.rgba, after.rgba);
}

}  // namespace
}  // namespace desktoptest
