// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundle view's picture: the drop fitted to the picture's own size, its axes, and each
// band's rays as passes::SketchBundle lays them out, painted with smooth strokes, thin and
// translucent where they crowd. A label, so that screen readers meet it as the picture it is.
#pragma once

#include <optional>

#include <QLabel>

#include "passes/bundle_sketch.h"
#include "passes/bundle_view.h"

class BundlePicture : public QLabel {
    Q_OBJECT

  public:
    explicit BundlePicture(QWidget* parent);

    void setView(const passes::BundleView& view);
    // The layout of the picture at its present size, made when first asked for after a change.
    const passes::BundleSketch& sketch() const;

    QSize sizeHint() const override { return {360, 360}; }
    QSize minimumSizeHint() const override { return {kLeastSide, kLeastSide}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

    static constexpr int kLeastSide = 140;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    passes::BundleView view_;
    mutable std::optional<passes::BundleSketch> sketch_;
};
