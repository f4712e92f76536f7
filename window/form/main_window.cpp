// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/main_window.h"

#include <vector>

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include "numbers/text_conversion.h"
#include "passes/command_passes.h"
#include "passes/start_up.h"
#include "window/curve/curve_window.h"
#include "window/form/accessibility.h"
#include "window/form/band_value_label.h"
#include "window/form/command_button.h"
#include "window/form/control_panel.h"
#include "window/form/labeled_edit.h"
#include "window/form/picture_control.h"
#include "window/form/picture_menu.h"
#include "window/form/picture_record.h"
#include "window/form/rainbow_ray_menu.h"
#include "window/form/up_down.h"
#include "window/form/window_keyboard.h"
#include "window/shared/band_caption.h"
#include "window/shared/form_link.h"

namespace {

QString latin1Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The layout is made for an 8-point sans-serif whose text line is 13 px high. DejaVu Sans at
// 11 px has that line; semi-condensed, its captions keep to the widths the layout gives them
// (a caption label ends before its value label begins).
QFont windowFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QLabel* makeLabel(const QString& name, const QString& text, int left, int top, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(left, top);
    fitLabelToText(label);
    return label;
}

QPushButton* makeButton(const QString& name, const QString& caption, QStyle::StandardPixmap glyph,
                        int top, QWidget* parent) {
    auto* button = new CommandButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    // The window handles the accelerators itself, so that they click at once and leave the
    // focus where it is.
    button->setShortcut(QKeySequence());
    // The icon's disabled mode is the greyed glyph.
    button->setIcon(button->style()->standardIcon(glyph, nullptr, button));
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(false);
    button->setGeometry(40, top, 75, 25);
    return button;
}

} // namespace

// The form as the curve window sees it.
class TForm1::Link final : public FormLink {
  public:
    explicit Link(TForm1& form) : FormLink(&form), form_(form) {}

    std::string angleText() const override { return form_.angleText(); }
    std::string radiusText() const override { return form_.radiusText(); }
    bool isTicked(std::size_t band) const override { return form_.isTicked(band); }
    char decimalSeparator() const override { return form_.decimalSeparator(); }
    std::optional<passes::DrawnRays> drawnRays() const override {
        const PictureRecord& record = form_.Image->record();
        const raster::Picture* picture = form_.Image->scene().picture();
        if (picture == nullptr)
            return std::nullopt;
        passes::DrawnRays drawn{record.angleText.toStdString(),
                                record.radiusText.toStdString(),
                                record.decimalSeparator,
                                picture->width(),
                                {}};
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            drawn.traced[band] = !record.values[band].isEmpty();
        return drawn;
    }
    void setAngleText(const std::string& text) override {
        form_.LabeledEditAI->setText(QString::fromStdString(text));
    }

  private:
    TForm1& form_;
};

namespace {

// The picture menu's section with the entry "Curva di deviazione…".
PictureMenu::Section curveWindowSection(TForm1* form) {
    return [form](QMenu& menu, PictureControl&) {
        menu.addAction(QStringLiteral("Curva di deviazione…"), form,
                       [form] { openCurveWindow(form); })
            ->setObjectName(QStringLiteral("CurveWindowAction"));
    };
}

// Ctrl+D, a key the main window's keyboard leaves free, opens it from anywhere in the window.
void installCurveWindowKey(TForm1* form) {
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), form);
    key->setObjectName(QStringLiteral("CurveWindowKey"));
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, form, [form] { openCurveWindow(form); });
}

} // namespace

CurveWindow* findCurveWindow(const TForm1* form) {
    return form->findChild<CurveWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

CurveWindow* openCurveWindow(TForm1* form) {
    CurveWindow* window = findCurveWindow(form);
    if (window == nullptr)
        window = new CurveWindow(*form->link_, form);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

TForm1::TForm1() : decimalSeparator_(numbers::UserDecimalSeparator()) {
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Iridella"));
    setFont(windowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The picture control at its start-up size beside the 236 px panel.
    resize(passes::kStartUpPictureWidth + 236, passes::kStartUpPictureHeight);

    Image = new PictureControl(this);
    Image->setObjectName(QStringLiteral("Image"));
    auto* pictureMenu = new PictureMenu(Image, this);

    Panel1 = new ControlPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setBackgroundRole(QPalette::Button);
    Panel1->setAutoFillBackground(true);
    Panel1->setFocusPolicy(Qt::NoFocus);

    // Qt stacks a later sibling above an earlier one, so where controls overlap this order decides
    // which one shows on top.
    buildResultRows();
    buildInputs();
    buildButtons();
    buildCheckBoxes();
    buildSpinButtons();
    setTabOrderAndKeys();
    wireEvents();
    link_ = new Link(*this);
    connect(this, &TForm1::commandFinished, link_, &FormLink::commandFinished);
    for (QCheckBox* box : checkBoxes_)
        connect(box, &QCheckBox::toggled, link_, &FormLink::tickedBandsChanged);
    pictureMenu->addSection(rainbowRaySection(LabeledEditAI, [this] { return decimalSeparator_; }));
    pictureMenu->addSection(curveWindowSection(this));
    installCurveWindowKey(this);

    LabeledEditAI->setFocus(Qt::OtherFocusReason);
    LabeledEditAI->selectAll();
}

TForm1::~TForm1() = default;

void TForm1::buildResultRows() {
    const QString exitCaption = QStringLiteral("Angolo di Uscita:");
    auto captionLabel = [&](int number, std::size_t band) {
        return makeLabel(QStringLiteral("Label%1").arg(number), exitCaption, 96,
                         128 + 24 * static_cast<int>(band), Panel1);
    };
    // Made in the window's layout order, Label6 and Label7 right after Label1, not in the order
    // of their numbers: Qt keeps siblings in the order they are made, as the panel's list of
    // children and as their stacking, and both are the layout's.
    Label1 = captionLabel(1, 0);
    Label6 = captionLabel(6, 5);
    Label7 = captionLabel(7, 6);
    Label2 = captionLabel(2, 1);
    Label3 = captionLabel(3, 2);
    Label4 = captionLabel(4, 3);
    Label5 = captionLabel(5, 4);
    captionLabels_ = {Label1, Label2, Label3, Label4, Label5, Label6, Label7};
    for (QLabel* label : captionLabels_)
        label->hide();

    auto valueLabel = [&](const char* name, std::size_t band) {
        auto* label = new BandValueLabel(band, Panel1);
        label->setObjectName(QString::fromLatin1(name));
        label->move(184, 128 + 24 * static_cast<int>(band));
        fitLabelToText(label);
        valueLabels_[band] = label;
        return label;
    };
    LabelRosso = valueLabel("LabelRosso", 0);
    LAbelArancio = valueLabel("LAbelArancio", 1);
    LabelGiallo = valueLabel("LabelGiallo", 2);
    LabelVerde = valueLabel("LabelVerde", 3);
    LabelBlu = valueLabel("LabelBlu", 4);
    LabelIndaco = valueLabel("LabelIndaco", 5);
    LabelViola = valueLabel("LabelViola", 6);
}

void TForm1::buildInputs() {
    LabeledEditAI = new LabeledEdit(QStringLiteral("Angolo di Incidenza"), Panel1);
    LabeledEditAI->setObjectName(QStringLiteral("LabeledEditAI"));
    LabeledEditAI->setGeometry(16, 24, 177, 21);
    LabeledEditAI->setText(latin1Text(passes::kStartUpAngleText));
    LabeledEditR = new LabeledEdit(QStringLiteral("Raggio della Goccia"), Panel1);
    LabeledEditR->setObjectName(QStringLiteral("LabeledEditR"));
    LabeledEditR->setGeometry(16, 64, 177, 21);
    LabeledEditR->setText(latin1Text(passes::kStartUpRadiusText));
}

void TForm1::buildButtons() {
    BitBtnStart = makeButton(QStringLiteral("BitBtnStart"), QStringLiteral("&Start"),
                             QStyle::SP_BrowserReload, 328, Panel1);
    BitBtnCancella = makeButton(QStringLiteral("BitBtnCancella"), QStringLiteral("&Cancella"),
                                QStyle::SP_DialogCancelButton, 368, Panel1);
}

void TForm1::buildCheckBoxes() {
    static constexpr int kCheckBoxWidths[optics::kBandCount] = {49, 73, 49, 49, 41, 57, 49};
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const optics::Band& row = optics::kBandTable[band];
        auto* box = new QCheckBox(bandCaption(band), Panel1);
        box->setObjectName(QStringLiteral("CheckBox") +
                           QString::fromUtf8(row.key.data(), row.key.size()));
        // A caption wider in this font than in the one the layout was drawn with keeps its
        // letters.
        box->setGeometry(16, 128 + 24 * static_cast<int>(band),
                         std::max(kCheckBoxWidths[band], box->sizeHint().width()), 17);
        checkBoxes_[band] = box;
    }
    CheckBoxRosso = checkBoxes_[0];
    CheckBoxArancio = checkBoxes_[1];
    CheckBoxGiallo = checkBoxes_[2];
    CheckBoxVerde = checkBoxes_[3];
    CheckBoxBlu = checkBoxes_[4];
    CheckBoxIndaco = checkBoxes_[5];
    CheckBoxViola = checkBoxes_[6];
}

void TForm1::buildSpinButtons() {
    UpDownAI = new UpDown(0, passes::kMostAngle, passes::kStartUpAngle, Panel1);
    UpDownAI->setObjectName(QStringLiteral("UpDownAI"));
    UpDownAI->setGeometry(193, 24, 16, 21);
    UpDown1 = new UpDown(0, passes::kMostRadius, passes::kStartUpRadius, Panel1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(193, 64, 16, 21);
}

void TForm1::setTabOrderAndKeys() {
    std::vector<QWidget*> panelOrder = {LabeledEditAI, LabeledEditR, BitBtnStart, BitBtnCancella};
    panelOrder.insert(panelOrder.end(), checkBoxes_.begin(), checkBoxes_.end());
    panelOrder.insert(panelOrder.end(), {UpDownAI, UpDown1});
    for (std::size_t i = 0; i + 1 < panelOrder.size(); ++i)
        setTabOrder(panelOrder[i], panelOrder[i + 1]);
    for (QWidget* control : panelOrder)
        control->installEventFilter(this);
    keyboard_ = std::make_unique<WindowKeyboard>(
        WindowKeyboard::Controls{LabeledEditAI, LabeledEditR, UpDownAI, UpDown1, BitBtnStart,
                                 BitBtnCancella, std::move(panelOrder)});
}

void TForm1::wireEvents() {
    // The texts are in place before the handlers, so building runs none.
    connect(LabeledEditAI, &QLineEdit::textChanged, this,
            [this] { BitBtnStartClick(LabeledEditAI); });
    connect(LabeledEditR, &QLineEdit::textChanged, this,
            [this] { BitBtnStartClick(LabeledEditR); });
    connect(BitBtnStart, &QPushButton::clicked, this, [this] { BitBtnStartClick(BitBtnStart); });
    connect(BitBtnCancella, &QPushButton::clicked, this,
            [this] { BitBtnCancellaClick(BitBtnCancella); });

    // Linked last: each spin button writes its position, the very text its edit shows already.
    UpDownAI->setBuddy(LabeledEditAI);
    UpDown1->setBuddy(LabeledEditR);
}

void TForm1::BitBtnStartClick(QObject* /*sender*/) {
    runCommand(passes::BitBtnStartClick);
}

void TForm1::BitBtnCancellaClick(QObject* /*sender*/) {
    runCommand(passes::BitBtnCancellaClick);
}

void TForm1::keepRecord(std::optional<PictureRecord> record) {
    if (record)
        Image->setRecord(std::move(*record));
}

void TForm1::runCommand(void (*command)(passes::FormOperations&)) {
    Image->beginCommand(radiusText());
    RecordingForm recording(*this, command == passes::BitBtnStartClick
                                       ? PictureRecord::Command::Recompute
                                       : PictureRecord::Command::Clear);
    try {
        command(recording);
    } catch (const std::exception& failure) {
        // What the command drew before it failed stays, and is shown behind the message box.
        Image->endCommand(false);
        keepRecord(recording.finish(failure.what()));
        emit commandFinished();
        ShowFailure(QString::fromUtf8(failure.what()), this, failureDisplay_);
        return;
    }
    Image->endCommand(true);
    keepRecord(recording.finish(nullptr));
    emit commandFinished();
}

std::string TForm1::radiusText() const {
    return LabeledEditR->text().toStdString();
}

std::string TForm1::angleText() const {
    return LabeledEditAI->text().toStdString();
}

bool TForm1::isTicked(std::size_t band) const {
    return checkBoxes_.at(band)->isChecked();
}

void TForm1::setCaptionLabelVisible(std::size_t band, bool visible) {
    captionLabels_.at(band)->setVisible(visible);
}

void TForm1::setValueLabel(std::size_t band, const std::string& text) {
    BandValueLabel* label = valueLabels_.at(band);
    const QString value = QString::fromStdString(text);
    // The same text again needs neither a repaint nor a new size, nor an announcement.
    if (label->text() == value)
        return;
    label->setValue(value);
}

void TForm1::setExitAngle(std::size_t band, numbers::Extended radians) {
    valueLabels_.at(band)->setExitAngle(radians, decimalSeparator_);
}

void TForm1::setStartEnabled(bool enabled) {
    // A Start disabled under the focus leaves it with the window itself, so no control has it and
    // the next Tab begins again at the first tab stop.
    if (!enabled && focusWidget() == BitBtnStart)
        setFocus(Qt::OtherFocusReason);
    BitBtnStart->setEnabled(enabled);
}

raster::Scene& TForm1::image() {
    return Image->scene();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel keeps its width against the right edge; the picture control takes the rest.
    // Nothing is recomputed: the picture keeps its size until the next command.
    Image->setGeometry(0, 0, std::max(0, width() - kPanelWidth), height());
    Panel1->setGeometry(width() - kPanelWidth, 0, kPanelWidth, height());
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        decimalSeparator_ = numbers::UserDecimalSeparator();
    QWidget::changeEvent(event);
}

bool TForm1::event(QEvent* event) {
    // Key events come to the window itself while no control has the focus.
    if (event->type() == QEvent::KeyPress && handleKey(this, static_cast<QKeyEvent&>(*event)))
        return true;
    return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        handleKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent&>(*event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TForm1::handleKey(QWidget* focus, const QKeyEvent& key) {
    return keyboard_ && keyboard_->handleKey(focus, key);
}
