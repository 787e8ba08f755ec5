// Still looks: the blur passes, then per pixel the cast, the gain, the black lift and the
// noise, in that order. The noise is drawn from std::mt19937's raw output (its sequence is
// fixed by the standard), not from a library distribution, whose results differ between
// libraries.

#include "StillLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace art {

using namespace run;

namespace {

// Separable blur with weights side, centre, side; edge pixels repeat.
QImage soften(const QImage& in, double centre) {
    const double side = (1.0 - centre) / 2.0;
    const int w = in.width();
    const int h = in.height();
    std::vector<std::array<double, 3>> across(static_cast<std::size_t>(w * h));
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb l = row[std::max(x - 1, 0)];
            const QRgb c = row[x];
            const QRgb r = row[std::min(x + 1, w - 1)];
            across[at(x, y)] = {side * (qRed(l) + qRed(r)) + centre * qRed(c),
                                side * (qGreen(l) + qGreen(r)) + centre * qGreen(c),
                                side * (qBlue(l) + qBlue(r)) + centre * qBlue(c)};
        }
    }
    QImage out(in.size(), QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto& a = across[at(x, std::max(y - 1, 0))];
            const auto& c = across[at(x, y)];
            const auto& b = across[at(x, std::min(y + 1, h - 1))];
            auto mix = [&](int i) {
                return static_cast<int>(std::lround(side * (a[i] + b[i]) + centre * c[i]));
            };
            row[x] = qRgb(mix(0), mix(1), mix(2));
        }
    }
    return out;
}

// Roughly normal noise of unit deviation: the sum of three uniforms, rescaled.
double noise(std::mt19937& random) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        sum += static_cast<double>(random()) / 4294967295.0;
    }
    return (sum - 1.5) * 2.0; // three uniforms have deviation 0.5
}

// How much of the noise a pixel of brightness l (0..1) gets: all of it at a third of full
// scale, where sqrt(l) * (1 - l) peaks, and 0.3 of it at black and at white.
double noiseShare(double l) {
    constexpr double peak = 0.3849; // sqrt(1/3) * 2/3
    return 0.3 + 0.7 * std::sqrt(l) * (1.0 - l) / peak;
}

// Box average of one plane over (2 * radius + 1) squared pixels, edges repeated.
std::vector<double> boxed(const std::vector<double>& plane, int w, int h, int radius) {
    std::vector<double> across(plane.size());
    std::vector<double> out(plane.size());
    const double n = 2.0 * radius + 1.0;
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum = 0.0;
            for (int d = -radius; d <= radius; ++d) {
                sum += plane[at(std::clamp(x + d, 0, w - 1), y)];
            }
            across[at(x, y)] = sum / n;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum = 0.0;
            for (int d = -radius; d <= radius; ++d) {
                sum += across[at(x, std::clamp(y + d, 0, h - 1))];
            }
            out[at(x, y)] = sum / n;
        }
    }
    return out;
}

int level(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

} // namespace

QImage smoothColour(const QImage& frame, int radius) {
    QImage out = frame.convertToFormat(QImage::Format_RGB32);
    if (radius <= 0) {
        return out;
    }
    const int w = out.width();
    const int h = out.height();
    const auto size = static_cast<std::size_t>(w * h);
    std::vector<double> luma(size);
    std::vector<double> blue(size); // blue minus brightness
    std::vector<double> red(size);  // red minus brightness
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            luma[i] = 0.299 * qRed(row[x]) + 0.587 * qGreen(row[x]) + 0.114 * qBlue(row[x]);
            blue[i] = qBlue(row[x]) - luma[i];
            red[i] = qRed(row[x]) - luma[i];
        }
    }
    blue = boxed(blue, w, h, radius);
    red = boxed(red, w, h, radius);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            const double r = luma[i] + red[i];
            const double b = luma[i] + blue[i];
            const double g = (luma[i] - 0.299 * r - 0.114 * b) / 0.587;
            row[x] = qRgb(level(r), level(g), level(b));
        }
    }
    return out;
}

QImage finishStill(const QImage& frame, const StillLook& look, unsigned seed) {
    QImage out = smoothColour(frame, look.colourRadius);
    for (int pass = 0; pass < look.blurPasses; ++pass) {
        out = soften(out, look.blurCentre);
    }
    std::mt19937 random(seed);
    const double scale = (255.0 - look.blackLift) / 255.0;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Sensor noise is mostly in brightness, with a little colour of its own. It is
            // strongest in the mid-tones and fades in the shadows and towards clipped
            // highlights, so a bright rim on steel does not sparkle.
            const double deviation = look.noise * noiseShare(qGray(row[x]) / 255.0);
            const double grain = deviation * noise(random);
            const double tint = look.tintShare * deviation * noise(random);
            auto channel = [&](int value, double cast, double own) {
                const double lit = std::min(value * cast * look.gain, 255.0);
                return level(look.blackLift + lit * scale + grain + own);
            };
            row[x] = qRgb(channel(qRed(row[x]), look.castRed, tint),
                          channel(qGreen(row[x]), look.castGreen, -tint),
                          channel(qBlue(row[x]), look.castBlue, tint));
        }
    }
    return out;
}

} // namespace art
