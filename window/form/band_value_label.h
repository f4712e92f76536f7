// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A band row's value label: the band's last ExitAngle as text, or nothing. While it holds no
// value a screen reader is told it shows nothing; once it holds one, it is named by its band and
// the value ("Rosso, Angolo di Uscita: 0.370203359774673"). Each new text is announced once.
#pragma once

#include <cstddef>

#include <QLabel>

class BandValueLabel : public QLabel {
    Q_OBJECT

  public:
    BandValueLabel(std::size_t band, QWidget* parent);

    std::size_t band() const { return band_; }

    // Shows `text`, sized to it; tells a screen reader when the label starts or stops showing a
    // value.
    void setValue(const QString& text);

  private:
    std::size_t band_;
};
