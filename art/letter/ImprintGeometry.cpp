// Reading and checking the imprint and scale geometry; see ImprintGeometry.h.

#include "ImprintGeometry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace art {

namespace {

// With y pointing down, angles turn clockwise: 0 gives (1, 0), and 90 gives (0, 1), pointing down
// the picture.
QPointF unit(double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {std::cos(a), std::sin(a)};
}

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error("imprint geometry: " + what.toStdString());
}

QJsonValue need(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) {
        fail(where + QStringLiteral(": no \"%1\"").arg(QLatin1String(key)));
    }
    return v;
}

QPointF point(const QJsonValue& v, const QString& where) {
    const QJsonArray a = v.toArray();
    if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) {
        fail(where + QStringLiteral(": expected [x, y]"));
    }
    return {a[0].toDouble(), a[1].toDouble()};
}

// The two numbers are truncated to whole pixels, so [640.9, 480] gives 640x480.
QSize size(const QJsonValue& v, const QString& where) {
    const QPointF p = point(v, where);
    return {static_cast<int>(p.x()), static_cast<int>(p.y())};
}

ScaleGeometry readScale(const QJsonObject& o, const QString& where) {
    ScaleGeometry s;
    s.origin = point(need(o, "origin", where), where);
    s.angle = need(o, "angle", where).toDouble();
    s.pxPerMm = need(o, "pxPerMm", where).toDouble();
    s.tickAngle = need(o, "tickAngle", where).toDouble();
    s.firstDiv = need(o, "firstDiv", where).toInt();
    s.lastDiv = need(o, "lastDiv", where).toInt();
    // Entries that are not numbers become 0; order and duplicates are not checked.
    for (const QJsonValue& n : need(o, "numbered", where).toArray()) {
        s.numbered.append(n.toInt());
    }
    const QPointF d = s.direction();
    const QPointF t = s.tickDirection();
    // The marks must be square to the line to within 1e-9 of a dot product. Angle 0 with tickAngle
    // 90 or -90 passes, while 89.9 gives about 0.0017 and fails.
    if (std::abs(d.x() * t.x() + d.y() * t.y()) > 1e-9) {
        fail(where + QStringLiteral(": marks not at right angles to the scale"));
    }
    // A zero pxPerMm would make divisionsAt divide by zero, a negative one would flip the
    // readings, and firstDiv >= lastDiv leaves no marks to draw.
    if (s.pxPerMm <= 0 || s.firstDiv >= s.lastDiv) {
        fail(where + QStringLiteral(": empty scale"));
    }
    return s;
}

} // namespace

QPointF ScaleGeometry::direction() const {
    return unit(angle);
}

QPointF ScaleGeometry::tickDirection() const {
    return unit(tickAngle);
}

// With pxPerMm 200 a division is 10 px, so at(20), the 1 mm mark, lies 200 px from the origin
// along direction().
QPointF ScaleGeometry::at(double div) const {
    return origin + direction() * div * pxPerDivision();
}

// The dot product with the unit direction is the distance along the line, so at(divisionsAt(p)) is
// the foot of the perpendicular from p.
double ScaleGeometry::divisionsAt(QPointF p) const {
    const QPointF d = direction();
    const QPointF v = p - origin;
    return (v.x() * d.x() + v.y() * d.y()) / pxPerDivision();
}

std::pair<double, double> ImprintPicture::edgesInDivisions() const {
    // the student reads where the line crosses the rim: a chord, shorter than the diameter
    // when the scale passes beside the centre
    const double middle = scale.divisionsAt(centre);
    const QPointF d = scale.direction();
    const QPointF v = centre - scale.origin;
    // The cross product gives the centre's signed distance from the line in pixels. Only its
    // square is used, so the side the centre lies on does not matter.
    const double aside = v.x() * d.y() - v.y() * d.x();
    const double r = diameter / 2;
    // Half the chord comes from Pythagoras: r 100 px and aside 60 px give 80 px, which is 8
    // divisions at 10 px each. For a line that misses the rim the value is clamped to 0, which
    // puts both edges at the middle.
    const double half = std::sqrt(std::max(0.0, r * r - aside * aside)) / scale.pxPerDivision();
    return {middle - half, middle + half};
}

std::vector<ImprintPicture> loadImprintPictures(const QString& jsonFile) {
    QFile file(jsonFile);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read ") + jsonFile);
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull()) {
        fail(jsonFile + QStringLiteral(": ") + error.errorString());
    }
    const QJsonObject root = doc.object();
    // A missing photographs object reads as empty, so each picture then fails on its photograph.
    const QJsonObject photos = root.value(QLatin1String("photographs")).toObject();
    std::vector<ImprintPicture> pictures;
    for (const QJsonValue& v : root.value(QLatin1String("pictures")).toArray()) {
        const QJsonObject o = v.toObject();
        ImprintPicture p;
        p.number = o.value(QLatin1String("number")).toInt();
        const QString where = QStringLiteral("picture %1").arg(p.number);
        // Numbers must run 1, 2, 3 in file order, so pictures[i] holds number i + 1. A missing
        // number reads as 0 and fails.
        if (p.number != static_cast<int>(pictures.size()) + 1) {
            fail(where + QStringLiteral(": pictures must run 1, 2, 3, ..."));
        }
        p.photograph = need(o, "photograph", where).toString();
        const QJsonObject photo = photos.value(p.photograph).toObject();
        if (photo.isEmpty()) {
            fail(where + QStringLiteral(": no photograph ") + p.photograph);
        }
        p.photoSize = size(need(photo, "size", p.photograph), p.photograph);
        p.centre = point(need(photo, "centre", p.photograph), p.photograph);
        p.diameter = need(photo, "diameter", p.photograph).toDouble();
        p.size = size(need(o, "size", where), where);
        // The picture is a top-left crop of its photograph, so it cannot be larger than the
        // photograph in either dimension.
        if (p.size.width() > p.photoSize.width() || p.size.height() > p.photoSize.height()) {
            fail(where + QStringLiteral(": larger than its photograph"));
        }
        p.scale = readScale(need(o, "scale", where).toObject(), where);
        const QJsonObject legend = need(o, "legend", where).toObject();
        p.legend.centre = point(need(legend, "centre", where), where);
        p.legend.angle = need(legend, "angle", where).toDouble();
        pictures.push_back(p);
    }
    // An empty or missing pictures array is an error, not an empty result.
    if (pictures.empty()) {
        fail(jsonFile + QStringLiteral(": no pictures"));
    }
    return pictures;
}

} // namespace art
