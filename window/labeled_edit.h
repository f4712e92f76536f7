// A single-line edit with a caption label standing above it, left-aligned with it. The label
// follows the edit when it moves and is shown, hidden, enabled and disabled with it. The edit
// takes any text of any length; entering it other than by a mouse click selects all of it.
#pragma once

#include <QLineEdit>

class QLabel;

class LabeledEdit : public QLineEdit {
    Q_OBJECT

  public:
    LabeledEdit(const QString& caption, QWidget* parent);

    QLabel* editLabel() const { return editLabel_; }
    void setVisible(bool visible) override;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void placeLabel();

    QLabel* editLabel_;
};

// Sizes a label to its text in its font: as wide as the text (an empty one as wide as a blank)
// and one text line high, growing to the right from where it stands.
void fitLabelToText(QLabel* label);
