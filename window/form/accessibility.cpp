// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/accessibility.h"

#include <algorithm>
#include <vector>

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

#include "window/form/band_value_label.h"
#include "window/form/control_panel.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/up_down.h"
#include "window/shared/accessibility.h"

namespace {

// A spin button bound to its edit, named by the edit's caption.
class UpDownInterface : public AccessibleValueWidget {
  public:
    explicit UpDownInterface(UpDown* upDown)
        : AccessibleValueWidget(upDown, QAccessible::SpinBox) {}

    UpDown* upDown() const { return static_cast<UpDown*>(widget()); }

    // Reached by the arrow keys of a neighbouring button or check box, though never by Tab or a
    // click: it can take the focus.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = widget()->isEnabled();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (auto* edit = qobject_cast<LabeledEdit*>(upDown()->buddy()))
                return edit->editLabel()->text();
        if (kind == QAccessible::Value)
            return QString::number(upDown()->value());
        return QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        // The spin button writes its edit's text.
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Controlled) && upDown()->buddy())
            related.append({QAccessible::queryAccessibleInterface(upDown()->buddy()),
                            QAccessible::Controlled});
        return related;
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return upDown()->value(); }
    QVariant maximumValue() const override { return upDown()->maximum(); }
    QVariant minimumValue() const override { return upDown()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

  protected:
    std::function<void()> stepAction(int steps) const override {
        return [spin = upDown(), steps] { spin->step(steps); };
    }
    std::function<void()> moveAction(const QVariant& value) const override {
        return [spin = upDown(), to = value.toInt()] { spin->moveTo(to); };
    }
};

// The picture, described by what its record says it shows.
class PictureInterface : public QAccessibleWidget, public QAccessibleImageInterface {
  public:
    explicit PictureInterface(PictureControl* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    const PictureControl* picture() const { return static_cast<PictureControl*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return kPictureName;
        if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return imageDescription();
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleImageInterface
    QString imageDescription() const override {
        return describePicture(picture()->record(), picture()->scene().picture() != nullptr);
    }
    QSize imageSize() const override {
        const raster::Picture* shown = picture()->scene().picture();
        if (shown == nullptr)
            return QSize();
        const qreal ratio = widget()->devicePixelRatio();
        return QSize(qRound(shown->width() / ratio), qRound(shown->height() / ratio));
    }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

// A band's value label, not showing while it holds no value.
class ValueLabelInterface : public QAccessibleWidget {
  public:
    explicit ValueLabelInterface(BandValueLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    const BandValueLabel* label() const { return static_cast<BandValueLabel*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (label()->text().isEmpty())
            state.invisible = true;
        return state;
    }
};

// A command button, whose accelerator the window itself handles: told on its press action,
// which is what the accelerator does, and on no other.
class CommandButtonInterface : public QAccessibleWidget {
  public:
    explicit CommandButtonInterface(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString(button()->text()).remove(u'&');
        if (kind == QAccessible::Accelerator)
            return QString(); // a reader would tell it on every action
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Clicked once the reader's request has been answered: a command may show a failure
        // box, which waits for the user.
        if (action == pressAction() && widget()->isEnabled())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        // The letter after "&" in the caption, with Alt.
        const QString caption = button()->text();
        const qsizetype marker = caption.indexOf(u'&');
        if (action != pressAction() || marker < 0 || marker + 1 >= caption.size())
            return {};
        return {QKeySequence(QKeyCombination(Qt::AltModifier,
                                             Qt::Key(caption.at(marker + 1).toUpper().unicode())))
                    .toString()};
    }
};

// The panel, its controls in reading order: row by row from the top, left to right in a row.
class PanelInterface : public QAccessibleWidget {
  public:
    explicit PanelInterface(ControlPanel* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    int childCount() const override { return static_cast<int>(readingOrder().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = readingOrder();
        if (index < 0 || index >= static_cast<int>(children.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr)
            return -1;
        const std::vector<QWidget*> children = readingOrder();
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

  private:
    std::vector<QWidget*> readingOrder() const {
        std::vector<QWidget*> children;
        for (QObject* object : widget()->children())
            if (auto* control = qobject_cast<QWidget*>(object); control && !control->isWindow())
                children.push_back(control);
        std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return children;
    }
};

} // namespace

void installAccessibleInterfaces() {
    addAccessibleInterfaces({
        {"UpDown", makeAccessible<UpDownInterface, UpDown>},
        {"PictureControl", makeAccessible<PictureInterface, PictureControl>},
        {"BandValueLabel", makeAccessible<ValueLabelInterface, BandValueLabel>},
        {"CommandButton", makeAccessible<CommandButtonInterface, QPushButton>},
        {"ControlPanel", makeAccessible<PanelInterface, ControlPanel>},
        // The window, named by its caption; Qt 6.8 would make a plain QWidget's window a filler.
        {"TForm1", makeAccessible<AccessibleWindow, QWidget>},
    });
}

Q_COREAPP_STARTUP_FUNCTION(installAccessibleInterfaces)
