// brinell-art: letters and composes the pictures of the four setup screens and of the test
// run (its shared background, captions and frame sequences) and writes them into assets/,
// then a contact sheet of every picture under assets/ into art/. It renders no photograph
// and stands nothing in for a missing one.
//
//   brinell-art [--root DIR] [--photos DIR] [--report]
//
// --root    repository root (default: the source tree the tool was built from)
// --photos  folder holding the rendered photographs and frames (default: ROOT/art/photos)
// --report  list every lettered line with its intended extent and its ink
// --lossless DIR  also write every picture as PNG into DIR, with the load background as the
//                 patches make it read (form2-patched.png), for comparing against the JPEGs

#include "ArtStyle.h"
#include "Captions.h"
#include "ContactSheet.h"
#include "Fonts.h"
#include "JpegWriter.h"
#include "Photographs.h"
#include "RunArtStyle.h"
#include "RunBackground.h"
#include "RunFrames.h"
#include "SetupArt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <stdexcept>

using namespace art;

namespace {

struct Options {
    QString root = QStringLiteral(BRINELL_SOURCE_ROOT);
    QString photos;
    bool report = false;
    QString lossless;
};

Options parse(const QStringList& args) {
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() {
            if (i + 1 >= args.size()) {
                throw std::runtime_error(a.toStdString() + " needs a value");
            }
            return args[++i];
        };
        if (a == QLatin1String("--root")) {
            o.root = value();
        } else if (a == QLatin1String("--photos")) {
            o.photos = value();
        } else if (a == QLatin1String("--lossless")) {
            o.lossless = value();
        } else if (a == QLatin1String("--report")) {
            o.report = true;
        } else {
            throw std::runtime_error("unknown argument " + a.toStdString());
        }
    }
    o.root = QDir(o.root).canonicalPath();
    if (o.root.isEmpty() || !QDir(o.root).exists(QStringLiteral("assets/fonts"))) {
        throw std::runtime_error("repository root not found (no assets/fonts); use --root");
    }
    if (o.photos.isEmpty()) {
        o.photos = QDir(o.root).filePath(QStringLiteral("art/photos"));
    }
    return o;
}

QString gLossless; // where --lossless copies go, if anywhere

void write(const QImage& image, const QString& root, const QString& path, QSize expected) {
    if (!gLossless.isEmpty()) {
        QString flat = path;
        flat.replace(QLatin1String("assets/"), QString())
            .replace(QLatin1Char('/'), QLatin1Char('-'));
        QDir().mkpath(gLossless);
        image.save(QDir(gLossless).filePath(QFileInfo(flat).completeBaseName() + ".png"));
    }
    if (image.size() != expected) {
        throw std::runtime_error(path.toStdString() + " has the wrong size");
    }
    const QString file = QDir(root).filePath(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (path.endsWith(QLatin1String(".jpg"))) {
        JpegWriter(kJpegQuality).write(image, file);
    } else if (!image.save(file)) {
        throw std::runtime_error("cannot write " + file.toStdString());
    }
    const QImage back(file);
    if (back.size() != image.size()) {
        throw std::runtime_error(file.toStdString() + " does not read back at its size");
    }
    std::printf("wrote %-28s %4dx%-4d\n", qPrintable(path), image.width(), image.height());
}

// The load background with the two patches laid on as the program lays them.
QImage withPatches(QImage background, const QImage& seven, const QImage& blank) {
    QPainter painter(&background);
    painter.drawImage(kBlankPatchAt, blank);
    painter.drawImage(kSevenPatchAt, seven);
    return background;
}

int differingPixels(const QImage& a, const QImage& b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// Fails unless the patches turn face 2's "9 8067" into "9 807" and a blank, pixel for
// pixel, and cover the 6 and the last 7 entirely.
void checkPatches(SetupArt& art, const QImage& printed, const QImage& seven, const QImage& blank) {
    const QImage patched = art.variantOfLoadBackground(LoadFaces::Face2::Patched);
    const int off = differingPixels(withPatches(printed, seven, blank), patched, 0);
    const QRectF six = art.loadFaces().sixInk();
    const QRectF last = art.loadFaces().lastSevenInk();
    std::printf("face 2: ink of 6 x %.1f..%.1f y %.1f..%.1f; of last 7 x %.1f..%.1f y %.1f..%.1f\n",
                six.left(), six.right(), six.top(), six.bottom(), last.left(), last.right(),
                last.top(), last.bottom());
    const QRectF sevenPlace(kSevenPatchAt, kSevenPatchSize);
    const QRectF blankPlace(kBlankPatchAt, kBlankPatchSize);
    if (!sevenPlace.contains(six) || !blankPlace.united(sevenPlace).contains(last)) {
        throw std::runtime_error("face 2's digits are not under the patches");
    }
    if (off != 0) {
        throw std::runtime_error("patched face 2 differs from its intended look in " +
                                 std::to_string(off) + " pixels");
    }
    std::printf("face 2: patches laid on read exactly \"9 807\" and a blank\n");
}

// The run screens' pictures: background (its readout places checked), captions, frames.
void writeRun(const Fonts& fonts, const Photographs& photos, const QString& photoDir,
              const QString& root, std::vector<lettering::Placement>& notes) {
    using namespace run;
    const RunBackground background(fonts, photos, photoDir);
    const QImage picture = background.compose(notes);
    background.checkReadouts(picture);
    write(picture, root, QStringLiteral("assets/form6/picture1.jpg"), kBackgroundSize);

    struct Caption {
        const char* picture;
        QStringList lines;
        QSize size;
    };
    for (const Caption& c :
         {Caption{"form6/picture8",
                  {QStringLiteral("ПОСТАВЯНЕ НА"), QStringLiteral("ПРОБНОТО ТЯЛО")},
                  kPlacingCaptionSize},
          Caption{"form5/picture7", {QStringLiteral("НАТОВАРВАНЕ")}, kLoadingCaptionSize},
          Caption{"form5/picture8", {QStringLiteral("ЗАДЪРЖАНЕ")}, kDwellCaptionSize}}) {
        const QString name = QString::fromLatin1(c.picture);
        write(caption(fonts.bold, c.lines, c.size, name, notes), root,
              QStringLiteral("assets/%1.jpg").arg(name), c.size);
    }

    const RunFrames frames(fonts.bold, photoDir);
    for (int n = 1; n <= kPlacingFrameCount; ++n) {
        write(frames.placing(n), root,
              QStringLiteral("assets/form6/picture%1.jpg").arg(kPlacingPictures[n - 1]),
              kPlacingFrameSize);
    }
    for (int n = 1; n <= kLoadingFrameCount; ++n) {
        const QString name = QStringLiteral("form5/picture%1").arg(n + 1);
        write(frames.loading(n, name, notes), root, QStringLiteral("assets/%1.jpg").arg(name),
              kLoadingFrameSizes[static_cast<std::size_t>(n - 1)]);
    }
}

// The frame sequences under assets/, in playing order, for the contact sheet.
std::vector<ContactSheet::Sequence> runSequences() {
    ContactSheet::Sequence placing{
        QStringLiteral("placing the specimen: assets/form6, frames in playing order"), {}};
    for (const int picture : run::kPlacingPictures) {
        placing.paths << QStringLiteral("assets/form6/picture%1.jpg").arg(picture);
    }
    ContactSheet::Sequence loading{
        QStringLiteral("loading and holding: assets/form5, frames in playing order"), {}};
    for (int n = 1; n <= run::kLoadingFrameCount; ++n) {
        loading.paths << QStringLiteral("assets/form5/picture%1.jpg").arg(n + 1);
    }
    return {placing, loading};
}

void report(const std::vector<lettering::Placement>& placements) {
    for (const lettering::Placement& p : placements) {
        const QRectF& t = p.target;
        const QRectF& i = p.ink;
        std::printf("%-15s ink x %6.1f..%6.1f y %6.1f..%6.1f", qPrintable(p.picture), i.left(),
                    i.right(), i.top(), i.bottom());
        QString want;
        if (t.width() > 0) {
            want += QStringLiteral(" x %1..%2").arg(t.left()).arg(t.right());
        } else if (t.left() > 0) {
            want += QStringLiteral(" x %1..").arg(t.left());
        }
        if (t.height() > 0) {
            want += QStringLiteral(" y %1..%2").arg(t.top()).arg(t.bottom());
        }
        std::printf("  wanted%-24s  %s\n", qPrintable(want), qPrintable(p.text.left(40)));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    try {
        const Options options = parse(QCoreApplication::arguments());
        const Fonts fonts =
            Fonts::load(QDir(options.root).filePath(QStringLiteral("assets/fonts")));
        const Photographs photos = Photographs::load(options.photos);
        SetupArt art(fonts, photos);

        const QImage loadBackground = art.loadBackground();
        const QImage seven = art.sevenPatch();
        const QImage blank = art.blankPatch();
        checkPatches(art, loadBackground, seven, blank);

        gLossless = options.lossless;
        if (!gLossless.isEmpty()) {
            QDir().mkpath(gLossless);
            art.variantOfLoadBackground(LoadFaces::Face2::Patched)
                .save(QDir(gLossless).filePath(QStringLiteral("form2-patched.png")));
        }
        const QString& root = options.root;
        write(art.titleBackground(), root, QStringLiteral("assets/form1/picture1.jpg"),
              kBackgroundSize);
        write(art.startButton(), root, QStringLiteral("assets/form1/picture2.jpg"),
              kStartButtonSize);
        write(loadBackground, root, QStringLiteral("assets/form2/picture1.jpg"), kBackgroundSize);
        write(art.nextButton(), root, QStringLiteral("assets/form2/picture2.jpg"), kNextButtonSize);
        write(seven, root, QStringLiteral("assets/form2/image2.jpg"), kSevenPatchSize);
        write(blank, root, QStringLiteral("assets/form2/image1.jpg"), kBlankPatchSize);
        write(art.ballBackground(), root, QStringLiteral("assets/form3/picture1.jpg"),
              kBackgroundSize);
        write(art.dwellBackground(), root, QStringLiteral("assets/form4/picture1.jpg"),
              kBackgroundSize);

        std::vector<lettering::Placement> runNotes;
        writeRun(fonts, photos, options.photos, root, runNotes);

        if (options.report) {
            report(art.placements());
            report(runNotes);
        }

        const ContactSheet sheet(fonts.regular, root);
        const QImage contact = sheet.compose(QStringLiteral("assets"), runSequences());
        write(contact, root, QStringLiteral("art/contact-sheet.png"), contact.size());
        std::printf("done in %lld ms\n", static_cast<long long>(clock.elapsed()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brinell-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
