/*
 * Draws a pig face by testing each pixel against a few ellipses, then lays the bytes out as an ICO
 * file. build() writes the directory, the bitmap header, the colour rows and the mask in the order
 * the format requires. put16 and put32 write the low byte first whatever the host's byte order.
 */
#include "Favicon.h"

#include <cstdint>

namespace favicon {
namespace {

constexpr int kSize = 16;

struct Rgba {
    std::uint8_t r, g, b, a;
};

bool inside(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Row 0 at the top.
Rgba pixel(int col, int row) {
    // The pixel's centre is tested: column 6 is x 6.5, so the left nostril fills rows 8 and 9 of
    // that column.
    const double x = col + 0.5;
    const double y = row + 0.5;
    const Rgba none{0, 0, 0, 0};
    const Rgba skin{255, 170, 192, 255};
    const Rgba snout{232, 118, 150, 255};
    const Rgba dark{70, 20, 30, 255};
    // The first match wins, so details come before what lies behind them: nostrils before the
    // snout, snout and eyes before the skin.
    if (inside(x, y, 6.5, 9.0, 0.9, 0.9) || inside(x, y, 9.5, 9.0, 0.9, 0.9)) return dark; // nostrils
    if (inside(x, y, 8.0, 9.5, 3.4, 2.3)) return snout;
    if (inside(x, y, 5.0, 5.5, 0.9, 1.0) || inside(x, y, 11.0, 5.5, 0.9, 1.0)) return dark; // eyes
    if (inside(x, y, 8.0, 8.5, 7.4, 6.8)) return skin;
    if (inside(x, y, 2.5, 1.8, 1.8, 1.8) || inside(x, y, 13.5, 1.8, 1.8, 1.8)) return snout; // ears
    return none;
}

void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string build() {
    constexpr std::uint32_t pixels = kSize * kSize * 4;
    constexpr std::uint32_t mask = kSize * 4; // one bit a pixel, rows padded to 32 bits
    // 40 header bytes, 1024 of colour and 64 of mask make 1128.
    constexpr std::uint32_t image = 40 + pixels + mask;
    std::string out;
    put16(out, 0); // the icon directory: one 32-bit image
    put16(out, 1);
    put16(out, 1);
    out += static_cast<char>(kSize);
    out += static_cast<char>(kSize);
    out += '\0';
    out += '\0';
    put16(out, 1);
    put16(out, 32);
    put32(out, image);
    // Where the image starts: after the 6-byte directory and its one 16-byte entry.
    put32(out, 22);
    put32(out, 40); // the bitmap header; the height counts the mask too
    put32(out, kSize);
    put32(out, kSize * 2);
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, pixels + mask);
    for (int i = 0; i < 4; ++i) put32(out, 0);
    for (int row = kSize - 1; row >= 0; --row) { // bottom row first
        for (int col = 0; col < kSize; ++col) {
            const Rgba p = pixel(col, row);
            out += static_cast<char>(p.b);
            out += static_cast<char>(p.g);
            out += static_cast<char>(p.r);
            out += static_cast<char>(p.a);
        }
    }
    out.append(mask, '\0'); // transparency comes from the alpha channel
    return out;
}

} // namespace

const std::string& ico() {
    // Built on the first call, once even if several threads call together; the reference stays
    // valid afterwards.
    static const std::string bytes = build();
    return bytes;
}

} // namespace favicon
