#pragma once
#include "Reply.h"

#include <filesystem>
#include <optional>
#include <string>

// The web stage's folder, served under "play/": each file with its type, compressed where
// the browser takes brotli or gzip and a ".br" or ".gz" beside it exists (brotli first), with a validator so a browser
// that has it is answered 304. Pages of the stage are cross-origin isolated (its threads need that). Only plain names
// under the folder are served: nothing outside it can be asked for.
class PlayFiles {
public:
    explicit PlayFiles(std::filesystem::path root) : root_(std::move(root)) {}

    static bool handles(const std::string& path) { return path == "play" || path.rfind("play/", 0) == 0; }
    // path without the leading "/", as the router has it; header values as sent.
    Reply serve(const std::string& method, const std::string& path, const std::string& acceptEncoding,
                const std::string& ifNoneMatch) const;

    // The file under the folder a "play/..." path names, or nothing for a name that is not plain.
    static std::optional<std::string> relativeName(const std::string& path);
    static std::string contentType(const std::string& name);

private:
    std::filesystem::path root_;
};
