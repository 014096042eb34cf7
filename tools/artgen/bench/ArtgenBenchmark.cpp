// How long the generator takes: drawing the pig frames, packing a sheet, and the whole
// build of both display folders that runs in every fresh build.
#include "AssetBuilder.h"
#include "Canvas.h"
#include "Catalogue.h"
#include "PigLook.h"
#include "PigPainter.h"
#include "Publisher.h"
#include "SheetPacker.h"
#include "SoundSynth.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_DrawPigFrame(benchmark::State& state) {
    const artgen::PigLook look = artgen::pigLookFor(903);
    const int scale = int(state.range(0));
    for (auto _ : state) {
        artgen::Canvas canvas(72, 60, scale);
        artgen::paintPig(canvas.cr(), look, 4, 72, 60);
        benchmark::DoNotOptimize(canvas.surface());
    }
}
BENCHMARK(BM_DrawPigFrame)->Arg(1)->Arg(2);

void BM_PackPigSheet(benchmark::State& state) {
    const std::vector<artgen::PackedRect> sizes(150, artgen::PackedRect{0, 0, 144, 120});
    for (auto _ : state) benchmark::DoNotOptimize(artgen::packShelves("bench", sizes, 4, 2048));
}
BENCHMARK(BM_PackPigSheet);

void BM_SynthesiseSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(artgen::allSounds());
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond);

// The whole run the build does: every sheet and picture at both scales, written to disk.
void BM_BuildAllPictures(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "hog_artgen_bench";
    const auto pictures = artgen::allPictures();
    for (auto _ : state) artgen::buildPictures(pictures, {{root / "sd", 1}, {root / "hd", 2}});
    std::filesystem::remove_all(root);
    state.counters["pictures"] = double(pictures.size());
}
BENCHMARK(BM_BuildAllPictures)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
