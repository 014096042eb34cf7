/*
 * Follows HTTP requests from sending to the callback, with canned answers from a table and with
 * curl against loopback sockets. The usual order is send, waitUntilArrived, then one frame: an
 * answer first arrives and is handed to its callback only when the main loop runs. Tests about
 * scene lifetime hold the answer back with a promise while scenes are swapped, and watch the
 * asking scene through a weak pointer.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "EngineFixture.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

class HttpTest : public EngineFixture {
 protected:
  // The table is kept in a member as well as given to the client, so that a test can add answers
  // after the transport is installed.
  void SetUp() override {
    EngineFixture::SetUp();
    table = std::make_shared<TableTransport>();
    HttpClient::shared().setTransport(table);
  }
  // The client is reset while the director and scene still exist, the reverse of the set-up order.
  void TearDown() override {
    HttpClient::shared().reset();
    EngineFixture::TearDown();
  }
  std::shared_ptr<HttpRequest> request(const std::string& url, std::function<void(const HttpResponse&)> cb) {
    auto r = HttpRequest::create();
    r->setUrl(url);
    // LoopbackServer reads until it sees "hanako", so a changed body needs a changed read loop
    // too.
    r->setRequestData("&owner=7&name=hanako");
    r->setTag("owners");
    r->setResponseCallback(std::move(cb));
    return r;
  }
  std::shared_ptr<TableTransport> table;
};

TEST_F(HttpTest, AnswersAreDeliveredOnTheMainThreadInTheNextFrame) {
  table->answer("pig/owners.php", 200, "1,ok");
  std::thread::id calledOn;
  std::string body;
  // The callback captures locals by reference, so it has to run before the test returns; frames(1)
  // below sees to that.
  HttpClient::shared().send(request("http://example.test/pig/owners.php", [&](const HttpResponse& r) {
    calledOn = std::this_thread::get_id();
    body = r.getResponseData();
    EXPECT_TRUE(r.isSucceed());
    EXPECT_EQ(r.getResponseCode(), 200);
  }));
  ASSERT_TRUE(HttpClient::shared().waitUntilArrived(10s));
  EXPECT_EQ(HttpClient::shared().arrivedCount(), 1);
  EXPECT_TRUE(body.empty());  // arrived, not yet delivered
  frames(1);
  EXPECT_EQ(body, "1,ok");
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  const auto events = EventLog::shared().takeRecent();
  // The log holds other kinds of event as well, so the http one is searched for. Its path has
  // neither host nor leading slash.
  const auto http = std::find_if(events.begin(), events.end(), [](const auto& e) { return e["type"] == "http"; });
  ASSERT_NE(http, events.end());
  EXPECT_EQ((*http)["path"], "pig/owners.php");
  EXPECT_EQ((*http)["tag"], "owners");
  EXPECT_EQ((*http)["body"], "&owner=7&name=hanako");
}

TEST_F(HttpTest, AnUnknownPathIsNoConnection) {
  // Both start at the opposite of what is expected, so a callback that never runs fails the test.
  long code = 0;
  bool succeeded = true;
  HttpClient::shared().send(request("http://example.test/pig/none.php", [&](const HttpResponse& r) {
    code = r.getResponseCode();
    succeeded = r.isSucceed();
  }));
  HttpClient::shared().waitUntilArrived(10s);
  frames(1);
  EXPECT_EQ(code, -1);
  EXPECT_FALSE(succeeded);
}

TEST_F(HttpTest, TheReceiverOutlivesItsSceneUntilTheAnswerIsDelivered) {
  // The promise keeps the answer from arriving until the scene has been replaced. A shared_future
  // can be copied into the handler and waited on there.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  table->answerWith("pig/time.php", [released](const HttpRequest&) {
    released.wait();
    return HttpResult{true, 200, "2026-04-01 08:00:00", ""};
  });
  std::weak_ptr<Scene> asker;
  bool delivered = false;
  {
    // The only strong reference the test owns ends with this block; afterwards the director and
    // the request decide how long the scene lives.
    auto first = Scene::create();
    asker = first;
    Director::shared().replaceScene(first);
    frames(1);
    // A raw pointer is captured on purpose: a shared_ptr in the callback would itself keep the
    // scene alive, and the test would no longer show what setReceiver does.
    auto r = request("http://example.test/pig/time.php", [&, raw = first.get()](const HttpResponse&) {
      delivered = true;
      EXPECT_FALSE(asker.expired());
      EXPECT_FALSE(raw->isRunning());
    });
    r->setReceiver(first);
    HttpClient::shared().send(r);
  }
  Director::shared().replaceScene(Scene::create());
  // Gives the director a frame to carry out the replacement before the scene's lifetime is
  // checked.
  frames(1);
  EXPECT_FALSE(asker.expired());  // replaced, but the request holds it
  release.set_value();
  ASSERT_TRUE(HttpClient::shared().waitUntilArrived(10s));
  frames(1);
  EXPECT_TRUE(delivered);
  // With the answer delivered, the request no longer holds the scene and the last reference is
  // gone.
  EXPECT_TRUE(asker.expired());
}

// An answer belongs to the scene that asked: after a replacement it is dropped unless
// the request said it must still be delivered; a scene still on screen always gets it.
TEST_F(HttpTest, AnAnswerAfterItsSceneWasReplacedIsDeliveredOnlyWhenAskedFor) {
  struct Case {
    const char* name;
    LateAnswer late;
    bool replaced;
    bool delivered;
  };
  const Case cases[] = {
      {"still on screen, drop", LateAnswer::Drop, false, true},
      {"still on screen, deliver", LateAnswer::Deliver, false, true},
      {"replaced, drop", LateAnswer::Drop, true, false},
      {"replaced, deliver", LateAnswer::Deliver, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A promise can be fulfilled only once, so each case needs its own, with a new handler for the
    // same path.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    table->answerWith("pig/time.php", [released](const HttpRequest&) {
      released.wait();
      return HttpResult{true, 200, "2026-04-01 08:00:00", ""};
    });
    std::weak_ptr<Scene> asker;
    bool delivered = false;
    {
      auto first = Scene::create();
      asker = first;
      Director::shared().replaceScene(first);
      frames(1);
      auto r = request("http://example.test/pig/time.php", [&](const HttpResponse&) { delivered = true; });
      // Unlike setReceiver in the test above, setOwner also states what becomes of an answer that
      // comes too late.
      r->setOwner(first, c.late);
      HttpClient::shared().send(r);
    }
    if (c.replaced) Director::shared().replaceScene(Scene::create());
    frames(1);
    EXPECT_FALSE(asker.expired());  // held by its request either way
    release.set_value();
    ASSERT_TRUE(HttpClient::shared().waitUntilArrived(10s));
    frames(1);
    EXPECT_EQ(delivered, c.delivered);
    // A scene that was not replaced is still held by the director, so only the replaced ones can
    // be expected to be gone.
    if (c.replaced) {
      EXPECT_TRUE(asker.expired());  // released once the answer was handled
    }
  }
}

// One-shot HTTP server on the loopback interface.
class LoopbackServer {
 public:
  // The port is left at zero, so the system picks a free one and getsockname reads it back. This
  // avoids clashes with other programs on the machine.
  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 1);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The thread starts last, when the socket is already listening, so a client may connect as
    // soon as the constructor returns.
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    // serve() blocks in accept, so this join returns only after a client has connected. A test
    // that creates the server must also send to it.
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  std::string received() {
    // Joining first means serve() has finished writing request_, so it can be read without a lock.
    thread_.join();
    // An empty thread takes the place of the joined one, because the destructor joins again and
    // joining a thread that is not joinable throws.
    thread_ = std::thread([] {});
    return request_;
  }

 private:
  void serve() {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return;
    char buffer[4096];
    // TCP may deliver headers and body in separate pieces, so reading goes on until the body's
    // text is there, the client closes or an error occurs.
    while (request_.find("hanako") == std::string::npos) {
      const ssize_t n = ::read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      request_.append(buffer, static_cast<size_t>(n));
    }
    // Content-Length must match the body: "0,ok,123" is 8 bytes.
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n0,ok,123";
    ::write(client, answer.data(), answer.size());
    ::close(client);
  }
  int fd_ = -1;
  int port_ = 0;
  std::string request_;
  std::thread thread_;
};

TEST_F(HttpTest, CurlPostsAFormToARealServer) {
  // Replaces the table from SetUp, so this request goes over a real socket.
  HttpClient::shared().setTransport(std::make_shared<CurlTransport>());
  LoopbackServer server;
  std::string body;
  long code = 0;
  HttpClient::shared().send(
      request("http://127.0.0.1:" + std::to_string(server.port()) + "/pig/owners.php", [&](const HttpResponse& r) {
        body = r.getResponseData();
        code = r.getResponseCode();
      }));
  ASSERT_TRUE(HttpClient::shared().waitUntilArrived(30s));
  frames(1);
  EXPECT_EQ(code, 200);
  EXPECT_EQ(body, "0,ok,123");
  // received() waits for the server thread, so the complete request is there to search.
  const std::string seen = server.received();
  EXPECT_NE(seen.find("POST /pig/owners.php"), std::string::npos);
  EXPECT_NE(seen.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  EXPECT_NE(seen.find("&owner=7&name=hanako"), std::string::npos);
}

TEST_F(HttpTest, CurlToAClosedPortIsNoConnection) {
  HttpClient::shared().setTransport(std::make_shared<CurlTransport>());
  int port = 0;
  {
    // Binding finds a port number that is free at this moment. The socket never listens and is
    // closed before the request is sent.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    ::close(fd);  // nobody listens there now
  }
  long code = 0;
  // Shows that a failed connection still reaches the callback, with -1 in place of an HTTP status.
  bool called = false;
  HttpClient::shared().send(
      request("http://127.0.0.1:" + std::to_string(port) + "/pig/time.php", [&](const HttpResponse& r) {
        called = true;
        code = r.getResponseCode();
        EXPECT_FALSE(r.isSucceed());
      }));
  ASSERT_TRUE(HttpClient::shared().waitUntilArrived(30s));
  frames(1);
  EXPECT_TRUE(called);
  EXPECT_EQ(code, -1);
}

TEST(HttpRequestPath, IsThePathWithoutHostOrQuery) {
  HttpRequest r;
  const std::pair<const char*, const char*> cases[] = {{"http://h:8080/pig/owners.php?x=1", "pig/owners.php"},
                                                       {"https://h/pig/bye.php", "pig/bye.php"},
                                                       {"http://h", ""},
                                                       {"/pig/a.php#top", "pig/a.php"}};
  for (const auto& [url, path] : cases) {
    // One request object takes all the URLs in turn, so the path must follow the latest one. Port,
    // query and fragment are dropped along with the leading slash, and a URL without a path gives
    // an empty string.
    r.setUrl(url);
    EXPECT_EQ(r.urlPath(), path) << url;
  }
}

}  // namespace
