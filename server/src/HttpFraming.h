#pragma once
#include <optional>
#include <string>
#include <string_view>

// The body framing of a request header. Only plain `chunked` is taken as a
// Transfer-Encoding, and never together with a Content-Length: anything else could be
// read one way here and another way by a proxy in front, so it is refused.
namespace http_framing {

// Empty when the framing is sound, else why not.
std::string problem(std::optional<std::string_view> transferEncoding, bool hasContentLength);

} // namespace http_framing
