/*
 * Builds the markup of web pages: escape() makes text fit for element content and quoted
 * attributes, and page() wraps a finished body in the common frame.
 */
#include "Html.h"

namespace html {

// Works in one pass, so the '&' of an entity just written is not escaped again. Calling it twice
// does change the text: "&lt;" becomes "&amp;lt;".
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string page(std::string_view lang, std::string_view title, std::string_view body, std::string_view icon) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"";
    out += lang;
    out +=
        "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
        "<link rel=\"icon\" href=\"";
    // Only the icon address is escaped here; lang, title and body go in as given.
    out += escape(icon);
    out += "\"><title>";
    out += title;
    out +=
        "</title><style>body{font-family:sans-serif;max-width:36em;margin:1em auto;padding:0 1em;color:#290000}"
        "h1{font-size:1.4em}label{display:block;margin-top:.8em}input,textarea{width:100%;box-sizing:border-box}."
        "problem{color:#c00000;font-weight:bold}</style></head><body>";
    out += body;
    out += "</body></html>\n";
    return out;
}

} // namespace html
