/*
 * Reads a font file's bytes once and sets single lines of text from them as outlines. load rejects
 * a file that cannot be opened, does not parse as a font, or lacks a Cyrillic test character.
 * layout builds a raw font at the requested size on each call and records the outlines, advance
 * and ink. translated shifts a finished run.
 */
#include "Typeface.h"

#include <QFile>
#include <QRawFont>

#include <stdexcept>

namespace art {

TextRun TextRun::translated(double dx, double dy) const {
    TextRun moved = *this;
    moved.path.translate(dx, dy);
    moved.ink.translate(dx, dy);
    // Only the baseline moves with dy; advance and size stay the same under a shift.
    moved.baseline += dy;
    return moved;
}

Typeface::Typeface(QByteArray data, QString fileName)
    : data_(std::move(data))
    , fileName_(std::move(fileName)) {}

Typeface Typeface::load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read font " + fileName.toStdString());
    }
    Typeface face(file.readAll(), fileName);
    QRawFont probe(face.data_, 100.0, QFont::PreferNoHinting);
    if (!probe.isValid() || !probe.supportsCharacter(QChar(0x0416))) {
        throw std::runtime_error("font without Cyrillic or unusable: " + fileName.toStdString());
    }
    return face;
}

TextRun Typeface::layout(const QString& text, double pixelSize, double letterSpacing) const {
    QRawFont font(data_, pixelSize, QFont::PreferNoHinting);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);

    TextRun run;
    run.size = pixelSize;
    double pen = 0.0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        // Glyph index 0 is the font's missing-glyph slot, so any character without a glyph aborts
        // the whole line.
        if (glyphs[i] == 0) {
            throw std::runtime_error("font " + fileName_.toStdString() + " lacks a glyph of \"" +
                                     text.toStdString() + "\"");
        }
        run.path.addPath(font.pathForGlyph(glyphs[i]).translated(pen, 0.0));
        pen += advances[i].x();
        // Spacing goes only between glyphs: three glyphs with advances of 10 and a spacing of 2
        // give an advance of 34, not 36.
        if (i + 1 < glyphs.size()) {
            pen += letterSpacing;
        }
    }
    run.advance = pen;
    // Ink comes from the outlines themselves, so it can differ from the pen span 0..advance.
    run.ink = run.path.boundingRect();
    return run;
}

} // namespace art
