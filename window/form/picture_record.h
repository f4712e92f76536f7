// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the picture in the picture control was made from: the inputs of the command that made
// it, the value each band it traced was given, and the failure that stopped it, if one did.
// Kept from one new picture to the next, so that a screen reader can be told what the picture
// shows and the picture can be taken out of the window with its inputs.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <QString>

#include "numbers/extended.h"
#include "optics/band_table.h"
#include "passes/form_operations.h"

struct PictureRecord {
    enum class Command { None, Recompute, Clear };

    Command madeBy = Command::None; // None: no command has made a picture yet
    QString angleText;
    QString radiusText;
    std::array<bool, optics::kBandCount> ticked{};
    std::array<QString, optics::kBandCount> values; // empty for a band not traced
    // The exit angles those texts were written from, radians.
    std::array<std::optional<numbers::Extended>, optics::kBandCount> exitAngles;
    char decimalSeparator = '.'; // the one the values are written with
    bool failed = false;
    QString failure; // the failure's text, as a message box would show it before shortening

    bool hasValues() const;
    // The band being traced when the command failed: the first ticked one without a value.
    std::optional<std::size_t> failedBand() const;
};

// What the picture shows, in the window's language; `hasPicture` says whether there is one.
QString describePicture(const PictureRecord& record, bool hasPicture);

// Stands between a command pass and the window: passes every call on, and notes what the pass
// read and wrote. A pass reaches the picture only to make a new one; from then on the record is
// that picture's.
class RecordingForm final : public passes::FormOperations {
  public:
    RecordingForm(passes::FormOperations& form, PictureRecord::Command command);

    std::string radiusText() const override { return form_.radiusText(); }
    std::string angleText() const override { return form_.angleText(); }
    bool isTicked(std::size_t band) const override { return form_.isTicked(band); }
    void setCaptionLabelVisible(std::size_t band, bool visible) override {
        form_.setCaptionLabelVisible(band, visible);
    }
    void setValueLabel(std::size_t band, const std::string& text) override;
    void setExitAngle(std::size_t band, numbers::Extended radians) override;
    void setStartEnabled(bool enabled) override { form_.setStartEnabled(enabled); }
    raster::Scene& image() override;
    char decimalSeparator() const override { return form_.decimalSeparator(); }
    optics::PlotObserver* plotObserver(std::size_t band) override {
        return form_.plotObserver(band);
    }

    // At the end of the command: the record of the picture the pass made, for the picture
    // control; none when it made none, and the picture shown keeps the record it had.
    // `failure` is the message that ended the pass, or null.
    std::optional<PictureRecord> finish(const char* failure);

  private:
    passes::FormOperations& form_;
    PictureRecord record_;
    bool madePicture_ = false;
};
