// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The second window, "Curva di deviazione": the deviation curve of every band ticked in the
// main window, linked both ways with the main window's angle of incidence. Opened on request
// (the picture's menu, Ctrl+D), brought to the front when open already, closed with Esc or the
// window manager; it keeps nothing when closed. It follows the main window's decimal
// separator and never shows a failure of its own: an angle that does not trace shows no point.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include "optics/band_table.h"
#include "passes/curve_views.h"
#include "passes/deviation_curve.h"
#include "window/shared/show_failure.h"

class QCheckBox;
class BundleTab;
class CurvePlot;
class CurveViewTab;
class FormLink;
class QTabWidget;

class CurveWindow : public QWidget {
    Q_OBJECT

  public:
    // Asks where to save; an empty path when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent, const QString& suffix)>;

    // A window of its own above `owner`, which closes it and ends the program with it.
    CurveWindow(FormLink& form, QWidget* owner);

    CurvePlot* plot() const { return plot_; }
    BundleTab* bundle() const { return bundle_; }
    QTabWidget* views() const { return views_; }
    // The view the tabs show, which the picture exports take.
    QWidget* currentView() const;
    QCheckBox* primaryBox() const { return primaryBox_; }
    QCheckBox* secondaryBox() const { return secondaryBox_; }

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setErrorDisplay(FailureDisplay display) { showError_ = std::move(display); }

    // The curves of the bands ticked now, each computed once while the window is open.
    void showTickedCurves();
    // The cursor at the main window's angle, each curve's point at the band's current ray.
    void followMainWindow();

    // The exports: the view shown as a picture with its inputs, and the curve's values as a
    // table.
    QImage curveImage() const;
    // The texts of a picture of the view shown, of this size.
    std::vector<passes::PictureText> curveTexts(QSize size) const;
    QString valuesTable() const;
    void saveCurveAsPng();
    void saveCurveAsSvg();
    void copyValues();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    passes::CurveViewInputs inputs() const;
    CurveViewTab& shownTab() const;
    QString chooseFile(const QString& suffix);
    std::optional<passes::BandCurve>& keptCurve(std::size_t band, passes::Bow bow);
    void computeMissingCurves(const std::vector<passes::ShownCurve>& shown);
    void writeAngle(long long hundredths);
    void reportSaveError(const QString& path, const QString& error);

    FormLink& form_;
    CurvePlot* plot_;
    BundleTab* bundle_;
    QTabWidget* views_;
    std::vector<CurveViewTab*> tabs_; // in the order of the tabs
    QCheckBox* primaryBox_;
    QCheckBox* secondaryBox_;
    std::vector<passes::ShownCurve> shown_;
    // Each band's curve for each bow, once computed.
    std::array<std::array<std::optional<passes::BandCurve>, 2>, optics::kBandCount> curves_;
    FileChooser chooseFile_;
    FailureDisplay showError_ = ShowFailureBox;
};
