/*
 * Encodes a QImage as JPEG in memory through libjpeg with every colour component at full
 * resolution, and writes the bytes to a file. Library errors become std::runtime_error, after
 * which encode frees libjpeg's state and output buffer before passing the error on.
 */
#include "JpegWriter.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

// libjpeg reports errors through a callback that must not return.
[[noreturn]] void throwError(j_common_ptr info) {
    // The exception carries libjpeg's formatted message; encode's catch block cleans up and then
    // rethrows it.
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(message);
}

} // namespace

JpegWriter::JpegWriter(int quality)
    : quality_(quality) {}

QByteArray JpegWriter::encode(const QImage& image) const {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = throwError;
    jpeg_create_compress(&info);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer itself and sets size when compression finishes, so the buffer
    // is released with std::free on both paths below.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults depends on in_color_space, so it must follow the lines above; the settings
    // after it override its defaults.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality_, TRUE);
    // A factor of 1 on every component keeps full colour resolution (4:4:4).
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.optimize_coding = TRUE;
    info.dct_method = JDCT_ISLOW;

    try {
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            auto* row =
                const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
    } catch (...) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw;
    }
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

void JpegWriter::write(const QImage& image, const QString& fileName) const {
    QFile file(fileName);
    // Encoding comes before opening, so an encoding failure leaves any existing file untouched.
    const QByteArray bytes = encode(image);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + fileName.toStdString());
    }
}

} // namespace art
