/*
 * Maps a command name and its argument to a plan and carries nothing out itself. Addresses taken
 * whole from the argument or the settings must pass isWebAddress(), while share links start with a
 * fixed address and take the text percent-encoded.
 */
#include "platform/PlatformCommand.h"

#include "platform/WebAddress.h"

namespace platform {

namespace {

PlatformCommand open(const std::string& url) { return {PlatformCommand::Action::OpenPage, url, {}}; }

PlatformCommand openIfWebAddress(const std::string& url, const char* what) {
  if (!isWebAddress(url))
    return {PlatformCommand::Action::Refuse, {}, std::string(what) + " is not an http(s) address"};
  return open(url);
}

}  // namespace

PlatformCommand PlatformCommand::plan(const std::string& command, const std::string& text,
                                      const std::string& socialPageUrl) {
  if (command == "notice_url" || command == "adcrops_url") return openIfWebAddress(text, "the address");
  if (command == "twitter_url") return openIfWebAddress(socialPageUrl, "the configured social page");
  // Without the encoding, an & in the text would end the parameter early; percent-encoded, a&b is
  // a%26b.
  if (command == "twitter") return open("https://twitter.com/intent/tweet?text=" + percentEncode(text));
  if (command == "facebook")
    return open("https://www.facebook.com/sharer/sharer.php?u=" + percentEncode(socialPageUrl) +
                "&quote=" + percentEncode(text));
  if (command == "line") return open("https://line.me/R/msg/text/?" + percentEncode(text));
  if (command == "request_review") return {Action::AskReview, {}, {}};
  // A command that matches no name gets the default action, Unknown, with both strings empty.
  return {};
}

const char* PlatformCommand::actionName(Action action) {
  switch (action) {
    case Action::OpenPage: return "open";
    case Action::AskReview: return "review";
    case Action::Refuse: return "refused";
    case Action::Unknown: return "unknown";
  }
  return "unknown";
}

}  // namespace platform
