// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The curve window's sky view, "Cielo": the sky around the antisolar point in colour as the eye
// sees it, and beneath it the luminance against the angle from the antisolar point, for the
// orders, the water's temperature, the sun's disc and the polarisation set here; each shown
// band's current ray is marked at its place in the sky. The sky is computed on a thread of its
// own, the computation of settings changed since stopped, so that the window never waits.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QRect>
#include <QThreadPool>
#include <QWidget>

#include "passes/sky_view.h"
#include "window/curve/curve_view_tab.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QSpinBox;
class SkyCanvas;

class SkyView : public QWidget, public CurveViewTab {
    Q_OBJECT

  public:
    explicit SkyView(QWidget* parent);
    // Stops the computation in hand and waits for its thread.
    ~SkyView() override;

    QCheckBox* orderBox(int order) const { return orders_.at(static_cast<std::size_t>(order)); }
    QSpinBox* temperatureBox() const { return temperature_; }
    QCheckBox* sunDiscBox() const { return sunDisc_; }
    QComboBox* polarisationBox() const { return polarisation_; }
    QProgressBar* progressBar() const { return progress_; }
    QWidget* canvas() const;
    // Where the canvas paints the sky's picture, in its own coordinates.
    QRect skyRect() const;

    // The settings the controls hold, and the numbers last computed (none before the first).
    passes::SkySettings settings() const;
    const std::optional<passes::SkyViewNumbers>& numbers() const { return numbers_; }
    const std::vector<passes::SkyRayMark>& rayMarks() const { return marks_; }
    bool isComputing() const { return computing_; }
    // Computations stopped because the settings changed before they ended.
    int stoppedComputations() const { return stopped_; }

    void setRayMarks(std::vector<passes::SkyRayMark> marks);
    void setDecimalSeparator(char separator);
    QString valuesTable() const;

    // CurveViewTab: the whole tab, its controls, the sky and the profile.
    passes::CurveView view() const override { return passes::CurveView::Sky; }
    QWidget* tabWidget() override { return this; }
    QSize drawingSize() const override { return size(); }
    QString drawingDescription() const override;
    void draw(QPainter& painter) override { render(&painter); }

    // The sky's picture, square.
    static constexpr int kSkySide = 360;

  signals:
    // The numbers of the settings shown are in, and painted.
    void skyComputed();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void recompute();
    void describe();

    std::array<QCheckBox*, optics::kMaxOrder + 1> orders_{};
    QSpinBox* temperature_;
    QCheckBox* sunDisc_;
    QComboBox* polarisation_;
    QProgressBar* progress_;
    SkyCanvas* canvas_;
    std::optional<passes::SkyViewNumbers> numbers_;
    std::vector<passes::SkyRayMark> marks_;
    char separator_ = '.';
    bool stale_ = true;
    bool computing_ = false;
    int stopped_ = 0;
    // The computation in hand: its number, which its results must carry to be shown, and the
    // flag that stops it.
    std::uint64_t generation_ = 0;
    std::shared_ptr<std::atomic<bool>> stop_;
    QThreadPool pool_;
};
