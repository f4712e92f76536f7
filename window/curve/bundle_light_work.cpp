// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/bundle_light_work.h"

#include <QMetaObject>
#include <QPointer>

BundleLightWork::BundleLightWork(QObject* parent) : QObject(parent) {}

// The worker is asked to stop and joined: it stops within a bow.
BundleLightWork::~BundleLightWork() = default;

void BundleLightWork::start(const passes::BundleView& view, optics::Weighting weighting) {
    worker_ = {}; // the light under way stopped and joined
    const unsigned generation = ++generation_;
    running_ = true;
    QPointer<BundleLightWork> self(this);
    // What the worker reports runs on the window's thread, and only for the newest.
    const auto report = [self, generation](auto step) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, step] {
                if (self && self->generation_ == generation)
                    step(*self);
            },
            Qt::QueuedConnection);
    };
    worker_ = std::jthread([view, weighting, report](std::stop_token stop) {
        std::shared_ptr<const passes::BundleLight> light;
        try {
            std::optional<passes::BundleLight> made =
                passes::IntegrateBundleLight(view, weighting, stop, [&](double share) {
                    report([share](BundleLightWork& work) { emit work.progressed(share); });
                });
            if (!made)
                return;
            light = std::make_shared<const passes::BundleLight>(std::move(*made));
        } catch (const std::exception&) {
            // The bands' bows all integrate; an empty light, should one not.
            light = std::make_shared<const passes::BundleLight>();
        }
        report([light](BundleLightWork& work) {
            work.light_ = light;
            work.running_ = false;
            emit work.made();
        });
    });
}
