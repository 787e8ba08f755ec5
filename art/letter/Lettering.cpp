/*
 * Sizes and places text runs laid out by a Typeface. Each size is found by laying the text out at
 * a probe size of 100 px and scaling linearly to the wanted extent: once for heights, and with a
 * second pass for widths. The single-line functions build on sizeForHeight, spacingForWidth and
 * placed. block, blockByHeight and justified each set their lines at one size and hand them to
 * stack, which spreads the baselines evenly between the box's top and bottom. Painting fills each
 * run's outline path.
 */
#include "Lettering.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art::lettering {

namespace {

constexpr double kProbeSize = 100.0;

// Ink grows linearly with size, so one probe gives the size; a second pass removes the
// little that the kerned advances are off from linear.
double scaleToMatch(double probeSize, double measured, double wanted) {
    // Scaling is proportional: ink 70 px tall at probe 100 with 35 px wanted gives size 50. Text
    // that leaves no ink would divide by zero, so it is refused.
    if (measured <= 0.0) {
        throw std::runtime_error("text without ink cannot be fitted");
    }
    return probeSize * wanted / measured;
}

double measuredHeight(const TextRun& run, Fit fit) {
    return measuredBottom(run, fit) - run.ink.top();
}

} // namespace

double measuredBottom(const TextRun& run, Fit fit) {
    return fit == Fit::Ink ? run.ink.bottom() : run.baseline;
}

double sizeForHeight(const Typeface& face, const QString& text, double height, Fit fit) {
    return scaleToMatch(kProbeSize, measuredHeight(face.layout(text, kProbeSize), fit), height);
}

double sizeForWidth(const Typeface& face, const QString& text, double width) {
    double size = scaleToMatch(kProbeSize, face.layout(text, kProbeSize).ink.width(), width);
    return scaleToMatch(size, face.layout(text, size).ink.width(), width);
}

double sizeForWidest(const Typeface& face, const QStringList& lines, double width) {
    QString widest;
    double widestInk = 0.0;
    for (const QString& line : lines) {
        // Lines are compared at the probe size. Only a strictly wider line replaces the current
        // one, so among equally wide lines the first is kept.
        const double w = face.layout(line, kProbeSize).ink.width();
        if (w > widestInk) {
            widestInk = w;
            widest = line;
        }
    }
    return sizeForWidth(face, widest, width);
}

double spacingForWidth(const Typeface& face, const QString& text, double size, double width) {
    // Gaps are counted in QString units minus one, with a floor of 1 for one-character text. For
    // example, "ABC" with ink 80 wide and a width of 100 gives 20/2 = 10 px before the correction.
    const auto gaps = static_cast<double>(std::max<qsizetype>(text.size() - 1, 1));
    double spacing = (width - face.layout(text, size).ink.width()) / gaps;
    // Kerned advances do not change with spacing, so one correction settles it.
    spacing += (width - face.layout(text, size, spacing).ink.width()) / gaps;
    return spacing;
}

TextRun placed(const TextRun& run, double left, double top, bool snap) {
    TextRun moved = run.translated(left - run.ink.left(), top - run.ink.top());
    if (snap) {
        // Only the vertical position moves, by at most half a pixel: a baseline at 41.6 goes to
        // 42, shifting the whole run down 0.4 px.
        moved = moved.translated(0.0, std::round(moved.baseline) - moved.baseline);
    }
    return moved;
}

TextRun centred(const TextRun& run, double centreX, double centreY, Fit fit, bool snap) {
    // Width comes from the ink and height from the chosen Fit, so with Fit::Body the centre is
    // taken from the body and a descender hangs below it.
    const double height = measuredHeight(run, fit);
    return placed(run, centreX - run.ink.width() / 2.0, centreY - height / 2.0, snap);
}

TextRun fitted(const Typeface& face, const QString& text, const QRectF& box, Fit fit,
               bool fillWidth, Align align) {
    return fittedLike(face, text, text, box, fit, fillWidth, align);
}

TextRun fittedLike(const Typeface& face, const QString& text, const QString& like,
                   const QRectF& box, Fit fit, bool fillWidth, Align align) {
    const double size = sizeForHeight(face, like, box.height(), fit);
    // Spacing is measured on `text` itself at the size taken from `like`, so a stretched twin
    // still spans the whole box width.
    const double spacing = fillWidth ? spacingForWidth(face, text, size, box.width()) : 0.0;
    const TextRun run = face.layout(text, size, spacing);
    const double left = align == Align::Centre && !fillWidth
                            ? box.center().x() - run.ink.width() / 2.0
                            : box.left();
    return placed(run, left, box.top());
}

namespace {

std::vector<TextRun> stack(const std::vector<TextRun>& runs, const QRectF& box, Align align) {
    // The first baseline puts the top line's ink on box.top(), and the last baseline puts the
    // bottom line's ink on box.bottom().
    const double firstAscent = -runs.front().ink.top();
    const double lastDescent = runs.back().ink.bottom();
    const double firstBaseline = box.top() + firstAscent;
    const double lastBaseline = box.bottom() - lastDescent;
    // For example, baselines 30 and 90 with four lines give a pitch of 20, so the baselines fall
    // at 30, 50, 70 and 90. A single line has pitch 0 and sits at the first baseline.
    const double pitch = runs.size() > 1
                             ? (lastBaseline - firstBaseline) / static_cast<double>(runs.size() - 1)
                             : 0.0;
    std::vector<TextRun> out;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const TextRun& run = runs[i];
        const double x =
            align == Align::Centre ? box.center().x() - run.ink.width() / 2.0 : box.left();
        // Rounding keeps each baseline on a whole pixel, so the outer ink edges can land up to
        // half a pixel off the box edges.
        const double baseline = std::round(firstBaseline + pitch * static_cast<double>(i));
        out.push_back(run.translated(x - run.ink.left(), baseline - run.baseline));
    }
    return out;
}

} // namespace

std::vector<TextRun> block(const Typeface& face, const QStringList& lines, const QRectF& box,
                           Align align, double size) {
    // A size of zero or less means none was given; the widest line's ink then fills the box width.
    if (size <= 0.0) {
        size = sizeForWidest(face, lines, box.width());
    }
    std::vector<TextRun> runs;
    for (const QString& line : lines) {
        runs.push_back(face.layout(line, size));
    }
    return stack(runs, box, align);
}

namespace {

// Size at which n lines with the given pitch factor span the box height exactly.
double sizeForStack(const Typeface& face, const QString& first, const QString& last, int n,
                    double height, double pitchFactor) {
    const TextRun a = face.layout(first, kProbeSize);
    const TextRun b = face.layout(last, kProbeSize);
    // Per pixel of size, the stack spans the first line's ascent, the last line's descent and n-1
    // pitches. For example, 0.9 of ink and pitchFactor 1.2 with 3 lines give 3.3, so a 330 px box
    // yields size 100.
    const double unitSpan =
        (-a.ink.top() + b.ink.bottom()) / kProbeSize + pitchFactor * static_cast<double>(n - 1);
    return height / unitSpan;
}

} // namespace

std::vector<TextRun> blockByHeight(const Typeface& face, const QStringList& lines,
                                   const QRectF& box, double pitchFactor) {
    const auto n = static_cast<int>(lines.size());
    const double size =
        sizeForStack(face, lines.front(), lines.back(), n, box.height(), pitchFactor);
    std::vector<TextRun> runs;
    for (const QString& line : lines) {
        runs.push_back(face.layout(line, size));
    }
    return stack(runs, box, Align::Left);
}

namespace {

struct Word {
    TextRun run;
    QString text;
};

// Ink width of words set at natural spacing, the first word's ink starting at 0.
double naturalWidth(const std::vector<Word>& words, double space) {
    // The pen starts so that the first word's ink begins at 0. Each later word sits one advance
    // plus one space further on, and the width ends at the last word's ink right.
    double pen = -words.front().run.ink.left();
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        pen += words[i].run.advance + space;
    }
    return pen + words.back().run.ink.right();
}

// Greedy breaking: as many words on a line as fit the width at natural spacing.
std::vector<std::vector<Word>> breakLines(const std::vector<Word>& words, double space,
                                          double width) {
    std::vector<std::vector<Word>> lines(1);
    for (const Word& word : words) {
        auto candidate = lines.back();
        candidate.push_back(word);
        // A word always goes onto an empty line, even if it is wider than the box. A word that
        // does not fit on the current line starts the next one.
        if (lines.back().empty() || naturalWidth(candidate, space) <= width) {
            lines.back() = std::move(candidate);
        } else {
            lines.push_back({word});
        }
    }
    return lines;
}

} // namespace

std::vector<TextRun> justified(const Typeface& face, const QString& text, const QRectF& box,
                               int lineCount, double pitchFactor) {
    const QStringList wordTexts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The size depends on the first and last lines' ink; letters with and without
    // ascenders differ little, so settle it with the first and last word, then re-check.
    double size = sizeForStack(face, wordTexts.front(), wordTexts.back(), lineCount, box.height(),
                               pitchFactor);
    std::vector<std::vector<Word>> lines;
    // Each pass breaks the words at the current size, demands exactly lineCount lines, and then
    // recomputes the size from the actual first and last lines. The lines kept are those of the
    // second pass, set at the size computed at its end.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Word> words;
        for (const QString& w : wordTexts) {
            words.push_back({face.layout(w, size), w});
        }
        const double space = face.layout(QStringLiteral(" "), size).advance;
        lines = breakLines(words, space, box.width());
        if (static_cast<int>(lines.size()) != lineCount) {
            throw std::runtime_error("paragraph breaks into " + std::to_string(lines.size()) +
                                     " lines, not " + std::to_string(lineCount));
        }
        QStringList first, last;
        for (const Word& w : lines.front()) {
            first << w.text;
        }
        for (const Word& w : lines.back()) {
            last << w.text;
        }
        size = sizeForStack(face, first.join(' '), last.join(' '), lineCount, box.height(),
                            pitchFactor);
    }

    std::vector<TextRun> out;
    const double space = face.layout(QStringLiteral(" "), size).advance;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::vector<TextRun> words;
        for (const Word& w : lines[li]) {
            words.push_back(face.layout(w.text, size));
        }
        // Natural ink width of the line, pen starting so the first ink is at 0.
        double pen = -words.front().ink.left();
        std::vector<double> pens;
        for (const TextRun& w : words) {
            pens.push_back(pen);
            pen += w.advance + space;
        }
        const double naturalRight = pens.back() + words.back().ink.right();
        const bool last = li + 1 == lines.size();
        // The slack is shared equally among the gaps: a 400 px box, a natural width of 370 and
        // four words give 10 px more per gap. The last line and one-word lines get none and stay
        // flush left.
        const double extra = last || words.size() < 2 ? 0.0
                                                      : (box.width() - naturalRight) /
                                                            static_cast<double>(words.size() - 1);
        TextRun line;
        line.size = size;
        for (std::size_t wi = 0; wi < words.size(); ++wi) {
            line.path.addPath(
                words[wi].path.translated(pens[wi] + extra * static_cast<double>(wi), 0.0));
        }
        // The joined line is not laid out as one string, so its ink comes from its combined path
        // and its advance is set to the ink's right edge.
        line.ink = line.path.boundingRect();
        line.advance = line.ink.right();
        out.push_back(line);
    }
    return stack(out, box, Align::Left);
}

QRectF inkOf(const std::vector<TextRun>& runs) {
    QRectF all;
    for (const TextRun& r : runs) {
        // A null rect marks that nothing has been added yet; with no runs the result stays null.
        all = all.isNull() ? r.ink : all.united(r.ink);
    }
    return all;
}

void paint(QPainter& painter, const TextRun& run, const QColor& colour) {
    // save and restore leave the caller's pen, brush and hints unchanged. The path is filled with
    // no stroke, so the ink is exactly the outline.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(run.path);
    painter.restore();
}

void paint(QPainter& painter, const std::vector<TextRun>& runs, const QColor& colour) {
    for (const TextRun& run : runs) {
        paint(painter, run, colour);
    }
}

} // namespace art::lettering
