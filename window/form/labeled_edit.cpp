// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/labeled_edit.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QFocusEvent>
#include <QLabel>
#include <QSignalBlocker>

void fitLabelToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
    label->resize(metrics.horizontalAdvance(text), metrics.height());
}

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent), editLabel_(new QLabel(caption, parent)) {
    setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(Qt::StrongFocus);
    editLabel_->setBuddy(this);
    fitLabelToText(editLabel_);
    placeLabel();
    // Connected before any handler of the window's, so the history is gone before a handler
    // shows a failure and waits for the user.
    connect(this, &QLineEdit::textChanged, this, &LabeledEdit::dropUndoOfLongText);
}

void LabeledEdit::dropUndoOfLongText(const QString& text) {
    const qsizetype before = std::exchange(lastLength_, text.size());
    if (std::max(before, text.size()) <= kUndoTextLimit)
        return;
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    {
        // The same text again: the history is cleared, and no change is reported.
        const QSignalBlocker quiet(this);
        setText(text);
    }
    if (start < 0)
        setCursorPosition(cursor);
    else if (cursor == start)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}

void LabeledEdit::setVisible(bool visible) {
    QLineEdit::setVisible(visible);
    editLabel_->setVisible(visible);
}

void LabeledEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Focus coming back with the window's activation (after a message box, say) returns to the
    // caret and selection as the user left them; every other way in selects the whole text.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
    }
}

void LabeledEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    placeLabel();
}

void LabeledEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        editLabel_->setEnabled(isEnabled());
    else if (event->type() == QEvent::FontChange) {
        editLabel_->setFont(font());
        fitLabelToText(editLabel_);
        placeLabel();
    }
}

void LabeledEdit::placeLabel() {
    // 3 px between the label's bottom and the edit's top.
    editLabel_->move(x(), y() - 3 - editLabel_->height());
}
