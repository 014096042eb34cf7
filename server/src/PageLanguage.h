#pragma once
#include <string_view>

// The language a page is written in: the client's "l=ja" / "l=en" when it sends one,
// otherwise the browser's Accept-Language (Japanese or English, English by default).
namespace page_language {

bool japanese(std::string_view queryL, std::string_view acceptLanguage);

} // namespace page_language
