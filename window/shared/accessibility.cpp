// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shared/accessibility.h"

#include <vector>

#include <QTimer>

#include "window/shared/step_spin_box.h"

namespace {

std::vector<AccessibleClass>& knownClasses() {
    static std::vector<AccessibleClass> classes;
    return classes;
}

// A spin box of whole numbers, stepped by its single step as its arrows step it.
class SpinBoxInterface : public AccessibleValueWidget {
  public:
    explicit SpinBoxInterface(StepSpinBox* spinBox)
        : AccessibleValueWidget(spinBox, QAccessible::SpinBox) {}

    StepSpinBox* spinBox() const { return static_cast<StepSpinBox*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return spinBox()->text();
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return spinBox()->value(); }
    QVariant maximumValue() const override { return spinBox()->maximum(); }
    QVariant minimumValue() const override { return spinBox()->minimum(); }
    QVariant minimumStepSize() const override { return spinBox()->singleStep(); }

  protected:
    std::function<void()> stepAction(int steps) const override {
        return [spin = spinBox(), steps] { spin->stepBy(steps); };
    }
    std::function<void()> moveAction(const QVariant& value) const override {
        return [spin = spinBox(), to = value.toInt()] { spin->setValue(to); };
    }
};

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    for (const AccessibleClass& known : knownClasses())
        if (className == QLatin1StringView(known.className))
            return known.make(object);
    return nullptr;
}

} // namespace

void addAccessibleInterfaces(std::initializer_list<AccessibleClass> classes) {
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        knownClasses().push_back({"StepSpinBox", makeAccessible<SpinBoxInterface, StepSpinBox>});
        return true;
    }();
    (void)installed;
    for (const AccessibleClass& added : classes) {
        bool known = false;
        for (const AccessibleClass& old : knownClasses())
            known = known || QLatin1StringView(old.className) == QLatin1StringView(added.className);
        if (!known)
            knownClasses().push_back(added);
    }
}

void* AccessibleValueWidget::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleValueWidget::doAction(const QString& action) {
    const int steps = action == increaseAction() ? +1 : action == decreaseAction() ? -1 : 0;
    if (steps != 0)
        QTimer::singleShot(0, widget(), stepAction(steps));
}

void AccessibleValueWidget::setCurrentValue(const QVariant& value) {
    QTimer::singleShot(0, widget(), moveAction(value));
}
