// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/up_down.h"

#include <algorithm>

#include <QAccessible>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include "window/shared/mouse_capture.h"

UpDown::UpDown(int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(position),
      announcedValue_(position) {
    // Reached only by the arrow keys of a neighbouring button; never by Tab or a click.
    setFocusPolicy(Qt::NoFocus);
    repeatTimer_.setSingleShot(true);
    connect(&repeatTimer_, &QTimer::timeout, this, &UpDown::repeat);
}

void UpDown::setBuddy(QLineEdit* edit) {
    buddy_ = edit;
    setGeometry(edit->x() + edit->width(), edit->y(), width(), edit->height());
    // The edit already shows this text, so it reports no change.
    edit->setText(QString::number(position_));
    // Typing into the edit changes the value as much as a step does.
    connect(edit, &QLineEdit::textChanged, this, &UpDown::announceValue);
}

int UpDown::value() const {
    if (buddy_) {
        bool isNumber = false;
        const int typed = buddy_->text().toInt(&isNumber, 10);
        if (isNumber)
            return std::clamp(typed, minimum_, maximum_);
    }
    return position_;
}

void UpDown::step(int delta) {
    moveTo(value() + delta);
}

void UpDown::moveTo(int target) {
    const int to = std::clamp(target, minimum_, maximum_);
    if (to == value())
        return;
    position_ = to;
    if (buddy_)
        buddy_->setText(QString::number(position_));
    else
        announceValue();
}

void UpDown::announceValue() {
    const int now = value();
    if (now == announcedValue_)
        return;
    announcedValue_ = now;
    QAccessibleValueChangeEvent event(this, now);
    QAccessible::updateAccessibility(&event);
}

int UpDown::arrowAt(QPoint point) const {
    return point.y() < height() / 2 ? +1 : -1;
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || heldArrow_ != 0)
        return;
    heldArrow_ = arrowAt(event->position().toPoint());
    pointerOnHeldArrow_ = true;
    // Known as the capture's holder, so that a message box can find the held arrow and stop it.
    mouseCaptureHolder() = this;
    update();
    repeatTimer_.start(
        style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
    step(heldArrow_);
}

void UpDown::mouseMoveEvent(QMouseEvent* event) {
    if (heldArrow_ == 0)
        return;
    // Dragged off its arrow the button pauses, and goes on when the pointer comes back.
    const bool onArrow = rect().contains(event->position().toPoint()) &&
                         arrowAt(event->position().toPoint()) == heldArrow_;
    if (onArrow != pointerOnHeldArrow_) {
        pointerOnHeldArrow_ = onArrow;
        update();
    }
}

void UpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        release();
}

void UpDown::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (heldArrow_ != 0)
        return;
    // A notch is 120 eighths of a degree; a fine wheel sends parts of one, which add up.
    wheelRemainder_ += event->angleDelta().y();
    wheelNotchesLeft_ = wheelRemainder_ / 120;
    wheelRemainder_ -= wheelNotchesLeft_ * 120;
    // Known as the capture's holder while it steps, so that a failure shown by one notch's
    // recompute ends the rest, as it stops a held arrow.
    mouseCaptureHolder() = this;
    while (wheelNotchesLeft_ != 0) {
        const int delta = wheelNotchesLeft_ > 0 ? +1 : -1;
        wheelNotchesLeft_ -= delta;
        step(delta);
    }
    if (mouseCaptureHolder() == this)
        mouseCaptureHolder() = nullptr;
}

void UpDown::repeat() {
    if (heldArrow_ == 0)
        return;
    if (pointerOnHeldArrow_)
        step(heldArrow_);
    // No acceleration: one step of 1 per repeat, however long the arrow is held.
    if (heldArrow_ != 0)
        repeatTimer_.start(
            style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
}

void UpDown::release() {
    repeatTimer_.stop();
    if (mouseCaptureHolder() == this)
        mouseCaptureHolder() = nullptr;
    if (heldArrow_ == 0)
        return;
    heldArrow_ = 0;
    update();
}

bool UpDown::event(QEvent* event) {
    if (event->type() == releaseMouseCaptureEvent()) {
        wheelNotchesLeft_ = 0;
        release();
        return true;
    }
    return QWidget::event(event);
}

void UpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int upperHeight = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), upperHeight),
                             QRect(0, upperHeight, width(), height() - upperHeight)};
    for (int i = 0; i < 2; ++i) {
        const int arrow = i == 0 ? +1 : -1;
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        const bool sunken = heldArrow_ == arrow && pointerOnHeldArrow_;
        button.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        if (hasFocus())
            button.state |= QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
        QStyleOption indicator;
        indicator.initFrom(this);
        indicator.rect = halves[i].adjusted(3, 2, -3, -2);
        if (sunken)
            indicator.rect.translate(1, 1);
        style()->drawPrimitive(arrow > 0 ? QStyle::PE_IndicatorArrowUp
                                         : QStyle::PE_IndicatorArrowDown,
                               &indicator, &painter, this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
