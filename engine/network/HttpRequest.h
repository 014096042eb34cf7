#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class HttpResponse;
class Node;

// What becomes of an answer that arrives after the scene that asked has left the screen.
enum class LateAnswer {
  Drop,     // nobody is left to show it
  Deliver,  // it must still be handled (it carries something the game keeps)
};

// One request to send with HttpClient.
class HttpRequest {
 public:
  enum class Type { Post, Get };
  using Callback = std::function<void(const HttpResponse&)>;

  static std::shared_ptr<HttpRequest> create() { return std::make_shared<HttpRequest>(); }

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  // Form body ("&a=1&b=2"), sent as application/x-www-form-urlencoded.
  void setRequestData(const std::string& body) { body_ = body; }
  const std::string& getRequestData() const { return body_; }
  // What the EventLog shows as the body when it must not show a secret; the body when unset.
  void setLoggedData(const std::string& shown) {
    loggedBody_ = shown;
    hasLoggedBody_ = true;
  }
  const std::string& getLoggedData() const { return hasLoggedBody_ ? loggedBody_ : body_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }
  // Called on the main thread with the answer.
  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  const Callback& getResponseCallback() const { return callback_; }
  // Kept alive until the answer has been delivered (usually the scene that asked).
  void setReceiver(std::shared_ptr<void> receiver) { receiver_ = std::move(receiver); }
  const std::shared_ptr<void>& getReceiver() const { return receiver_; }
  // The scene that asks, held until the answer has been handled. Whether an answer that
  // arrives after it was replaced is still handed to the callback is the caller's choice.
  void setOwner(std::shared_ptr<Node> owner, LateAnswer late);
  const std::shared_ptr<Node>& getOwner() const { return owner_; }
  LateAnswer getLateAnswer() const { return late_; }
  // False when the answer is to be dropped: its owner has left the screen and asked for Drop.
  bool answerIsDue() const;

  // The path part of the URL ("pig/owners.php" of "http://host/pig/owners.php?x").
  std::string urlPath() const;

 private:
  std::string url_;
  Type type_ = Type::Post;
  std::string body_;
  std::string loggedBody_;
  bool hasLoggedBody_ = false;
  std::string tag_;
  Callback callback_;
  std::shared_ptr<void> receiver_;
  std::shared_ptr<Node> owner_;
  LateAnswer late_ = LateAnswer::Drop;
};

// The transport's result: whether the exchange happened, the status (-1 = no connection).
struct HttpResult {
  bool transferred = false;
  long status = -1;
  std::string body;
  std::string error;
};

class HttpResponse {
 public:
  HttpResponse(std::shared_ptr<HttpRequest> request, HttpResult result)
      : request_(std::move(request)), result_(std::move(result)) {}

  const std::shared_ptr<HttpRequest>& getHttpRequest() const { return request_; }
  // True for a completed exchange with a 2xx status.
  bool isSucceed() const { return result_.transferred && result_.status >= 200 && result_.status < 300; }
  long getResponseCode() const { return result_.status; }
  const std::string& getResponseData() const { return result_.body; }
  std::vector<char> getResponseDataBytes() const { return {result_.body.begin(), result_.body.end()}; }
  const std::string& getErrorBuffer() const { return result_.error; }

 private:
  std::shared_ptr<HttpRequest> request_;
  HttpResult result_;
};

}  // namespace eng
