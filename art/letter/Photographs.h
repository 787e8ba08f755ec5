#pragma once

#include <QImage>
#include <QString>

namespace art {

// The two rendered photographs of the hardness tester that stand on every setup-screen
// background, and the loader every other rendered picture comes through. It only loads
// them; it does not render them (the Blender scene does) and does not invent stand-ins:
// a missing photograph is an error.
struct Photographs {
    QImage tester;  // the whole machine
    QImage closeup; // the indenter above the specimen

    // Throws std::runtime_error naming the missing file. A photograph of another size
    // than its place is scaled to it, with a note on standard error.
    static Photographs load(const QString& photoDir);

    // One photograph, `name` relative to photoDir, as RGB32 at `size`; errors and scaling
    // as above.
    static QImage loadOne(const QString& photoDir, const QString& name, QSize size);
};

} // namespace art
