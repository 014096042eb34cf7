/*
 * Answers GET and HEAD for the files under one root folder. The request path is reduced to a
 * relative name of plain parts, then matched to a compressed copy the browser accepts or to the
 * file itself. A validator made from the chosen file decides between a 304 and the full body,
 * which is read from disk each time.
 */
#include "PlayFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

bool plainPart(const std::string& part) {
    // Refusing a leading dot covers hidden files as well as "." and "..".
    if (part.empty() || part == "." || part == ".." || part.front() == '.') return false;
    // Only these characters pass, so a backslash, colon or percent sign refuses the whole name.
    for (const char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Whether the browser takes `coding` ("gzip", "br"): named with any weight but zero.
bool accepts(const std::string& acceptEncoding, const std::string& coding) {
    std::istringstream parts(acceptEncoding);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const auto start = part.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        part = part.substr(start);
        const auto end = part.find_first_of(" ;");
        // Compares the whole token up to a space or semicolon, so "gzipped" is not taken for
        // "gzip".
        if (part.substr(0, end) != coding) continue;
        // "gzip;q=0" (or 0.0) refuses it; any other weight takes it.
        const auto q = part.find("q=");
        if (q == std::string::npos || std::strtod(part.c_str() + q + 2, nullptr) > 0) return true;
    }
    return false;
}

struct Coding {
    const char* name;      // as in Content-Encoding
    const char* extension; // of the copy the packager laid beside the file
};
// The smallest first.
constexpr Coding kCodings[] = {{"br", ".br"}, {"gzip", ".gz"}};

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    // Binary mode keeps the bytes unchanged on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Size and modification time: changes whenever the build lays the file out anew.
std::string validatorOf(const std::filesystem::path& path) {
    // With an error_code these calls do not throw for a missing file; a tag still comes out, and
    // the absence shows when readFile returns nothing.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    const auto time = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
    std::ostringstream tag;
    // The quotes belong to the ETag syntax and take part in the comparison with If-None-Match.
    // Both numbers are in hex: a file of 255 bytes starts with "ff-".
    tag << '"' << std::hex << size << '-' << time << '"';
    return tag.str();
}

} // namespace

// "play/js/app.js" gives "js/app.js", while "play/a//b" is refused for its empty middle part.
std::optional<std::string> PlayFiles::relativeName(const std::string& path) {
    if (path == "play/") return "index.html";
    if (path.rfind("play/", 0) != 0) return std::nullopt;
    const std::string rest = path.substr(5);
    std::istringstream parts(rest);
    std::string part;
    std::size_t count = 0;
    while (std::getline(parts, part, '/')) {
        if (!plainPart(part)) return std::nullopt;
        ++count;
    }
    // getline reports no empty part after a final slash, so "play/js/" has to be caught here. The
    // count is tested first, which keeps back() off an empty string.
    if (count == 0 || rest.back() == '/') return std::nullopt;
    return rest;
}

std::string PlayFiles::contentType(const std::string& name) {
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (ext == "html") return "text/html; charset=utf-8";
    if (ext == "js") return "text/javascript; charset=utf-8";
    if (ext == "wasm") return "application/wasm";
    if (ext == "json") return "application/json";
    if (ext == "png") return "image/png";
    if (ext == "webp") return "image/webp";
    if (ext == "wav") return "audio/wav";
    if (ext == "mp3") return "audio/mpeg";
    return "application/octet-stream";
}

Reply PlayFiles::serve(const std::string& method, const std::string& path, const std::string& acceptEncoding,
                       const std::string& ifNoneMatch) const {
    if (method != "GET" && method != "HEAD") return Reply::text("use GET\n", 405);
    if (path == "play") {
        Reply moved = Reply::text("moved\n", 301);
        // Relative, so it also holds behind a path prefix. The final slash matters: without it the
        // page's own relative links would resolve beside the folder instead of inside it.
        moved.headers.emplace_back("Location", "play/");
        return moved;
    }
    const auto name = relativeName(path);
    if (!name) return Reply::text("not found\n", 404);
    std::filesystem::path chosen = root_ / *name;
    const char* coding = nullptr;
    // The order of the table decides, not the browser's weights: "gzip, br;q=0.1" still gets the
    // ".br" copy if there is one.
    for (const Coding& c : kCodings) {
        const std::filesystem::path packed = root_ / (*name + c.extension);
        if (accepts(acceptEncoding, c.name) && std::filesystem::is_regular_file(packed)) {
            chosen = packed;
            coding = c.name;
            break;
        }
    }
    // Taken from the chosen copy, since the plain and packed files differ in size and time.
    const std::string tag = validatorOf(chosen);
    Reply reply;
    // The type follows the requested name, so "app.js" sent from "app.js.br" is still JavaScript.
    reply.contentType = contentType(*name);
    // The browser keeps the files and asks again with the validator: a new build shows at once.
    reply.headers = {{"Cache-Control", "no-cache"},
                     {"ETag", tag},
                     {"Vary", "Accept-Encoding"},
                     {"Cross-Origin-Opener-Policy", "same-origin"},
                     {"Cross-Origin-Embedder-Policy", "require-corp"},
                     {"X-Content-Type-Options", "nosniff"}};
    // Decided before the file is read, so an unchanged file costs no read; the headers set above
    // go out with the 304.
    if (!ifNoneMatch.empty() && ifNoneMatch == tag) {
        reply.status = 304;
        return reply;
    }
    auto body = readFile(chosen);
    if (!body) return Reply::text("not found\n", 404);
    if (coding) reply.headers.emplace_back("Content-Encoding", coding);
    // HEAD reads the file too, so an unreadable one gives the same 404 as GET.
    reply.body = method == "HEAD" ? std::string{} : std::move(*body);
    return reply;
}
