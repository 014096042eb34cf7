/*
 * Turns a page choice into a full server address and hands it to the platform side, giving up when
 * there is no base address.
 */
#include "option/WebPage.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "server/ServerUrl.h"
#include "store/SettingsKeys.h"

const char* WebPage::path(Page page) {
  switch (page) {
    case Page::Support: return "pig/support.php?l=en";
    case Page::Credit: return "pig/credit.php?l=en";
    case Page::Event: return "pig/event/";
    // Leaves the switch for the shared return, which also serves a value outside the enum.
    case Page::Rule: break;
  }
  return "pig/rule.php?l=en";
}

std::string WebPage::address(Page page) {
  const std::string base = ServerUrl::base();
  return base.empty() ? std::string() : base + path(page);
}

bool WebPage::open(Page page) {
  if (page == Page::Support) {
    // Stored before the address is checked, so the flag is set even when open returns false.
    Settings::set(SettingsKeys::isNewClick2, true);
    eng::SettingsStore::shared().flush();
  }
  const std::string url = address(page);
  // A bare path would be opened by the platform side as some other address.
  if (url.empty()) {
    eng::log("no server address for %s", path(page));
    return false;
  }
  eng::Application::shared().messageBox(kCommand, url);
  return true;
}
