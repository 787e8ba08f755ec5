#include "Jpeg.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

namespace pictures {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to readJpeg, which gives up.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void giveUp(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->back, 1);
}

void keepQuiet(j_common_ptr) {}

// The jump lands in this frame, so it holds no object with a destructor: the
// picture lives in the caller's frame.
bool readJpeg(const unsigned char* data, unsigned long size, QImage* picture) {
#if defined(JCS_EXTENSIONS) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    jpeg_decompress_struct info{};
    ErrorExit errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = giveUp;
    errors.manager.output_message = keepQuiet;
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE &&
        info.jpeg_color_space != JCS_RGB) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Blue, green, red and a padding byte of 0xff: QImage::Format_RGB32 on a
    // little-endian machine.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    *picture = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                      QImage::Format_RGB32);
    if (picture->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
    Q_UNUSED(picture);
    return false;
#endif
}

} // namespace

QImage decodeJpeg(QByteArrayView data) {
    QImage picture;
    if (!readJpeg(reinterpret_cast<const unsigned char*>(data.data()),
                  static_cast<unsigned long>(data.size()), &picture)) {
        return {};
    }
    return picture;
}

} // namespace pictures
