#pragma once

#include <string>

namespace platform {

// What the platform side does with one message-box command (title = command, text =
// its argument). Deciding is kept apart from doing so that both stages decide alike.
struct PlatformCommand {
  enum class Action { OpenPage, AskReview, Refuse, Unknown };

  Action action = Action::Unknown;
  std::string url;     // the page to open (OpenPage)
  std::string reason;  // why it was refused (Refuse)

  // `socialPageUrl` is the game's own page, opened by "twitter_url" and named in a
  // Facebook share.
  static PlatformCommand plan(const std::string& command, const std::string& text, const std::string& socialPageUrl);
  static const char* actionName(Action action);
};

}  // namespace platform
