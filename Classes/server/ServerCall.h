#pragma once

#include <functional>
#include <memory>

#include "server/Endpoint.h"
#include "server/FormBody.h"
#include "server/ServerAnswer.h"

// One POST of a form body to an endpoint under the server's base URL. The answer
// goes through ServerAnswer::read (log lines, failures, byte-order mark, maintenance,
// fields) before the receiver sees it, on the main thread.
class ServerCall {
 public:
  using Receiver = std::function<void(const ServerAnswer&)>;

  // `keepAlive` (usually the scene) is held until the answer has been delivered, so
  // an answer arriving after the scene was replaced is still received.
  static void send(const Endpoint& endpoint, const FormBody& body, std::shared_ptr<void> keepAlive,
                   Receiver receiver);
};
