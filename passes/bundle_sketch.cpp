// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_sketch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "optics/band_table.h"
#include "optics/bundle.h"
#include "optics/ray_path.h"

namespace passes {

namespace {

// A point or a direction in drop coordinates: x to the right, y upwards, the centre at 0.
struct Vector {
    double x = 0;
    double y = 0;
};

Vector operator+(Vector a, Vector b) {
    return {a.x + b.x, a.y + b.y};
}
Vector operator-(Vector a, Vector b) {
    return {a.x - b.x, a.y - b.y};
}
Vector operator*(double s, Vector a) {
    return {s * a.x, s * a.y};
}
double dot(Vector a, Vector b) {
    return a.x * b.x + a.y * b.y;
}

// A stroke's line, y = slope·x + intercept, as TracePath hands it to its sink.
struct Line {
    optics::Stroke stroke;
    double slope;
    double intercept;
    Vector direction() const {
        const double norm = std::hypot(1.0, slope);
        return {1 / norm, slope / norm};
    }
};

// Takes each stroke's line and draws nothing: the sink's answer that it has the stroke already
// ends every stroke at its shape.
class LineRecorder final : public raster::PlotSink {
  public:
    explicit LineRecorder(raster::PictureSize size) : size_(size) {}
    raster::PictureSize pictureSize() const override { return size_; }
    bool wantsEveryPoint() const override { return false; }
    void beginStroke(int number, raster::Colour) override {
        stroke_ = static_cast<optics::Stroke>(number);
    }
    bool drawnAlready(const raster::StrokeShape& shape) override {
        lines.push_back({stroke_, shape.slope, shape.intercept});
        return true;
    }
    void plotPoints(std::span<const raster::PlotPoint>) override {}
    void plotColumns(std::int32_t, std::span<const std::int32_t>) override {}
    void plotRow(std::int32_t, std::int32_t, std::int32_t) override {}

    std::vector<Line> lines;

  private:
    raster::PictureSize size_;
    optics::Stroke stroke_ = optics::Stroke::EntryNormal;
};

// The two points where the line meets the circle of this radius about the centre, nearer the
// line's left end first; the nearest points of the line when it misses (the circle is its own
// stroke's, so it meets it but for rounding).
std::array<Vector, 2> crossings(const Line& line, double radius) {
    const Vector u = line.direction();
    // The foot of the perpendicular from the centre: the point of the line nearest it.
    const Vector onLine{0, line.intercept};
    const Vector nearest = onLine - dot(onLine, u) * u;
    const double half = std::sqrt(std::max(0.0, radius * radius - dot(nearest, nearest)));
    return {nearest - half * u, nearest + half * u};
}

double distance(Vector a, Vector b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The picture's edges in drop coordinates.
struct Edges {
    double left, right, bottom, top;
};

// From a point on the drop's surface along the line away from the drop, to the picture's edge.
Vector toEdge(Vector from, const Line& line, const Edges& edges) {
    Vector u = line.direction();
    if (dot(u, from) < 0)
        u = -1 * u;
    double reach = std::numeric_limits<double>::infinity();
    if (u.x != 0)
        reach = std::min(reach, ((u.x > 0 ? edges.right : edges.left) - from.x) / u.x);
    if (u.y != 0)
        reach = std::min(reach, ((u.y > 0 ? edges.top : edges.bottom) - from.y) / u.y);
    return from + std::max(0.0, reach) * u;
}

// The ray's way from its strokes (incident, refracted, each reflected, exit): the chords meet
// end to end, the first one starting on the incident line.
std::vector<Vector> wayOf(const std::vector<Line>& lines, double radius, const Edges& edges) {
    const Line& incident = lines.front();
    const Line& exit = lines.back();
    std::vector<Vector> way;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::array<Vector, 2> ends = crossings(lines[i], radius);
        if (way.empty()) {
            // The entry is the end that lies on the incident line.
            const auto offIncident = [&](Vector p) {
                return std::abs(p.y - (incident.slope * p.x + incident.intercept));
            };
            const bool firstEnters = offIncident(ends[0]) <= offIncident(ends[1]);
            way.push_back(firstEnters ? ends[0] : ends[1]);
            way.push_back(firstEnters ? ends[1] : ends[0]);
        } else {
            way.push_back(distance(ends[0], way.back()) <= distance(ends[1], way.back()) ? ends[1]
                                                                                         : ends[0]);
        }
    }
    way.insert(way.begin(), toEdge(way.front(), incident, edges));
    way.push_back(toEdge(way.back(), exit, edges));
    return way;
}

} // namespace

BundleSketch SketchBundle(const BundleView& view, std::int32_t width, std::int32_t height) {
    BundleSketch sketch;
    sketch.width = std::max(width, 1);
    sketch.height = std::max(height, 1);
    sketch.dropRadius = std::max<std::int32_t>(
        1, static_cast<std::int32_t>(kSketchDropShare * std::min(sketch.width, sketch.height)));
    // The drop's centre where the raster puts it, in the middle of pixel (W div 2, H div 2).
    sketch.centre = {sketch.width / 2 + 0.5, sketch.height / 2 + 0.5};
    const Edges edges{-sketch.centre.x, sketch.width - sketch.centre.x,
                      sketch.centre.y - sketch.height, sketch.centre.y};

    const numbers::NumberModelScope numberModel;
    const optics::StrokeSet strokes = optics::kLightStrokes;
    for (const std::size_t band : view.bands) {
        const optics::Band& row = optics::kBandTable.at(band);
        for (const int order : view.orders)
            for (std::uint64_t ray = 0; ray < view.rayCount; ++ray) {
                LineRecorder recorder({sketch.width, sketch.height});
                optics::TracePath(numberModel,
                                  optics::BundleIncidenceAngle(numberModel, ray, view.rayCount),
                                  sketch.dropRadius, numbers::Extended(row.relativeIndex()), order,
                                  strokes, row.colour, recorder);
                const auto shown = [&](Vector p) {
                    return SketchPoint{sketch.centre.x + p.x, sketch.centre.y - p.y};
                };
                const std::vector<Vector> way = wayOf(recorder.lines, sketch.dropRadius, edges);
                // The sunlight up to the drop is every band's and order's alike: once a ray.
                if (sketch.sunlight.size() == ray)
                    sketch.sunlight.push_back({shown(way[0]), shown(way[1])});
                SketchRay drawn{band, order, row.colour, {}};
                for (std::size_t point = 1; point < way.size(); ++point)
                    drawn.path.push_back(shown(way[point]));
                sketch.rays.push_back(std::move(drawn));
            }
    }

    // The rays' heights lie R ÷ N apart. Where they crowd, each is drawn thinner, and fainter
    // the more paths lie over one another (inside the drop every band's and order's start
    // together), so that a region full of rays is covered at most kMostCover.
    constexpr double kMostCover = 0.6;
    const double spacing = static_cast<double>(sketch.dropRadius) /
                           static_cast<double>(std::max<std::uint64_t>(view.rayCount, 1));
    const auto layers =
        static_cast<double>(std::max<std::size_t>(view.bands.size() * view.orders.size(), 1));
    sketch.strokeWidth = std::clamp(spacing / 3, 0.6, 1.5);
    sketch.opacity = std::clamp(kMostCover * spacing / (sketch.strokeWidth * layers), 0.06, 1.0);
    // The sunlight is a backdrop to the rays: it covers its side at most about a third.
    constexpr double kMostSunlightCover = 0.35;
    sketch.sunlightOpacity =
        std::clamp(kMostSunlightCover * spacing / sketch.strokeWidth, 0.06, 1.0);
    return sketch;
}

} // namespace passes
