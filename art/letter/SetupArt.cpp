/*
 * Letters the setup screens' pictures in one edition's words. Each background starts from the
 * shared backdrop; callouts are painted over it, and each line is sized from its Bulgarian
 * original so that a translation gets the type size the original had. Every letter() and note()
 * call, and each backdrop_.compose call, appends to placements_, which placements() hands back.
 * Buttons are a plain ground with one fitted word. The two patches are cut from load backgrounds
 * with face 2 lettered otherwise, and variantOfLoadBackground trims placements_ back so that only
 * the printed load background's lines stay noted.
 */
#include "SetupArt.h"

#include "ArtStyle.h"
#include "Callout.h"
#include "Lettering.h"

#include <QPainter>

namespace art {

using lettering::Align;
using lettering::Fit;

namespace {

const QString kTitlePicture = QStringLiteral("form1/picture1");
const QString kLoadPicture = QStringLiteral("form2/picture1");
const QString kBallPicture = QStringLiteral("form3/picture1");
const QString kDwellPicture = QStringLiteral("form4/picture1");

// The Bulgarian edition is the reference for every size set here, whichever edition words_ holds.
const Edition& original() {
    return Edition::bulgarian();
}

} // namespace

// Members are initialised in declaration order (fonts_, words_, backdrop_, faces_), which matches
// this list.
SetupArt::SetupArt(const Fonts& fonts, const Photographs& photos, const Edition& words)
    : fonts_(fonts)
    , words_(words)
    , backdrop_(fonts, photos, *words.titleBlock)
    , faces_(fonts, words) {}

// Nothing here removes a note; only variantOfLoadBackground shrinks placements_.
void SetupArt::note(const QString& picture, const QString& text, const QRectF& target,
                    const QRectF& ink) {
    placements_.push_back({picture, text, target, ink});
}

// The noted ink is the run as painted, so a check can compare it with target, the extent the line
// was meant to fill.
void SetupArt::letter(QPainter& painter, const QString& picture, const QString& text,
                      const TextRun& run, const QRectF& target, const QColor& colour) {
    lettering::paint(painter, run, colour);
    note(picture, text, target, run.ink);
}

QImage SetupArt::titleBackground() {
    QImage image = backdrop_.compose(Backdrop::TitleBlock::Large, kTitlePicture, placements_);
    QPainter painter(&image);

    const QString& heading = words_.taskHeading;
    const QRectF headingAt = span(67, 400, 335, 354);
    // The noted target has zero width: only its left edge, top and height are recorded for
    // comparison.
    letter(painter, kTitlePicture, heading,
           lettering::fittedLike(fonts_.bold, heading, original().taskHeading, headingAt, Fit::Ink,
                                 false),
           QRectF(headingAt.left(), headingAt.top(), 0, headingAt.height()), kInk);

    const QRectF taskAt = span(42, 458, 385, 512);
    // The task is justified over four lines at kTaskPitch; one note covers all of them, with the
    // union of their ink.
    const auto task = lettering::justified(fonts_.regular, words_.task, taskAt, 4, kTaskPitch);
    lettering::paint(painter, task, kInk);
    note(kTitlePicture, words_.task, taskAt, lettering::inkOf(task));
    return image;
}

QImage SetupArt::loadBackground(LoadFaces::Face2 variant) {
    // Unlike the title screen's Large title block, the other three backgrounds use the Small one.
    QImage image = backdrop_.compose(Backdrop::TitleBlock::Small, kLoadPicture, placements_);
    QPainter painter(&image);

    Callout(span(30, 497, 216, 282), {488, 232}, {488, 262}, {612, 222}).paint(painter);
    const QString& prompt = words_.loadPrompt;
    const QRectF promptAt = span(65, 459, 240, 261);
    letter(
        painter, kLoadPicture, prompt,
        lettering::fittedLike(fonts_.bold, prompt, original().loadPrompt, promptAt, Fit::Ink, true),
        promptAt, kGold);

    // faces_.check() runs after every paint, so each face 2 variant is checked, not only the
    // printed one.
    faces_.paint(painter, variant);
    faces_.check();
    return image;
}

QImage SetupArt::ballBackground() {
    QImage image = backdrop_.compose(Backdrop::TitleBlock::Small, kBallPicture, placements_);
    QPainter painter(&image);

    // Parameter callout: label, room for the program's number, printed unit.
    Callout(span(363, 642, 12, 78), {586, 74}, {622, 74}, {610, 216}).paint(painter);
    // x is the line's left edge; y0 and y1 bound the row inclusively, and the line is centred in
    // it vertically.
    struct Label {
        QString text;
        double x;
        double y0, y1;
    };
    const QString kg = QStringLiteral("kg");
    const QString newton = QStringLiteral("N");
    for (const Label& l : {Label{words_.loadLabel, 384, 27, 37}, Label{kg, 606, 27, 37},
                           Label{words_.forceLabel, 384, 53, 61}, Label{newton, 606, 53, 61}}) {
        const TextRun run = fonts_.bold.layout(l.text, kLabelSize);
        const double bodyHeight = run.baseline - run.ink.top();
        // The body runs from the ink top to the baseline and is centred on the row's middle: rows
        // 27 to 37 give a middle of 32.5, so a body 9 high starts at 28.
        const double top = (l.y0 + l.y1 + 1.0) / 2.0 - bodyHeight / 2.0;
        // Target height counts both ends of the row: 37 - 27 + 1 = 11.
        letter(painter, kBallPicture, l.text, lettering::placed(run, l.x, top),
               QRectF(l.x, l.y0, 0, l.y1 - l.y0 + 1), kGold);
    }

    // Instruction bubble, its tail down to the ball indenter in the close-up.
    Callout(span(132, 412, 244, 333), {352, 330}, {398, 326}, {714, 515}).paint(painter);
    const QStringList& instruction = words_.ballInstruction;
    const QRectF firstLine = span(132, 412, 258, 273);
    // One size for every line: the one at which the original's first line fills the first row's
    // height.
    const double size = lettering::sizeForHeight(fonts_.bold, original().ballInstruction.front(),
                                                 firstLine.height(), Fit::Ink);
    const auto runs =
        lettering::block(fonts_.bold, instruction, span(132, 412, 258, 320), Align::Centre, size);
    // Each run's index picks its row, so the instruction must lay out as at most three lines; rows
    // affect only the notes, not where lines are painted.
    const double rows[3][2] = {{258, 273}, {281, 294}, {310, 320}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        letter(painter, kBallPicture, instruction[static_cast<qsizetype>(i)], runs[i],
               QRectF(0, rows[i][0], 0, rows[i][1] - rows[i][0] + 1), kGold);
    }
    return image;
}

QImage SetupArt::dwellBackground() {
    QImage image = backdrop_.compose(Backdrop::TitleBlock::Small, kDwellPicture, placements_);
    QPainter painter(&image);

    // Load callout: one line; its lower half is left to the program's load readout.
    Callout(span(357, 515, 71, 120), {476, 118}, {512, 100}, {597, 210}).paint(painter);
    {
        const QString& text = words_.loadLabel;
        const TextRun run = fonts_.bold.layout(text, kLabelSize);
        const double bodyHeight = run.baseline - run.ink.top();
        // The row is 81 to 91, so the body is centred on 86.
        letter(painter, kDwellPicture, text,
               lettering::placed(run, 373, (81.0 + 91.0) / 2.0 - bodyHeight / 2.0),
               span(373, 511, 81, 90), kGold);
    }

    // Force callout over the tester's frame; below its two lines, the force readout.
    Callout(span(814, 918, 20, 88), {816, 66}, {846, 86}, {795, 112}).paint(painter);
    const QStringList& force = words_.forceLines;
    const QRectF forceAt = span(829, 914, 32, 53);
    // The force lines are noted as one text joined by spaces, against the whole box.
    const auto forceRuns = centredBlock(force, original().forceLines, forceAt);
    lettering::paint(painter, forceRuns, kGold);
    note(kDwellPicture, force.join(' '), forceAt, lettering::inkOf(forceRuns));

    // Instruction box, no tail; the two options stand below it.
    Callout(span(126, 278, 223, 292)).paint(painter);
    const QStringList& instruction = words_.dwellInstruction;
    // The span serves only for its height, that of the first row, 234 to 247.
    const double size = lettering::sizeForHeight(fonts_.bold, original().dwellInstruction.front(),
                                                 span(0, 0, 234, 247).height(), Fit::Ink);
    const auto runs =
        lettering::block(fonts_.bold, instruction, span(126, 278, 234, 285), Align::Centre, size);
    // As in ballBackground, the rows are used only for the notes and allow at most three lines.
    const double rows[3][2] = {{234, 247}, {255, 266}, {274, 285}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        letter(painter, kDwellPicture, instruction[static_cast<qsizetype>(i)], runs[i],
               QRectF(0, rows[i][0], 0, rows[i][1] - rows[i][0] + 1), kGold);
    }

    // Ball callout beside the close-up; below its four lines, the diameter readout.
    Callout(span(427, 582, 499, 608), {574, 508}, {574, 540}, {718, 520}).paint(painter);
    const QStringList& ball = words_.ballLines;
    const QRectF ballAt = span(462, 545, 510, 566);
    const auto ballRuns = centredBlock(ball, original().ballLines, ballAt);
    lettering::paint(painter, ballRuns, kGold);
    note(kDwellPicture, ball.join(' '), ballAt, lettering::inkOf(ballRuns));
    return image;
}

// A translated line longer than the original's widest keeps that size rather than being shrunk to
// fit.
std::vector<TextRun> SetupArt::centredBlock(const QStringList& lines, const QStringList& original,
                                            const QRectF& box) const {
    return lettering::block(fonts_.bold, lines, box, Align::Centre,
                            lettering::sizeForWidest(fonts_.bold, original, box.width()));
}

// A button holds nothing but the ground and the one word fitted to extent.
QImage SetupArt::button(const QString& picture, QSize size, const QString& word,
                        const QString& original, const QRectF& extent) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kButtonGround);
    QPainter painter(&image);
    letter(painter, picture, word,
           lettering::fittedLike(fonts_.bold, word, original, extent, Fit::Ink, true), extent,
           kButtonInk);
    return image;
}

QImage SetupArt::startButton() {
    return button(QStringLiteral("form1/picture2"), kStartButtonSize, words_.start,
                  original().start, span(15, 140, 6, 20));
}

QImage SetupArt::nextButton() {
    return button(QStringLiteral("form2/picture2"), kNextButtonSize, words_.next, original().next,
                  span(15, 188, 6, 22));
}

QImage SetupArt::sevenPatch() {
    // The patch is cut from a whole load background; the notes that background adds are dropped.
    return variantOfLoadBackground(LoadFaces::Face2::Patched)
        .copy(QRect(kSevenPatchAt, kSevenPatchSize));
}

QImage SetupArt::blankPatch() {
    return variantOfLoadBackground(LoadFaces::Face2::Bare)
        .copy(QRect(kBlankPatchAt, kBlankPatchSize));
}

QImage SetupArt::variantOfLoadBackground(LoadFaces::Face2 variant) {
    // The variants letter the same lines again; keep the notes to the printed picture.
    const std::size_t noted = placements_.size();
    QImage image = loadBackground(variant);
    placements_.resize(noted);
    return image;
}

} // namespace art
