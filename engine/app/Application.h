#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Scene;

// Device language codes as the engine reports them.
enum LanguageCode : int { kLanguageEnglish = 0, kLanguageJapanese = 8 };

// Device facts and the calls that go to the platform side of the application.
class Application {
 public:
  using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;
  // `transactionId` is the store's own name for the purchase; empty when the stage's
  // store has not named it yet (the platform side's stand-in store names it then).
  using PurchaseHandler =
      std::function<void(bool success, const std::string& productId, const std::string& transactionId)>;
  // Builds one of the application's scenes by its class name (Scene::className()), or
  // nullptr when it cannot.
  using SceneMaker = std::function<std::shared_ptr<Scene>(const std::string& className)>;

  static Application& shared();

  int getCurrentLanguage() const { return language_; }
  void setCurrentLanguage(int code) { language_ = code; }
  // "ja" -> Japanese, anything else English.
  static int languageFromName(const std::string& name);

  // Records {"type": "messagebox"} in the EventLog, then hands the call to the platform.
  void messageBox(const std::string& title, const std::string& text);
  void setMessageBoxHandler(MessageBoxHandler handler) { messageBoxHandler_ = std::move(handler); }

  // The store's answer to a purchase, from the stage; recorded as "purchase_result" and
  // passed to the platform side's handler when one is registered.
  void deliverPurchaseResult(bool success, const std::string& productId, const std::string& transactionId = "");
  void setPurchaseHandler(PurchaseHandler handler) { purchaseHandler_ = std::move(handler); }
  bool hasPurchaseHandler() const { return static_cast<bool>(purchaseHandler_); }

  // The application's scene flow: the application sets its own at launch, a test its own
  // stand-ins; scenes ask it for the next one instead of naming its class.
  void setSceneMaker(SceneMaker maker) { sceneMaker_ = std::move(maker); }
  // nullptr (logged) when no maker is set or it cannot build that scene.
  std::shared_ptr<Scene> makeScene(const std::string& className) const;

 private:
  int language_ = kLanguageEnglish;
  MessageBoxHandler messageBoxHandler_;
  PurchaseHandler purchaseHandler_;
  SceneMaker sceneMaker_;
};

}  // namespace eng
