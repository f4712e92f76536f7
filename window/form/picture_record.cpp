// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/picture_record.h"

#include <optional>

#include <QStringList>

#include "window/shared/band_caption.h"
#include "window/shared/show_failure.h"
#include "window/shared/shown_text.h"

bool PictureRecord::hasValues() const {
    for (const QString& value : values)
        if (!value.isEmpty())
            return true;
    return false;
}

std::optional<std::size_t> PictureRecord::failedBand() const {
    if (!failed || madeBy != Command::Recompute)
        return std::nullopt;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (ticked[band] && values[band].isEmpty())
            return band;
    return std::nullopt;
}

QString describePicture(const PictureRecord& record, bool hasPicture) {
    QString description;
    if (!hasPicture) {
        description = QStringLiteral("Nessuna immagine");
        if (record.failed)
            description += QStringLiteral(": ") + shownFailureText(record.failure);
        return description;
    }
    description = QStringLiteral("Goccia di raggio %1 pixel con i due assi")
                      .arg(shownText(record.radiusText));
    if (record.madeBy == PictureRecord::Command::Recompute) {
        QStringList drawn;
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            if (!record.values[band].isEmpty())
                drawn << bandCaption(band);
        if (!drawn.isEmpty())
            description += QStringLiteral("; raggi delle bande %1 con angolo di incidenza %2°")
                               .arg(drawn.join(QStringLiteral(", ")), shownText(record.angleText));
        else if (!record.failed)
            description += QStringLiteral("; nessuna banda scelta");
    }
    if (record.failed) {
        description += QStringLiteral("; disegno interrotto");
        if (const std::optional<std::size_t> band = record.failedBand())
            description += QStringLiteral(" alla banda ") + bandCaption(*band);
        description += QStringLiteral(": ") + shownFailureText(record.failure);
    }
    return description;
}

RecordingForm::RecordingForm(passes::FormOperations& form, PictureRecord::Command command)
    : form_(form) {
    record_.madeBy = command;
}

void RecordingForm::setValueLabel(std::size_t band, const std::string& text) {
    form_.setValueLabel(band, text);
    if (madePicture_)
        record_.values.at(band) = QString::fromStdString(text);
}

void RecordingForm::setExitAngle(std::size_t band, numbers::Extended radians) {
    form_.setExitAngle(band, radians);
    if (madePicture_)
        record_.exitAngles.at(band) = radians;
}

raster::Scene& RecordingForm::image() {
    if (!madePicture_) {
        // The inputs cannot change while a pass runs: read once, as the pass reached them.
        madePicture_ = true;
        record_.radiusText = QString::fromStdString(form_.radiusText());
        record_.angleText = QString::fromStdString(form_.angleText());
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            record_.ticked[band] = form_.isTicked(band);
        record_.decimalSeparator = form_.decimalSeparator();
    }
    return form_.image();
}

std::optional<PictureRecord> RecordingForm::finish(const char* failure) {
    if (!madePicture_)
        return std::nullopt;
    if (failure != nullptr) {
        record_.failed = true;
        record_.failure = FailureText(QString::fromUtf8(failure));
    }
    return std::move(record_);
}
