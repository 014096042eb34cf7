/*
 * Routes message boxes, purchase results and scene requests to handlers registered at run time, so
 * callers do not depend on the platform or on scene classes. Each route copes with a missing
 * handler by writing a log line instead.
 */
#include "engine/app/Application.h"

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

Application& Application::shared() {
  static Application instance;
  return instance;
}

int Application::languageFromName(const std::string& name) {
  // rfind with position 0 is a prefix test: "ja-JP" gives Japanese, while "JA" and an empty name
  // give English.
  return name.rfind("ja", 0) == 0 ? kLanguageJapanese : kLanguageEnglish;
}

void Application::messageBox(const std::string& title, const std::string& text) {
  EventLog::shared().record("messagebox", {{"title", title}, {"text", text}});
  if (messageBoxHandler_) {
    messageBoxHandler_(title, text);
  } else {
    log("messagebox %s: %s", title.c_str(), text.c_str());
  }
}

// Recorded before the handler runs. A result that arrives with no handler is not kept for one set
// later.
void Application::deliverPurchaseResult(bool success, const std::string& productId, const std::string& transactionId) {
  EventLog::shared().record("purchase_result",
                            {{"success", success}, {"id", productId}, {"transaction", transactionId}});
  if (purchaseHandler_) {
    purchaseHandler_(success, productId, transactionId);
  } else {
    log("purchase result with nobody to receive it");
  }
}

std::shared_ptr<Scene> Application::makeScene(const std::string& className) const {
  if (!sceneMaker_) {
    log("no scene flow to build %s", className.c_str());
    return nullptr;
  }
  // A nullptr from the maker is passed on without a log line here, so callers must check the
  // result.
  return sceneMaker_(className);
}

}  // namespace eng
