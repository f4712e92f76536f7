// A spin button bound to an edit: a narrow control at the edit's right side with an upper and a
// lower arrow, stepping its position by 1 within [minimum, maximum] without wrapping around.
// Every change of position rewrites the edit's text in decimal, which the edit reports as a
// change of its text.
#pragma once

#include <QTimer>
#include <QWidget>

class QLineEdit;

class UpDown : public QWidget {
    Q_OBJECT

  public:
    UpDown(int minimum, int maximum, int position, QWidget* parent);

    // Attaches the spin button at the edit's right side and writes its position into the edit.
    void setBuddy(QLineEdit* edit);
    QLineEdit* buddy() const { return buddy_; }

    int position() const { return position_; }

    // One step up (+1) or down (-1), as a click on an arrow. The step starts from the edit's text
    // when that is a decimal number (clamped to the range), else from the last position; at a
    // bound it does nothing.
    void step(int delta);

    // Whether an arrow is held down with the mouse, repeating.
    bool isHeld() const { return heldArrow_ != 0; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int arrowAt(QPoint point) const; // +1 upper arrow, -1 lower arrow
    void repeat();
    void release();

    int minimum_;
    int maximum_;
    int position_;
    QLineEdit* buddy_ = nullptr;
    int heldArrow_ = 0;
    bool pointerOnHeldArrow_ = false;
    // Single-shot and armed again only after a step has run, so however slow a step and its
    // repaint are, a held arrow never has steps waiting behind them.
    QTimer repeatTimer_;
};
