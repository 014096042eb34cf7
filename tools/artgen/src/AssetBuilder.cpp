/*
 * Draws pictures and writes them as PNG files, either packed into a sheet with its plist or one
 * file each. buildPictures groups the pictures by sheet name and makes one job per sheet or single
 * picture for each folder and scale; runAll shares the jobs among threads. A job owns its canvases
 * and writes its own files, so what jobs have in common is the picture list, which they only read.
 */
#include "AssetBuilder.h"

#include "AtomicFile.h"
#include "Canvas.h"
#include "PlistWriter.h"
#include "SheetPacker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace artgen {
namespace {

// "pig.plist" gives "pig.png"; without a dot, rfind returns npos and the whole name is kept before
// ".png".
std::string textureNameFor(const std::string& sheet) { return sheet.substr(0, sheet.rfind('.')) + ".png"; }

void writeSheet(const std::string& sheet, const std::vector<const Picture*>& pictures,
                const std::filesystem::path& folder, int scale) {
    std::vector<std::unique_ptr<Canvas>> canvases;
    std::vector<PackedRect> sizes;
    for (const Picture* p : pictures) {
        canvases.push_back(std::make_unique<Canvas>(p->width, p->height, scale));
        p->draw(canvases.back()->cr());
        sizes.push_back({0, 0, canvases.back()->pixelWidth(), canvases.back()->pixelHeight()});
    }
    const PackResult packed = packShelves(sheet, sizes, 2 * scale, kMaxTextureSide);
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed.width, packed.height);
    cairo_t* cr = cairo_create(texture);
    std::vector<SheetFrame> frames;
    // Canvases, sizes and pictures share one index, so packShelves must return its rects in the
    // order it was given.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PackedRect& r = packed.rects[i];
        cairo_set_source_surface(cr, canvases[i]->surface(), r.x, r.y);
        cairo_paint(cr);
        frames.push_back({pictures[i]->name, r});
    }
    cairo_destroy(cr);
    cairo_surface_flush(texture);
    const std::string textureName = textureNameFor(sheet);
    writeFileAtomically(folder / textureName, [texture](const std::filesystem::path& tmp) {
        if (cairo_surface_write_to_png(texture, tmp.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + tmp.string());
    });
    cairo_surface_destroy(texture);
    // The plist comes last, so it is not written when drawing or saving the texture throws.
    writeFileAtomically(folder / sheet, sheetPlist(frames, textureName, packed.width, packed.height));
}

void writeStandalone(const Picture& p, const std::filesystem::path& folder, int scale) {
    const Canvas canvas(p.width, p.height, scale);
    p.draw(canvas.cr());
    canvas.writePng(folder / p.name);
}

void runAll(const std::vector<std::function<void()>>& jobs) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    // hardware_concurrency may return 0 when the number is unknown; the clamp then gives 2
    // threads.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t) {
        threads.emplace_back([&] {
            // The atomic next++ hands each index to one thread only.
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                try {
                    jobs[i]();
                } catch (...) {
                    // An exception leaving a thread would end the program. The first one is kept
                    // for the caller, and the remaining jobs still run.
                    const std::lock_guard lock(failureMutex);
                    if (!failure) failure = std::current_exception();
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    // After the joins no worker can touch failure, so it is read without the lock.
    if (failure) std::rethrow_exception(failure);
}

} // namespace

void buildPictures(const std::vector<Picture>& pictures,
                   const std::vector<std::pair<std::filesystem::path, int>>& folders) {
    std::map<std::string, std::vector<const Picture*>> sheets;
    std::vector<const Picture*> standalone;
    for (const auto& p : pictures) {
        if (p.sheet.empty())
            standalone.push_back(&p);
        else
            sheets[p.sheet].push_back(&p);
    }
    std::vector<std::function<void()>> jobs;
    // Sheets first: they are the long jobs, so no thread is left with one at the end.
    for (const auto& [folder, scale] : folders) {
        std::filesystem::create_directories(folder);
        // Jobs hold references into sheets, which lives until runAll has joined its threads.
        for (const auto& [sheet, members] : sheets)
            jobs.emplace_back([&sheet, &members, folder, scale] { writeSheet(sheet, members, folder, scale); });
    }
    for (const auto& [folder, scale] : folders) {
        for (const Picture* p : standalone)
            jobs.emplace_back([p, folder, scale] { writeStandalone(*p, folder, scale); });
    }
    runAll(jobs);
}

} // namespace artgen
