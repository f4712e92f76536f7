// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The value labels' tooltips: the whole value, that angle in degrees and the full angle between
// the incident and the exit ray, and the band's rainbow ray, in Italian and with the user's
// decimal separator, shown only while a label holds a value.
#include <cmath>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include "numbers/decimal_steps.h"
#include "numbers/text_conversion.h"
#include "passes/deviation_curve.h"
#include "passes/exit_angle_table.h"
#include "tests/window/form_under_test.h"
#include "tests/window/window_under_test.h"
#include "window/form/band_value_label.h"
#include "window/form/labeled_edit.h"
#include "window/form/up_down.h"

namespace {

const long double kPi = 4 * std::atan(1.0L);

// The cell that `iridella-render --sweep ANGLE:ANGLE:1 --degrees` writes for one band.
QString sweepCellInDegrees(const QString& angle, std::size_t band, QChar separator) {
    passes::ExitAngleTableSettings settings;
    settings.ticked[band] = true;
    settings.separator = separator.toLatin1();
    settings.degrees = true;
    const numbers::DecimalSteps angles(angle.toStdString(), angle.toStdString(), "1",
                                       settings.separator);
    std::string table;
    passes::WriteExitAngleTable(angles, settings, [&](std::string_view piece) { table += piece; });
    // "angle,<key>\r\n<angle>,<cell>\r\n", with the fields quoted under a comma.
    const QStringList rows = QString::fromStdString(table).split(QStringLiteral("\r\n"));
    const QString row = rows.value(1);
    // The angle's field ends at its closing quote, or at the first comma when unquoted.
    const qsizetype angleEnd = row.startsWith(u'"') ? row.indexOf(u'"', 1) + 1 : row.indexOf(u',');
    QString cell = row.mid(angleEnd + 1);
    cell.remove(u'"');
    return cell;
}

} // namespace

class ValueTooltipsTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();
    void tooltipCarriesTheValueInRadiansAndDegrees_data();
    void tooltipCarriesTheValueInRadiansAndDegrees();
    void noTooltipWhileALabelHoldsNoValue();
    void degreesAreOfTheTracedAngleNotOfItsText();
    void degreesWrittenAsTheValueTextsAre_data();
    void degreesWrittenAsTheValueTextsAre();

  private:
    FormUnderTest& makeForm();
    std::unique_ptr<FormUnderTest> form_;
};

void ValueTooltipsTest::cleanup() {
    QToolTip::hideText();
    form_.reset();
    qputenv("LC_NUMERIC", "C");
}

FormUnderTest& ValueTooltipsTest::makeForm() {
    form_ = std::make_unique<FormUnderTest>();
    form_->setFailureDisplay([](QWidget*, const QString&, const QString&) {});
    form_->show();
    return *form_;
}

void ValueTooltipsTest::tooltipCarriesTheValueInRadiansAndDegrees_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("point") << QByteArray("C") << "60" << QChar(u'.');
    QTest::newRow("point, a grazing ray") << QByteArray("C") << "89.5" << QChar(u'.');
    QTest::newRow("comma, Italian") << QByteArray("it_IT.UTF-8") << "45,25" << QChar(u',');
}

void ValueTooltipsTest::tooltipCarriesTheValueInRadiansAndDegrees() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, angle);
    QFETCH(QChar, separator);
    if (locale != "C" && !italianInstalled())
        QSKIP("the it_IT.UTF-8 locale is not installed");
    qputenv("LC_NUMERIC", locale);
    FormUnderTest& form = makeForm();
    form.CheckBoxRosso->setChecked(true);
    form.CheckBoxIndaco->setChecked(true);
    form.LabeledEditAI->setText(angle);
    form.BitBtnStartClick(nullptr); // also where the text was already the angle

    const QRegularExpression shape(
        QStringLiteral("^(Rosso|Indaco), Angolo di Uscita: ([-0-9%1E]+) rad\\n= ([-0-9%1E]+)°\\n"
                       "Angolo tra il raggio incidente e il raggio uscente: ([-0-9%1E]+)°\\n"
                       "Raggio dell'arcobaleno: Angolo di Incidenza ([0-9%1]+)°, "
                       "angolo dell'arco ([0-9%1]+)°$")
            .arg(separator));
    // The rainbow rays of the two bands by the closed form of geometric optics,
    // cos² α* = (n² − 1) / 3, and the bow's angle 2·(2β − α*), sin β = sin α* / n.
    const long double closedForms[][2] = {{59.5493457617726L, 42.4267243130016L},
                                          {58.9573024133984L, 40.9560375472595L}};
    for (QLabel* label : {form.LabelRosso, form.LabelIndaco}) {
        const QRegularExpressionMatch match = shape.match(label->toolTip());
        QVERIFY2(match.hasMatch(), qPrintable(label->toolTip()));
        QCOMPARE(match.captured(1), label == form.LabelRosso ? "Rosso" : "Indaco");
        QCOMPARE(match.captured(2), label->text()); // the whole value, every digit of it
        const long double radians = numberIn(label->text(), separator);
        const long double degrees = numberIn(match.captured(3), separator);
        const long double full = numberIn(match.captured(4), separator);
        QVERIFY(std::fabs(degrees - radians * 180 / kPi) < 1e-9L * std::fabs(degrees));
        // The tooltip's 12 digits are the sweep's degrees, which it writes to 15.
        const QString cell = sweepCellInDegrees(angle, label == form.LabelRosso ? 0 : 5, separator);
        const long double swept = numberIn(cell, separator);
        QVERIFY2(std::fabs(degrees - swept) <= 5e-12L * std::fabs(swept),
                 qPrintable(match.captured(3) + QStringLiteral(" against ") + cell));
        QVERIFY(std::fabs(full - 2 * radians * 180 / kPi) < 1e-9L * std::fabs(full));
        const long double* closed = closedForms[label == form.LabelRosso ? 0 : 1];
        QVERIFY(std::fabs(numberIn(match.captured(5), separator) - closed[0]) < 1e-6L);
        QVERIFY(std::fabs(numberIn(match.captured(6), separator) - closed[1]) < 1e-9L);
    }

    // What the label holds is what the user is shown when the pointer rests on it.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), form.LabelRosso->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(form.LabelRosso, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), form.LabelRosso->toolTip());
}

void ValueTooltipsTest::noTooltipWhileALabelHoldsNoValue() {
    FormUnderTest& form = makeForm();
    QCOMPARE(form.LabelVerde->toolTip(), QString());
    form.CheckBoxVerde->setChecked(true);
    form.BitBtnStartClick(nullptr);
    QVERIFY(!form.LabelVerde->toolTip().isEmpty());
    QCOMPARE(form.LabelGiallo->toolTip(), QString()); // not ticked, not traced
    form.BitBtnCancellaClick(nullptr);
    QCOMPARE(form.LabelVerde->toolTip(), QString());

    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), form.LabelVerde->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(form.LabelVerde, &help);
    QCoreApplication::processEvents();
    QVERIFY(!QToolTip::isVisible());
}

// The tooltip gives the degrees of the angle the pass traced, which the sweep gives too, not
// of the label's 15 digits read back: at 0.20 Arancio's differ in their twelfth digit.
void ValueTooltipsTest::degreesAreOfTheTracedAngleNotOfItsText() {
    FormUnderTest& form = makeForm();
    form.CheckBoxArancio->setChecked(true);
    form.LabeledEditAI->setText(QStringLiteral("0.20"));
    const numbers::NumberModelScope numberModel;
    const passes::CurvePoint traced =
        passes::CurvePointAt(numberModel, 1, passes::Bow::Primary, "0.20", '.', {150, 560});
    QVERIFY(traced.exitAngle);
    QCOMPARE(form.LAbelArancio->text(),
             QString::fromStdString(numbers::RealToText(*traced.exitAngle, '.')));
    const QString degrees = degreesText(degreesFromRadians(traced.exitAngle->value()), '.');
    const QString ofTheText = degreesText(
        degreesFromRadians(
            numbers::RealFromText(numberModel, form.LAbelArancio->text().toStdString(), '.')
                .value()),
        '.');
    QVERIFY(degrees != ofTheText); // the case tells the two apart
    QVERIFY2(form.LAbelArancio->toolTip().contains(QStringLiteral("\n= %1°\n").arg(degrees)),
             qPrintable(form.LAbelArancio->toolTip()));
    // The sweep's 15 digits, rounded to the tooltip's 12.
    QCOMPARE(
        QString::number(sweepCellInDegrees(QStringLiteral("0.20"), 1, u'.').toDouble(), 'g', 12),
        degrees);
}

void ValueTooltipsTest::degreesWrittenAsTheValueTextsAre_data() {
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 0.5 << QChar(u'.') << "0.5";
    QTest::newRow("twelve digits") << 1.0 / 3 << QChar(u'.') << "0.333333333333";
    QTest::newRow("comma") << 1.0 / 3 << QChar(u',') << "0,333333333333";
    QTest::newRow("negative whole") << -45.0 << QChar(u'.') << "-45";
    QTest::newRow("small, exponent as in the value texts") << 1.5e-5 << QChar(u',') << "1,5E-5";
    QTest::newRow("large") << 2.5e20 << QChar(u'.') << "2.5E20";
}

void ValueTooltipsTest::degreesWrittenAsTheValueTextsAre() {
    QFETCH(double, degrees);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(degreesText(degrees, separator.toLatin1()), text);
}

QTEST_MAIN(ValueTooltipsTest)
#include "window_tooltips_test.moc"
