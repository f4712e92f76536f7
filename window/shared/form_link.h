// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the curve window and its views need of the main form, and nothing more, as
// passes::FormOperations is what the passes need: its inputs as texts, the ticked bands, the
// rays its picture shows, a way to set the angle, and word of each change. No widget crosses
// it, so the views' room never reaches into the form's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <QObject>

#include "passes/curve_views.h"

class FormLink : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // The texts of the angle and the radius edits, exactly as they hold them (UTF-8).
    virtual std::string angleText() const = 0;
    virtual std::string radiusText() const = 0;
    // Bands by their position in the band table, 0 for Rosso to 6 for Viola.
    virtual bool isTicked(std::size_t band) const = 0;
    virtual char decimalSeparator() const = 0;
    // What the picture shows, with its size: none while there is no picture.
    virtual std::optional<passes::DrawnRays> drawnRays() const = 0;
    // Writes the angle into its edit, whose change runs the recompute as typing does.
    virtual void setAngleText(const std::string& text) = 0;

  signals:
    // After every command, failed or not, once the picture and the labels are what it left.
    void commandFinished();
    // A band's check box ticked or cleared.
    void tickedBandsChanged();
};
