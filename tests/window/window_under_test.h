// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window tests share: a fresh main window, shown and active, for every test function,
// and the helpers that tell what one user action made it do.
#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QString>

#include "raster/colour.h"
#include "tests/window/form_under_test.h"

class QWidget;
class UpDown;

// What one user action made the window do.
enum class Outcome { Nothing, Recompute, Clear };

using Action = std::function<void(FormUnderTest&)>;

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Action)

// A failure display that records instead of showing a box.
struct ShownFailure {
    QString caption;
    QString text;
    bool spinArrowHeld = false;
    bool mouseCaptured = false;
};

QPoint upperArrow(const UpDown* spin);
QPoint lowerArrow(const UpDown* spin);

// Whether the Italian locale, whose decimal separator is a comma, is installed.
bool italianInstalled();
// A number as the window writes it, read with the C library in place of the program's own
// conversion.
long double numberIn(QString text, QChar separator);

// The base of every window test class, beside QObject: openWindow() from init() and
// closeWindow() from cleanup().
class WindowUnderTest {
  protected:
    // False when the window does not become active.
    bool openWindow();
    void closeWindow();

    // A control by its name, Form1 for the window itself.
    QWidget* control(const QString& name) const;
    // A window that has run a recompute with Rosso ticked, then (for an enabled Start) a clear;
    // then Giallo is ticked and a marker pixel set, so that each command shows in its own way.
    void prepare(bool startEnabled);
    Outcome outcome() const;
    QList<ShownFailure>& recordFailures();

    std::unique_ptr<FormUnderTest> form_;
    QList<ShownFailure> failures_;
};
