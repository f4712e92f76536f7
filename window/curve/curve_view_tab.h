// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A view of the curve window, a tab of its own: which view it is, and how it is drawn into a
// saved SVG. The window adds a view by making its widget and listing it; the rest (its caption,
// its saved pictures' titles, texts and file names) follows from passes::CurveView.
#pragma once

#include <QSize>
#include <QString>

#include "passes/curve_views.h"

class QPainter;
class QWidget;

class CurveViewTab {
  public:
    virtual passes::CurveView view() const = 0;
    // The tab's widget, which a saved PNG grabs.
    virtual QWidget* tabWidget() = 0;
    // The SVG drawing: its size, its description and its contents.
    virtual QSize drawingSize() const = 0;
    virtual QString drawingDescription() const = 0;
    virtual void draw(QPainter& painter) = 0;

  protected:
    ~CurveViewTab() = default;
};
