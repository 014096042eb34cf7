#pragma once
#include <string>
#include <string_view>

// Small helpers for the server's web pages.
namespace html {

std::string escape(std::string_view text);
// A whole page: title and body markup (already escaped by the caller), and the
// address of its icon.
std::string page(std::string_view lang, std::string_view title, std::string_view body, std::string_view icon);

} // namespace html
