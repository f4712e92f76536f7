// The picture control: holds the scene raster and shows it unscaled at its top-left corner, in
// device pixels, so that on a high-density screen it is shown 1:1. Where the control is larger
// than the picture, and while there is no picture, the window's background shows.
#pragma once

#include <QWidget>

#include "raster/scene.h"

class PictureControl : public QWidget {
    Q_OBJECT

  public:
    explicit PictureControl(QWidget* parent);

    // The scene, told the control's current size in device pixels.
    raster::Scene& scene();
    const raster::Scene& scene() const { return scene_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    raster::Scene scene_;
};
