// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundle view's light, made on a thread of its own so that the window never waits for it:
// a new one stops the one before, whose result is never shown, and it tells how far it has got
// as it goes.
#pragma once

#include <memory>
#include <thread>

#include <QObject>

#include "passes/bundle_light.h"

class BundleLightWork : public QObject {
    Q_OBJECT

  public:
    explicit BundleLightWork(QObject* parent);
    ~BundleLightWork() override;

    // Makes this view's light, stopping the one under way.
    void start(const passes::BundleView& view, optics::Weighting weighting);
    bool running() const { return running_; }
    // The last light made, if one has been.
    const std::shared_ptr<const passes::BundleLight>& light() const { return light_; }

  signals:
    void progressed(double share);
    void made();

  private:
    std::jthread worker_;
    unsigned generation_ = 0;
    bool running_ = false;
    std::shared_ptr<const passes::BundleLight> light_;
};
