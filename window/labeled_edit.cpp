#include "window/labeled_edit.h"

#include <limits>

#include <QFocusEvent>
#include <QLabel>

void fitLabelToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
    label->resize(metrics.horizontalAdvance(text), metrics.height());
}

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent), editLabel_(new QLabel(caption, parent)) {
    setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(Qt::StrongFocus);
    fitLabelToText(editLabel_);
    placeLabel();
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
