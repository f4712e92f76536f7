// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the window tests and the window benchmark drive it: the form itself, with
// its controls reachable by their names, which the form keeps to itself.
#pragma once

#include "window/form/main_window.h"

class FormUnderTest : public TForm1 {
  public:
    using TForm1::BitBtnCancella;
    using TForm1::BitBtnStart;
    using TForm1::CheckBoxArancio;
    using TForm1::CheckBoxBlu;
    using TForm1::CheckBoxGiallo;
    using TForm1::CheckBoxIndaco;
    using TForm1::CheckBoxRosso;
    using TForm1::CheckBoxVerde;
    using TForm1::CheckBoxViola;
    using TForm1::Image;
    using TForm1::Label1;
    using TForm1::Label2;
    using TForm1::Label3;
    using TForm1::Label4;
    using TForm1::Label5;
    using TForm1::Label6;
    using TForm1::Label7;
    using TForm1::LAbelArancio;
    using TForm1::LabelBlu;
    using TForm1::LabeledEditAI;
    using TForm1::LabeledEditR;
    using TForm1::LabelGiallo;
    using TForm1::LabelIndaco;
    using TForm1::LabelRosso;
    using TForm1::LabelVerde;
    using TForm1::LabelViola;
    using TForm1::Panel1;
    using TForm1::UpDown1;
    using TForm1::UpDownAI;
};
