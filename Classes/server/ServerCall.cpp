/*
 * Builds a POST from an endpoint and a body, adds the owner's token where the body names an owner,
 * and queues it with the HTTP client.
 */
#include "server/ServerCall.h"

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "server/OwnerRecovery.h"
#include "server/ServerUrl.h"

void ServerCall::send(const Endpoint& endpoint, const FormBody& body, std::shared_ptr<eng::Node> scene,
                      eng::LateAnswer late, Receiver receiver) {
  auto request = eng::HttpRequest::create();
  request->setUrl(ServerUrl::of(endpoint.path));
  request->setRequestType(eng::HttpRequest::Type::Post);
  // Fetching the token may also restore the token file from the copy.
  const std::string token = body.namesOwner() ? OwnerRecovery::currentToken() : std::string();
  request->setRequestData(body.text(token));
  // The log text learns only whether a token is sent, not the token.
  request->setLoggedData(body.loggableText(!token.empty()));
  request->setTag(endpoint.tag);
  request->setOwner(std::move(scene), late);
  request->setResponseCallback([receiver = std::move(receiver)](const eng::HttpResponse& response) {
    const ServerAnswer answer = ServerAnswer::read(response);
    if (receiver) receiver(answer);
  });
  eng::HttpClient::shared().send(request);
}
