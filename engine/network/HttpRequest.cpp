/*
 * Works out the path a request is logged under and whether its answer is still wanted.
 */
#include "engine/network/HttpRequest.h"

#include "engine/scene/Node.h"

namespace eng {

std::string HttpRequest::urlPath() const {
  std::string rest = url_;
  if (const size_t scheme = rest.find("://"); scheme != std::string::npos) {
    const size_t slash = rest.find('/', scheme + 3);
    rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
  } else if (!rest.empty() && rest.front() == '/') {
    rest.erase(0, 1);
  }
  const size_t end = rest.find_first_of("?#");
  return end == std::string::npos ? rest : rest.substr(0, end);
}

void HttpRequest::setOwner(std::shared_ptr<Node> owner, LateAnswer late) {
  owner_ = std::move(owner);
  late_ = late;
}

// Without an owner the answer is always due.
bool HttpRequest::answerIsDue() const { return !owner_ || late_ == LateAnswer::Deliver || owner_->isRunning(); }

}  // namespace eng
