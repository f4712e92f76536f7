// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's one window: the picture on the left, the panel of inputs, band rows and the two
// command buttons on the right. It holds no optics: its four events run the two command passes,
// which reach the controls through FormOperations.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include <QWidget>

#include "optics/band_table.h"
#include "passes/form_operations.h"
#include "window/shared/show_failure.h"

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class BandValueLabel;
class LabeledEdit;
class PictureControl;
class CurveWindow;
struct PictureRecord;
class UpDown;
class WindowKeyboard;

class TForm1 : public QWidget, public passes::FormOperations {
    Q_OBJECT

  public:
    TForm1();
    ~TForm1() override;

    // The event handlers; the sender is not looked at.
    void BitBtnStartClick(QObject* sender);
    void BitBtnCancellaClick(QObject* sender);

    // Where failures are shown: a modal message box unless replaced.
    void setFailureDisplay(FailureDisplay display) { failureDisplay_ = std::move(display); }

    // passes::FormOperations
    std::string radiusText() const override;
    std::string angleText() const override;
    bool isTicked(std::size_t band) const override;
    void setCaptionLabelVisible(std::size_t band, bool visible) override;
    void setValueLabel(std::size_t band, const std::string& text) override;
    void setExitAngle(std::size_t band, numbers::Extended radians) override;
    void setStartEnabled(bool enabled) override;
    raster::Scene& image() override;
    char decimalSeparator() const override { return decimalSeparator_; }

    static constexpr int kPanelWidth = 236;

  signals:
    // After every command, failed or not, once the picture and the labels are what it left.
    void commandFinished();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The window tests reach the controls by these names (tests/window/form_under_test.h).
    friend class FormUnderTest;
    friend CurveWindow* openCurveWindow(TForm1* form);
    class Link;

    // The controls, named after their kind and their role in Italian (LabeledEditAI for the
    // angolo di incidenza), the names the handlers and the tests reach them by.
    PictureControl* Image;
    QFrame* Panel1;
    LabeledEdit* LabeledEditAI;
    LabeledEdit* LabeledEditR;
    QPushButton* BitBtnStart;
    QPushButton* BitBtnCancella;
    QCheckBox* CheckBoxRosso;
    QCheckBox* CheckBoxArancio;
    QCheckBox* CheckBoxGiallo;
    QCheckBox* CheckBoxVerde;
    QCheckBox* CheckBoxBlu;
    QCheckBox* CheckBoxIndaco;
    QCheckBox* CheckBoxViola;
    UpDown* UpDownAI;
    QLabel* Label1;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* LabelRosso;
    QLabel* LAbelArancio;
    QLabel* LabelGiallo;
    QLabel* LabelVerde;
    QLabel* LabelBlu;
    QLabel* LabelIndaco;
    QLabel* LabelViola;
    UpDown* UpDown1;

    // The building steps, in the order that stacks overlapping controls as they should show.
    void buildResultRows();
    void buildInputs();
    void buildButtons();
    void buildCheckBoxes();
    void buildSpinButtons();
    void setTabOrderAndKeys();
    void wireEvents();

    void runCommand(void (*command)(passes::FormOperations&));
    // The record of a new picture, given to the picture control.
    void keepRecord(std::optional<PictureRecord> record);
    bool handleKey(QWidget* focus, const QKeyEvent& key);

    std::array<QCheckBox*, optics::kBandCount> checkBoxes_;
    std::array<QLabel*, optics::kBandCount> captionLabels_;
    std::array<BandValueLabel*, optics::kBandCount> valueLabels_;
    std::unique_ptr<WindowKeyboard> keyboard_;
    Link* link_;            // what the curve window sees of the form, a child of it
    char decimalSeparator_; // read before any handler can run
    FailureDisplay failureDisplay_ = ShowFailureBox;
};

// The main window's curve window, made when first asked for, shown and brought to the front.
CurveWindow* openCurveWindow(TForm1* form);
// The one that is open, if one is.
CurveWindow* findCurveWindow(const TForm1* form);
