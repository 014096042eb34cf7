/*
 * Builds property-list XML in memory, either a sheet description or a flat dictionary of typed
 * values, and returns it as a string without touching the disk. Both builders start from one
 * shared header that leaves the plist element open, so each has to close it itself. Text supplied
 * by the caller passes through one escaping helper before it lands between tags.
 */
#include "PlistWriter.h"

#include <sstream>

namespace artgen {
namespace {

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Going one character at a time keeps the ampersand of an inserted entity from being escaped
// again.
std::string escaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

} // namespace

std::string sheetPlist(const std::vector<SheetFrame>& frames, const std::string& textureFile, int width, int height) {
    std::ostringstream out;
    out << kHeader << "<dict>\n  <key>frames</key>\n  <dict>\n";
    // Frame names become dictionary keys, so they must be unique within a sheet. As nothing is
    // trimmed, sourceSize repeats the rectangle's size.
    for (const auto& f : frames) {
        const auto& r = f.rect;
        out << "    <key>" << escaped(f.name) << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << r.x << ',' << r.y << "},{" << r.w << ',' << r.h << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceSize</key><string>{" << r.w << ',' << r.h << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>textureFileName</key><string>" << escaped(textureFile) << "</string>\n"
        << "    <key>size</key><string>{" << width << ',' << height << "}</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

std::string flatPlist(const std::vector<std::pair<std::string, PlistValue>>& entries) {
    std::ostringstream out;
    out << kHeader << "<dict>\n";
    for (const auto& [key, value] : entries) {
        out << "  <key>" << escaped(key) << "</key>";
        // The held type picks the tag: int 60 becomes an integer, double 40.0 a real printed as
        // 40.
        if (const int* i = std::get_if<int>(&value))
            out << "<integer>" << *i << "</integer>\n";
        else if (const double* d = std::get_if<double>(&value))
            out << "<real>" << *d << "</real>\n";
        else
            out << "<string>" << escaped(std::get<std::string>(value)) << "</string>\n";
    }
    out << "</dict>\n</plist>\n";
    return out.str();
}

} // namespace artgen
