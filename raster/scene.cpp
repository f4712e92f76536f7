#include "raster/scene.h"

#include <algorithm>
#include <cmath>

namespace raster {

void Scene::setControlSize(std::int32_t width, std::int32_t height) {
    controlWidth_ = std::max(width, 0);
    controlHeight_ = std::max(height, 0);
}

void Scene::resetScene(std::int32_t radius) {
    if (picture_ && picture_->width() == controlWidth_ && picture_->height() == controlHeight_) {
        // A fresh white picture of the same size: the raster is reused, which looks the same
        // and saves the allocation and its page faults on every keystroke.
        picture_->fillWhite();
    } else {
        picture_.reset();
        picture_.emplace(controlWidth_, controlHeight_);
    }
    centreColumn_ = picture_->width() / 2;
    centreRow_ = picture_->height() / 2;
    drawOutline(radius);
}

void Scene::drawOutline(std::int32_t radius) {
    // The circle inscribed in the box from (cx − R, cy − R) to (cx + R, cy + R), one pixel wide.
    // It is sampled once per column and once per row of the picture, so steep and flat arcs both
    // come out connected and the cost does not grow with R. The inside is white already.
    const long double r = std::fabs(static_cast<long double>(radius));
    if (r == 0)
        return;
    const Picture& picture = *picture_;
    const std::int64_t cx = centreColumn_;
    const std::int64_t cy = centreRow_;
    auto set = [this, &picture](std::int64_t column, std::int64_t row) {
        if (column >= 0 && column < picture.width() && row >= 0 && row < picture.height())
            picture_->setPixel(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row),
                               kBlack.pixel());
    };
    // (r − d)(r + d) keeps the difference of squares exact for any 32-bit radius.
    auto halfChord = [r](std::int64_t d) {
        const long double dd = static_cast<long double>(d);
        return std::llround(std::sqrt((r - dd) * (r + dd)));
    };
    for (std::int64_t column = 0; column < picture.width(); ++column) {
        const std::int64_t dx = column - cx;
        if (static_cast<long double>(std::llabs(dx)) > r)
            continue;
        const std::int64_t dy = halfChord(dx);
        set(column, cy - dy);
        set(column, cy + dy);
    }
    for (std::int64_t row = 0; row < picture.height(); ++row) {
        const std::int64_t dy = row - cy;
        if (static_cast<long double>(std::llabs(dy)) > r)
            continue;
        const std::int64_t dx = halfChord(dy);
        set(cx - dx, row);
        set(cx + dx, row);
    }
}

void Scene::drawAxes() {
    const std::int32_t n = controlWidth_ / 2;
    for (std::int32_t i = -n; i <= n; ++i)
        plotPoint(i, 0, kBlack);
    for (std::int32_t i = -n; i <= n; ++i)
        plotPoint(0, i, kBlack);
}

} // namespace raster
