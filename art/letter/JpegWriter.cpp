#include "JpegWriter.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace art {

namespace {

// Zigzag position -> natural (row-major) index.
constexpr std::array<int, 64> kZigzag{
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Quantisation tables of the JPEG standard (Annex K), natural order.
constexpr std::array<int, 64> kLumaBase{
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChromaBase{
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Huffman tables of the JPEG standard (Annex K): code counts per length 1..16, symbols.
struct HuffmanSpec {
    std::array<unsigned char, 16> counts;
    std::vector<unsigned char> symbols;
};

const HuffmanSpec kLumaDc{{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffmanSpec kChromaDc{{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
                            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffmanSpec kLumaAc{
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
     0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52,
     0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
     0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45,
     0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64,
     0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
     0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
     0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6,
     0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3,
     0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
     0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};
const HuffmanSpec kChromaAc{
    {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
     0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33,
     0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
     0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44,
     0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63,
     0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
     0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
     0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4,
     0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca,
     0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
     0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};

struct Code {
    unsigned short bits = 0;
    unsigned char length = 0;
};

// Canonical codes of a table, indexed by symbol.
std::array<Code, 256> codesOf(const HuffmanSpec& spec) {
    std::array<Code, 256> codes{};
    unsigned code = 0;
    std::size_t k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < spec.counts[static_cast<std::size_t>(length - 1)]; ++i) {
            codes[spec.symbols[k++]] = {static_cast<unsigned short>(code),
                                        static_cast<unsigned char>(length)};
            ++code;
        }
        code <<= 1;
    }
    return codes;
}

class BitSink {
public:
    explicit BitSink(QByteArray& out)
        : out_(out) {}
    void put(unsigned bits, int length) {
        for (int i = length - 1; i >= 0; --i) {
            byte_ = static_cast<unsigned char>((byte_ << 1) | ((bits >> i) & 1u));
            if (++filled_ == 8) {
                flushByte();
            }
        }
    }
    void flush() {
        while (filled_ != 0) {
            put(1, 1); // pad with ones
        }
    }

private:
    void flushByte() {
        out_.append(static_cast<char>(byte_));
        if (byte_ == 0xFF) {
            out_.append('\0'); // byte stuffing
        }
        byte_ = 0;
        filled_ = 0;
    }
    QByteArray& out_;
    unsigned char byte_ = 0;
    int filled_ = 0;
};

void put16(QByteArray& out, int value) {
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

void marker(QByteArray& out, int code) {
    out.append(static_cast<char>(0xFF));
    out.append(static_cast<char>(code));
}

// Magnitude category and its bits, as the standard codes coefficients.
std::pair<int, unsigned> category(int value) {
    const int magnitude = std::abs(value);
    int size = 0;
    while ((magnitude >> size) != 0) {
        ++size;
    }
    const unsigned bits =
        value >= 0 ? static_cast<unsigned>(value) : static_cast<unsigned>(value + (1 << size) - 1);
    return {size, bits};
}

// Forward DCT of an 8x8 block (level-shifted samples), separable, in double precision.
void forwardDct(const double in[64], double out[64]) {
    static const auto basis = [] {
        std::array<double, 64> b{};
        for (int u = 0; u < 8; ++u) {
            const double c = u == 0 ? std::sqrt(0.125) : 0.5;
            for (int x = 0; x < 8; ++x) {
                b[static_cast<std::size_t>(u * 8 + x)] =
                    c * std::cos((2.0 * x + 1.0) * u * std::numbers::pi / 16.0);
            }
        }
        return b;
    }();
    double rows[64];
    for (int y = 0; y < 8; ++y) {
        for (int u = 0; u < 8; ++u) {
            double s = 0.0;
            for (int x = 0; x < 8; ++x) {
                s += basis[static_cast<std::size_t>(u * 8 + x)] * in[y * 8 + x];
            }
            rows[y * 8 + u] = s;
        }
    }
    for (int u = 0; u < 8; ++u) {
        for (int v = 0; v < 8; ++v) {
            double s = 0.0;
            for (int y = 0; y < 8; ++y) {
                s += basis[static_cast<std::size_t>(v * 8 + y)] * rows[y * 8 + u];
            }
            out[v * 8 + u] = s;
        }
    }
}

void scaleTable(const std::array<int, 64>& base, int quality, unsigned char* table) {
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    for (std::size_t i = 0; i < 64; ++i) {
        table[i] = static_cast<unsigned char>(std::clamp((base[i] * scale + 50) / 100, 1, 255));
    }
}

void writeHuffmanTable(QByteArray& out, int tableClass, int id, const HuffmanSpec& spec) {
    out.append(static_cast<char>((tableClass << 4) | id));
    for (unsigned char c : spec.counts) {
        out.append(static_cast<char>(c));
    }
    for (unsigned char s : spec.symbols) {
        out.append(static_cast<char>(s));
    }
}

} // namespace

JpegWriter::JpegWriter(int quality) {
    quality = std::clamp(quality, 1, 100);
    scaleTable(kLumaBase, quality, lumaTable_);
    scaleTable(kChromaBase, quality, chromaTable_);
}

QByteArray JpegWriter::encode(const QImage& source) const {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    QByteArray out;

    marker(out, 0xD8); // SOI
    marker(out, 0xE0); // APP0 JFIF 1.1, no density
    put16(out, 16);
    out.append("JFIF", 5);
    out.append(static_cast<char>(1));
    out.append(static_cast<char>(1));
    out.append(static_cast<char>(0));
    put16(out, 1);
    put16(out, 1);
    out.append(static_cast<char>(0));
    out.append(static_cast<char>(0));

    marker(out, 0xDB); // DQT, both tables in zigzag order
    put16(out, 2 + 2 * 65);
    for (int id = 0; id < 2; ++id) {
        const unsigned char* table = id == 0 ? lumaTable_ : chromaTable_;
        out.append(static_cast<char>(id));
        for (int z = 0; z < 64; ++z) {
            out.append(static_cast<char>(table[kZigzag[static_cast<std::size_t>(z)]]));
        }
    }

    marker(out, 0xC0); // SOF0: 8 bit, three components, none subsampled
    put16(out, 8 + 3 * 3);
    out.append(static_cast<char>(8));
    put16(out, height);
    put16(out, width);
    out.append(static_cast<char>(3));
    for (int c = 0; c < 3; ++c) {
        out.append(static_cast<char>(c + 1));
        out.append(static_cast<char>(0x11));
        out.append(static_cast<char>(c == 0 ? 0 : 1));
    }

    marker(out, 0xC4); // DHT
    const HuffmanSpec* specs[4] = {&kLumaDc, &kLumaAc, &kChromaDc, &kChromaAc};
    int length = 2;
    for (const HuffmanSpec* s : specs) {
        length += 17 + static_cast<int>(s->symbols.size());
    }
    put16(out, length);
    writeHuffmanTable(out, 0, 0, kLumaDc);
    writeHuffmanTable(out, 1, 0, kLumaAc);
    writeHuffmanTable(out, 0, 1, kChromaDc);
    writeHuffmanTable(out, 1, 1, kChromaAc);

    marker(out, 0xDA); // SOS
    put16(out, 6 + 2 * 3);
    out.append(static_cast<char>(3));
    for (int c = 0; c < 3; ++c) {
        out.append(static_cast<char>(c + 1));
        out.append(static_cast<char>(c == 0 ? 0x00 : 0x11));
    }
    out.append(static_cast<char>(0));
    out.append(static_cast<char>(63));
    out.append(static_cast<char>(0));

    static const auto lumaDc = codesOf(kLumaDc);
    static const auto lumaAc = codesOf(kLumaAc);
    static const auto chromaDc = codesOf(kChromaDc);
    static const auto chromaAc = codesOf(kChromaAc);

    BitSink sink(out);
    int previousDc[3] = {0, 0, 0};
    double samples[3][64];
    double coefficients[64];
    for (int by = 0; by < height; by += 8) {
        for (int bx = 0; bx < width; bx += 8) {
            // Colour conversion; blocks past the edge repeat the edge pixels.
            for (int y = 0; y < 8; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(
                    image.constScanLine(std::min(by + y, height - 1)));
                for (int x = 0; x < 8; ++x) {
                    const QRgb p = line[std::min(bx + x, width - 1)];
                    const double r = qRed(p);
                    const double g = qGreen(p);
                    const double b = qBlue(p);
                    samples[0][y * 8 + x] = 0.299 * r + 0.587 * g + 0.114 * b - 128.0;
                    samples[1][y * 8 + x] = -0.168736 * r - 0.331264 * g + 0.5 * b;
                    samples[2][y * 8 + x] = 0.5 * r - 0.418688 * g - 0.081312 * b;
                }
            }
            for (int c = 0; c < 3; ++c) {
                const unsigned char* table = c == 0 ? lumaTable_ : chromaTable_;
                const auto& dcCodes = c == 0 ? lumaDc : chromaDc;
                const auto& acCodes = c == 0 ? lumaAc : chromaAc;
                forwardDct(samples[c], coefficients);
                int quantised[64];
                for (std::size_t z = 0; z < 64; ++z) {
                    const int n = kZigzag[z];
                    quantised[z] = static_cast<int>(std::lround(coefficients[n] / table[n]));
                }
                const auto [dcSize, dcBits] = category(quantised[0] - previousDc[c]);
                previousDc[c] = quantised[0];
                sink.put(dcCodes[static_cast<std::size_t>(dcSize)].bits,
                         dcCodes[static_cast<std::size_t>(dcSize)].length);
                sink.put(dcBits, dcSize);
                int run = 0;
                for (int z = 1; z < 64; ++z) {
                    if (quantised[z] == 0) {
                        ++run;
                        continue;
                    }
                    while (run > 15) {
                        sink.put(acCodes[0xF0].bits, acCodes[0xF0].length);
                        run -= 16;
                    }
                    const auto [size, bits] = category(quantised[z]);
                    const auto symbol = static_cast<std::size_t>((run << 4) | size);
                    sink.put(acCodes[symbol].bits, acCodes[symbol].length);
                    sink.put(bits, size);
                    run = 0;
                }
                if (run > 0) {
                    sink.put(acCodes[0x00].bits, acCodes[0x00].length);
                }
            }
        }
    }
    sink.flush();
    marker(out, 0xD9); // EOI
    return out;
}

void JpegWriter::write(const QImage& image, const QString& fileName) const {
    QFile file(fileName);
    const QByteArray data = encode(image);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        throw std::runtime_error("cannot write " + fileName.toStdString());
    }
}

} // namespace art
