#pragma once

#include <functional>
#include <memory>

#include "engine/network/HttpRequest.h"
#include "server/Endpoint.h"
#include "server/FormBody.h"
#include "server/ServerAnswer.h"

// One POST of a form body to an endpoint under the server's base URL. The answer
// goes through ServerAnswer::read (log lines, failures, byte-order mark, maintenance,
// fields) before the receiver sees it, on the main thread.
class ServerCall {
 public:
  using Receiver = std::function<void(const ServerAnswer&)>;

  // The request belongs to `scene`, which is held until the answer has been handled. An
  // answer arriving after the scene was replaced reaches the receiver only with
  // eng::LateAnswer::Deliver; with Drop, the receiver may take its scene to be on screen.
  static void send(const Endpoint& endpoint, const FormBody& body, std::shared_ptr<eng::Node> scene,
                   eng::LateAnswer late, Receiver receiver);
};
