// The web stage's folder as the server hands it out: only plain names under the folder,
// the right types, brotli or gzip where asked for, and a browser's copy revalidated.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PlayFiles.h"

namespace {

namespace fs = std::filesystem;

// A request path with its play/ prefix, and the name below the folder that it must come to.
struct NameCase {
    const char* path;
    const char* expected; // nullptr: refused
};

class PlayNames : public testing::TestWithParam<NameCase> {};

TEST_P(PlayNames, OnlyPlainNamesUnderTheFolder) {
    const auto name = PlayFiles::relativeName(GetParam().path);
    if (GetParam().expected) {
        // The assertion ends the test here, since reading an empty optional below would be
        // undefined.
        ASSERT_TRUE(name.has_value()) << GetParam().path;
        EXPECT_EQ(*name, GetParam().expected);
    } else {
        EXPECT_FALSE(name.has_value()) << GetParam().path << " -> " << name.value_or("");
    }
}

// The bare folder stands for index.html. Refused are parent steps, also in the percent-encoded
// spelling, names starting with a dot, empty parts, a trailing slash below the root and
// backslashes. "playground" shows that the prefix must be "play/" and not just its first four
// letters.
INSTANTIATE_TEST_SUITE_P(Paths, PlayNames,
                         testing::Values(NameCase{"play/", "index.html"}, NameCase{"play/hogmire.wasm", "hogmire.wasm"},
                                         NameCase{"play/assets/hd/bg_farm.png", "assets/hd/bg_farm.png"},
                                         NameCase{"play/../hogmire.db", nullptr},
                                         NameCase{"play/assets/../../etc/passwd", nullptr},
                                         NameCase{"play/%2e%2e/secret", nullptr}, NameCase{"play/.hidden", nullptr},
                                         NameCase{"play/assets//x.png", nullptr}, NameCase{"play/assets/", nullptr},
                                         NameCase{"play/a\\b", nullptr}, NameCase{"playground", nullptr}));

// Gives each test a small folder of its own on disk, so that PlayFiles is tried against real
// files.
class PlayServing : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart in the shared temp directory.
        root_ = fs::temp_directory_path() /
                ("hog-play-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that broke off before TearDown may have left.
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        write("index.html", "<!doctype html>");
        // The length is given because the text starts with a zero byte, where a plain C string
        // would end. The packed variants hold different words from the plain file, so a body tells
        // which file was sent.
        write("hogmire.wasm", std::string("\0asm-plain", 10));
        write("hogmire.wasm.gz", "packed-wasm");
        write("hogmire.js", "plain-js");
        write("hogmire.js.gz", "gzip-js");
        write("hogmire.js.br", "brotli-js");
        write("assets/pi.wav", "RIFF");
    }
    void TearDown() override { fs::remove_all(root_); }
    // Replaces a file that is already there; the temporary stream is closed at the end of the
    // statement, so the text is on disk when write returns.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(PlayServing, TypesCompressionAndIsolation) {
    const PlayFiles files(root_);
    const Reply page = files.serve("GET", "play/", "gzip", "");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page.body, "<!doctype html>");
    // Gives an empty string for a header that is not there, which the checks below use as "not
    // compressed". The name must match in case.
    auto header = [](const Reply& r, const std::string& name) {
        for (const auto& [n, v] : r.headers)
            if (n == name) return v;
        return std::string{};
    };
    // The stage's threads need a cross-origin isolated page.
    EXPECT_EQ(header(page, "Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(header(page, "Cross-Origin-Embedder-Policy"), "require-corp");

    // A weight above zero still accepts gzip, and the type is that of the unpacked file, not of
    // the archive.
    const Reply packed = files.serve("GET", "play/hogmire.wasm", "deflate, gzip;q=0.9", "");
    EXPECT_EQ(packed.contentType, "application/wasm");
    EXPECT_EQ(header(packed, "Content-Encoding"), "gzip");
    EXPECT_EQ(packed.body, "packed-wasm");

    const Reply plain = files.serve("GET", "play/hogmire.wasm", "identity", "");
    EXPECT_EQ(header(plain, "Content-Encoding"), "");
    EXPECT_EQ(plain.body, std::string("\0asm-plain", 10));
    // A weight of zero refuses a coding, however it is spelled. The second browser takes brotli,
    // but the wasm file has no ".br" beside it, so both get the plain bytes.
    for (const char* refusing : {"gzip;q=0", "br, gzip; q=0.0"}) {
        EXPECT_EQ(header(files.serve("GET", "play/hogmire.wasm", refusing, ""), "Content-Encoding"), "") << refusing;
    }

    // Brotli where the browser takes it and the packager made it, else gzip, else plain.
    struct Asked {
        const char* acceptEncoding;
        const char* encoding;
        const char* body;
    };
    // hogmire.js has both packed variants, so the header alone decides. "gzip, br;q=0" falls back
    // to gzip; "brotli" is not the coding name "br", and with gzip refused as well the plain file
    // is left.
    for (const Asked& asked : {Asked{"gzip, deflate, br, zstd", "br", "brotli-js"}, Asked{"br", "br", "brotli-js"},
                               Asked{"gzip, br;q=0", "gzip", "gzip-js"}, Asked{"gzip", "gzip", "gzip-js"},
                               Asked{"brotli, gzip;q=0", "", "plain-js"}, Asked{"", "", "plain-js"}}) {
        const Reply js = files.serve("GET", "play/hogmire.js", asked.acceptEncoding, "");
        EXPECT_EQ(header(js, "Content-Encoding"), asked.encoding) << asked.acceptEncoding;
        EXPECT_EQ(js.body, asked.body) << asked.acceptEncoding;
        EXPECT_EQ(js.contentType, "text/javascript; charset=utf-8");
    }
    // Only ".gz" beside the code: a browser taking both gets gzip.
    EXPECT_EQ(header(files.serve("GET", "play/hogmire.wasm", "gzip, br", ""), "Content-Encoding"), "gzip");

    // No ".gz" beside it: sent as it is, whatever the browser takes.
    const Reply sound = files.serve("GET", "play/assets/pi.wav", "gzip", "");
    EXPECT_EQ(sound.contentType, "audio/wav");
    EXPECT_EQ(header(sound, "Content-Encoding"), "");
}

TEST_F(PlayServing, RevalidatedCopyIsNotSentAgain) {
    const PlayFiles files(root_);
    const Reply first = files.serve("GET", "play/assets/pi.wav", "", "");
    std::string tag;
    for (const auto& [n, v] : first.headers)
        if (n == "ETag") tag = v;
    // Without a tag the next request would be an ordinary first one and prove nothing.
    ASSERT_FALSE(tag.empty());
    const Reply again = files.serve("GET", "play/assets/pi.wav", "", tag);
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    // A new build of the file changes the validator.
    write("assets/pi.wav", "RIFF-longer");
    // The file has grown from 4 to 11 bytes, so the old tag no longer fits and the whole file is
    // sent again.
    EXPECT_EQ(files.serve("GET", "play/assets/pi.wav", "", tag).status, 200);
}

TEST_F(PlayServing, MissingWrongMethodAndBareFolder) {
    const PlayFiles files(root_);
    EXPECT_EQ(files.serve("GET", "play/nothing.js", "", "").status, 404);
    EXPECT_EQ(files.serve("GET", "play/assets", "", "").status, 404); // a folder is no file
    EXPECT_EQ(files.serve("POST", "play/index.html", "", "").status, 405);
    // Without the final slash a browser would resolve the page's relative names one level too
    // high, so the bare folder redirects.
    const Reply bare = files.serve("GET", "play", "", "");
    EXPECT_EQ(bare.status, 301);
    // HEAD answers with the status of GET but carries no body.
    const Reply head = files.serve("HEAD", "play/index.html", "", "");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.empty());
}

} // namespace
