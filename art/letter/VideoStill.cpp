// Video-still look: a 3x3 blur, a per-channel cast, a black lift and noise, in that order.
// The noise is drawn from std::mt19937's raw output (its sequence is fixed by the
// standard), not from a library distribution, whose results differ between libraries.

#include "VideoStill.h"

#include "RunArtStyle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace art {

using namespace run;

namespace {

// Separable blur with weights side, centre, side; edge pixels repeat.
QImage soften(const QImage& in) {
    const double side = (1.0 - kStillBlurCentre) / 2.0;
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
            across[at(x, y)] = {side * (qRed(l) + qRed(r)) + kStillBlurCentre * qRed(c),
                                side * (qGreen(l) + qGreen(r)) + kStillBlurCentre * qGreen(c),
                                side * (qBlue(l) + qBlue(r)) + kStillBlurCentre * qBlue(c)};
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
                return static_cast<int>(
                    std::lround(side * (a[i] + b[i]) + kStillBlurCentre * c[i]));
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

int level(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

} // namespace

QImage videoStill(const QImage& frame, unsigned seed) {
    QImage out = soften(frame.convertToFormat(QImage::Format_RGB32));
    std::mt19937 random(seed);
    const double scale = (255.0 - kStillBlackLift) / 255.0;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Sensor noise is mostly in brightness, with a little colour of its own.
            const double grain = kStillNoise * noise(random);
            const double tint = 0.3 * kStillNoise * noise(random);
            auto channel = [&](int value, double cast, double own) {
                const double cast255 = std::min(value * cast, 255.0);
                return level(kStillBlackLift + cast255 * scale + grain + own);
            };
            row[x] = qRgb(channel(qRed(row[x]), kStillCastRed, tint),
                          channel(qGreen(row[x]), kStillCastGreen, -tint),
                          channel(qBlue(row[x]), kStillCastBlue, tint));
        }
    }
    return out;
}

} // namespace art
