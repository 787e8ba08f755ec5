// brinell-art: letters and composes the pictures of the four setup screens, of the test
// run (its shared background, captions and frame sequences; RunPictures drives those) and
// of the result screen (background and exit button; ResultPictures) and writes them into
// assets/, the lettered ones once more in English into assets/en/ (the same places, sizes
// and colours; the photographs, frames and patches serve both), then a contact sheet of
// every picture under assets/ into art/, each English twin beside its original.
// It renders no photograph and stands nothing in for a missing one: a sequence with
// missing frames is not made, and the tool then exits with status 1.
//
//   brinell-art [--root DIR] [--photos DIR] [--report]
//
// --root    repository root (default: the source tree the tool was built from)
// --photos  folder holding the rendered photographs and frames (default: ROOT/art/photos)
// --report  list every lettered line with its intended extent and its ink
// --lossless DIR  also write every picture as PNG into DIR, with the load background as the
//                 patches make it read (form2-patched.png), for comparing against the JPEGs

#include "ArtStyle.h"
#include "ContactSheet.h"
#include "Edition.h"
#include "Fonts.h"
#include "ImprintPictures.h"
#include "Photographs.h"
#include "PictureWriter.h"
#include "ResultPictures.h"
#include "RunPictures.h"
#include "SetupArt.h"

#include <QCommandLineParser>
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
    QString root;
    QString photos;
    bool report = false;
    QString lossless;
};

Options parse(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Letters and composes the program's pictures into assets/."));
    parser.addHelpOption();
    const QCommandLineOption root(
        QStringLiteral("root"),
        QStringLiteral("Repository root (default: the source tree the tool was built from)."),
        QStringLiteral("DIR"), QStringLiteral(BRINELL_SOURCE_ROOT));
    const QCommandLineOption photos(
        QStringLiteral("photos"),
        QStringLiteral("Folder of the rendered photographs (default: ROOT/art/photos)."),
        QStringLiteral("DIR"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("List every lettered line with its intended extent and its ink."));
    const QCommandLineOption lossless(QStringLiteral("lossless"),
                                      QStringLiteral("Also write every picture as PNG into DIR."),
                                      QStringLiteral("DIR"));
    parser.addOptions({root, photos, report, lossless});
    parser.process(app); // prints usage and exits on an unknown option or --help

    Options o;
    o.root = parser.value(root);
    o.photos = parser.value(photos);
    o.report = parser.isSet(report);
    o.lossless = parser.value(lossless);
    o.root = QDir(o.root).canonicalPath();
    if (o.root.isEmpty() || !QDir(o.root).exists(QStringLiteral("assets/fonts"))) {
        throw std::runtime_error("repository root not found (no assets/fonts); use --root");
    }
    if (o.photos.isEmpty()) {
        o.photos = QDir(o.root).filePath(QStringLiteral("art/photos"));
    }
    return o;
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
// pixel, and cover the 6 and the last 7 entirely. The Bulgarian patches serve both editions.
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

// The setup screens' pictures of one edition; the patches only once, from the Bulgarian.
void writeSetupPictures(SetupArt& art, const Edition& words, const PictureWriter& out,
                        const QImage& seven, const QImage& blank) {
    const QImage loadBackground = art.loadBackground();
    checkPatches(art, loadBackground, seven, blank);
    out.write(art.titleBackground(), words.path(QStringLiteral("form1/picture1.jpg")),
              kBackgroundSize);
    out.write(art.startButton(), words.path(QStringLiteral("form1/picture2.jpg")),
              kStartButtonSize);
    out.write(loadBackground, words.path(QStringLiteral("form2/picture1.jpg")), kBackgroundSize);
    out.write(art.nextButton(), words.path(QStringLiteral("form2/picture2.jpg")), kNextButtonSize);
    out.write(art.ballBackground(), words.path(QStringLiteral("form3/picture1.jpg")),
              kBackgroundSize);
    out.write(art.dwellBackground(), words.path(QStringLiteral("form4/picture1.jpg")),
              kBackgroundSize);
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
        const Options options = parse(app);
        const Fonts fonts =
            Fonts::load(QDir(options.root).filePath(QStringLiteral("assets/fonts")));
        const Photographs photos = Photographs::load(options.photos);
        SetupArt art(fonts, photos, Edition::bulgarian());
        SetupArt english(fonts, photos, Edition::english());
        const QImage seven = art.sevenPatch();
        const QImage blank = art.blankPatch();

        const PictureWriter out(options.root, options.lossless);
        if (!out.lossless().isEmpty()) {
            QDir().mkpath(out.lossless());
            art.variantOfLoadBackground(LoadFaces::Face2::Patched)
                .save(QDir(out.lossless()).filePath(QStringLiteral("form2-patched.png")));
        }
        writeSetupPictures(art, Edition::bulgarian(), out, seven, blank);
        out.write(seven, QStringLiteral("assets/form2/image2.jpg"), kSevenPatchSize);
        out.write(blank, QStringLiteral("assets/form2/image1.jpg"), kBlankPatchSize);
        writeSetupPictures(english, Edition::english(), out, seven, blank);

        std::vector<lettering::Placement> runNotes;
        std::vector<lettering::Placement> englishNotes;
        RunPictures run(fonts, photos, options.photos);
        run.writeLettered(out, Edition::bulgarian(), runNotes);
        run.writeLettered(out, Edition::english(), englishNotes);
        QStringList missing = run.writeFrames(out, runNotes);
        const ImprintPictures imprints(fonts, options.root, options.photos);
        missing += imprints.write(out);
        writeResultPictures(fonts, photos, options.photos, out, Edition::bulgarian(), runNotes);
        writeResultPictures(fonts, photos, options.photos, out, Edition::english(), englishNotes);

        if (options.report) {
            report(art.placements());
            report(runNotes);
            std::printf("English edition:\n");
            report(english.placements());
            report(englishNotes);
        }

        const ContactSheet sheet(fonts.regular, options.root);
        const QImage contact = sheet.compose(QStringLiteral("assets"), run.sequences());
        out.write(contact, QStringLiteral("art/contact-sheet.png"), contact.size());
        if (!missing.isEmpty()) {
            // Everything else is written, but the run is incomplete: say what is missing.
            for (const QString& path : missing) {
                std::fprintf(stderr, "brinell-art: photograph missing: %s\n", qPrintable(path));
            }
            std::fprintf(stderr,
                         "brinell-art: %lld rendered frames missing; their pictures "
                         "were not made (render them with art/render-photos.sh)\n",
                         static_cast<long long>(missing.size()));
            return 1;
        }
        std::printf("done in %lld ms\n", static_cast<long long>(clock.elapsed()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brinell-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
