/*
 * Lets a writer fill path plus ".tmp" and renames the result onto path; the bytes overload takes
 * the same route.
 */
#include "AtomicFile.h"

#include <fstream>
#include <stdexcept>

namespace artgen {

void writeFileAtomically(const std::filesystem::path& path,
                         const std::function<void(const std::filesystem::path& tmp)>& writer) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    writer(tmp);
    // Not reached when the writer throws, so an earlier file at path stays as it was.
    std::filesystem::rename(tmp, path);
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    writeFileAtomically(path, [bytes](const std::filesystem::path& tmp) {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late write error shows in the check below.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    });
}

} // namespace artgen
