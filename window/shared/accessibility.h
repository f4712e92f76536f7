// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows as screen readers see them, through Qt's accessibility layer (AT-SPI on Linux):
// one factory for the interfaces of the program's own widgets, which Qt cannot know, each room
// adding those of its own, and the one shape of a widget read and stepped as a value.
#pragma once

#include <functional>
#include <initializer_list>

#include <QAccessibleWidget>
#include <QString>
#include <QVariant>

class QObject;

// Makes a widget's interface; the object is of the class it was added for.
using AccessibleMaker = QAccessibleInterface* (*)(QObject* object);
struct AccessibleClass {
    const char* className; // the widget's class, as its meta-object names it
    AccessibleMaker make;
};

// Adds these classes' interfaces to the one factory, which the first call installs with Qt
// together with the interfaces of the shared widgets (StepSpinBox). A class added again keeps
// its first maker. It must come before any interface of those widgets is asked for.
void addAccessibleInterfaces(std::initializer_list<AccessibleClass> classes);

// The interface of a widget of class T, made as T's interface class makes it.
template <typename Interface, typename Widget>
QAccessibleInterface* makeAccessible(QObject* object) {
    return new Interface(static_cast<Widget*>(object));
}

// A top-level window, named by its caption: a frame to screen readers, where Qt 6.8 would make
// a plain QWidget's window a filler.
class AccessibleWindow : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// A widget read as a value and stepped by Increase and Decrease (a spin button, a spin box, the
// curve's plot). Its steps and moves run once the reader's request has been answered: one may
// lead to a failure box, which waits for the user, and the reader must not wait with it.
class AccessibleValueWidget : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    AccessibleValueWidget(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface, through QAccessibleWidget
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleValueInterface
    void setCurrentValue(const QVariant& value) override;

  protected:
    // What one step up (+1) or down (−1), and a move to `value`, do to the widget. They run
    // later, so they hold the widget, never this interface, which Qt may have deleted by then.
    virtual std::function<void()> stepAction(int steps) const = 0;
    virtual std::function<void()> moveAction(const QVariant& value) const = 0;
};
