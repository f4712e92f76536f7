// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture control: holds the scene raster and shows it unscaled at its top-left corner, in
// device pixels, so that on a high-density screen it is shown 1:1. Where the control is larger
// than the picture, and while there is no picture, the window's background shows.
//
// A command is framed by beginCommand and endCommand. When the picture before and after differ
// only where bands were drawn (same size, same radius, both frames complete), only the tiles the
// scene reports the bands' points in, before or after, are repainted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "raster/scene.h"
#include "window/form/picture_record.h"

class PictureControl : public QWidget {
    Q_OBJECT

  public:
    explicit PictureControl(QWidget* parent);

    // The scene, told the control's current size in device pixels.
    raster::Scene& scene();
    const raster::Scene& scene() const { return scene_; }

    // Around every command that may make a new picture; `radiusText` is the radius it reads.
    void beginCommand(const std::string& radiusText);
    void endCommand(bool completed);

    // What the picture shown was made from (see RecordingForm); replaced with every new picture.
    const PictureRecord& record() const { return record_; }
    void setRecord(PictureRecord record);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The tiles of one picture that hold band points.
    struct Frame {
        QSize size;
        std::string radiusText;
        std::int64_t tilesPerRow = 0;
        std::vector<std::uint8_t> tiles;
        bool complete = false;
    };
    // 16 × 16 device pixels: a thin stroke crosses few of them, so a step repaints about a third
    // of what tiles of 64 would take, in a few hundred rectangles.
    static constexpr int kTileShift = 4;

    QSize deviceSize() const;
    QRegion tileRegion(const Frame& a, const Frame& b) const;

    raster::Scene scene_;
    PictureRecord record_;
    Frame shown_;
    Frame drawing_;
};
