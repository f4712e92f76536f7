// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/rainbow_ray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "optics/orders.h"

namespace {

using numbers::Extended;
using optics::kBandTable;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Geometric optics without the model's roundings: the largest exit angle 2β − α is where
// cos²α = (n² − 1) / 3, with sin β = sin α / n.
struct ClosedForm {
    long double incidenceAngle; // degrees
    long double exitAngle;      // radians
};

ClosedForm closedForm(long double n) {
    const long double alpha = std::acos(std::sqrt((n * n - 1) / 3));
    return {alpha * 180 / kPi, 2 * std::asin(std::sin(alpha) / n) - alpha};
}

optics::RainbowRayAngles rainbowRay(std::size_t band, std::int32_t radius = 150) {
    numbers::NumberModelScope numberModel;
    return optics::RainbowRay(numberModel, Extended(kBandTable[band].relativeIndex()), 1, radius);
}

TEST(RainbowRay, SevenBandsAgainstTheClosedForm) {
    // α* and the bow angle 2·(2β − α) in degrees from the closed form, evaluated to 40 digits
    // with the exact quotients of the water and air indices.
    struct Row {
        long double incidenceAngle;
        long double bowAngle;
    };
    const std::array<Row, 7> rows{{
        {59.5493457617726L, 42.4267243130016L},
        {59.491206395348L, 42.2805016526102L},
        {59.3982283980039L, 42.0474769596007L},
        {59.2762769155144L, 41.7433601430327L},
        {59.1428148731879L, 41.412511076861L},
        {58.9573024133984L, 40.9560375472595L},
        {58.7488315924493L, 40.4477744881616L},
    }};
    for (std::size_t band = 0; band < rows.size(); ++band) {
        SCOPED_TRACE(std::string(kBandTable[band].key));
        const optics::RainbowRayAngles ray = rainbowRay(band);
        const ClosedForm closed = closedForm(kBandTable[band].relativeIndex());
        const long double alpha = ray.incidenceAngle.value();
        EXPECT_GT(alpha, 0);
        EXPECT_LT(alpha, 90);
        // The model's rounding of the exit angle near its flat top decides the last digits.
        EXPECT_NEAR(alpha, rows[band].incidenceAngle, 1e-6L);
        EXPECT_NEAR(alpha, closed.incidenceAngle, 1e-6L);
        EXPECT_NEAR(ray.exitAngle.value(), closed.exitAngle, 1e-14L);
        EXPECT_NEAR(ray.bowAngle().value(), rows[band].bowAngle, 1e-11L);
        EXPECT_NEAR(ray.bowAngle().value(), 2 * closed.exitAngle * 180 / kPi, 1e-11L);
    }
}

// The rainbow rays of geometric optics at 300 bits (mpmath): α* from the angle of the point
// (√(n² − 1), √((k + 1)² − n²)), β* from (k + 1)·cos β* = n·cos α*, the exit line at
// (k + 1)·β* − α* − (k − 1)·π/2 modulo π, its radius as orders.h measures it, and α* as
// RealToText writes it, correctly rounded to 15 digits. The indices are extended values, in
// hexadecimal: the bands' quotients (each decimal rounded to 64 bits, then the quotient), a
// few typed indices rounded to 64 bits, and indices drawn at random, uniform over (1, 2), with
// random orders.
struct GeometricRay {
    long double index;
    int order;
    const char* incidenceText;
    long double incidenceAngle; // degrees
    long double exitAngle;      // radians
    long double skyRadius;      // degrees
    bool aroundSun;
};
const GeometricRay kGeometricRays[] = {
    {0xAA5179F34FEF89F3p-63L, 1, "59.5493457617726", 59.5493457617725569975L,
     0.370243015048903738572L, 42.4267243130016164944L, false}, // Rosso
    {0xAA5179F34FEF89F3p-63L, 2, "71.9197984441633", 71.9197984441633433889L,
     -0.438624609520957131497L, 50.2626778322491766429L, false}, // Rosso
    {0xAA5179F34FEF89F3p-63L, 3, "76.9003059755267", 76.9003059755267324644L,
     -1.19887883662771508063L, 42.6186050273555910359L, true}, // Rosso
    {0xAA5179F34FEF89F3p-63L, 4, "79.6780295335997", 79.6780295335997170461L,
     1.19924296114108660434L, 42.5768794316887046007L, true}, // Rosso
    {0xAA5179F34FEF89F3p-63L, 5, "81.4672499114994", 81.4672499114994395599L,
     0.463718637226871961333L, 53.1382415893157267601L, false}, // Rosso
    {0xAA723C1C13FC9AFBp-63L, 1, "59.491206395348", 59.4912063953479796165L,
     0.368966981616476267462L, 42.2805016526102444679L, false}, // Arancio
    {0xAA723C1C13FC9AFBp-63L, 2, "71.8875188232636", 71.8875188232636232028L,
     -0.440922894550274254225L, 50.5260418968451202461L, false}, // Arancio
    {0xAA723C1C13FC9AFBp-63L, 3, "76.8772985683502", 76.8772985683502069216L,
     -1.2021033533192344708L, 42.2491026325684937143L, true}, // Arancio
    {0xAA723C1C13FC9AFBp-63L, 4, "79.6600228164693", 79.6600228164692593726L,
     1.19512295594738596025L, 43.0489972500307568469L, true}, // Arancio
    {0xAA723C1C13FC9AFBp-63L, 5, "81.4524161900944", 81.4524161900943611166L,
     0.458717345515159746771L, 52.5651357749259885281L, false}, // Arancio
    {0xAAA6A5F6E744B63Bp-63L, 1, "59.3982283980039", 59.3982283980039327341L,
     0.366933457550743914057L, 42.0474769596007491858L, false}, // Giallo
    {0xAAA6A5F6E744B63Bp-63L, 2, "71.8359241689742", 71.8359241689742300841L,
     -0.444587478790957203329L, 50.9459723181676931424L, false}, // Giallo
    {0xAAA6A5F6E744B63Bp-63L, 3, "76.840528640322", 76.8405286403219740967L,
     -1.20724540718341847538L, 41.6598666636751343697L, true}, // Giallo
    {0xAAA6A5F6E744B63Bp-63L, 4, "79.631246236965", 79.6312462369650030479L,
     1.18855257992135585853L, 43.8019068822416823181L, true}, // Giallo
    {0xAAA6A5F6E744B63Bp-63L, 5, "81.4287109506678", 81.4287109506677773444L,
     0.450741347319311668384L, 51.6511537068738807632L, false}, // Giallo
    {0x5575B8730E49ACFFp-62L, 1, "59.2762769155144", 59.2762769155144175886L,
     0.3642795376708454856L, 41.7433601430326566444L, false}, // Verde
    {0x5575B8730E49ACFFp-62L, 2, "71.7683037366748", 71.7683037366748428125L,
     -0.449373744416498918367L, 51.4944379581118594136L, false}, // Verde
    {0x5575B8730E49ACFFp-62L, 3, "76.7923457295457", 76.7923457295457154689L,
     -1.21396250513912427544L, 40.8901439367993433335L, true}, // Verde
    {0x5575B8730E49ACFFp-62L, 4, "79.5935402562823", 79.5935402562822980476L,
     1.17996907888304088751L, 44.7855036481248978101L, true}, // Verde
    {0x5575B8730E49ACFFp-62L, 5, "81.3976510120483", 81.3976510120482510489L,
     0.440321194053646934958L, 50.4570920988697782113L, false}, // Verde
    {0x1566D92215896025p-60L, 1, "59.1428148731879", 59.1428148731878560887L,
     0.361392334904923428428L, 41.4125110768609934145L, false}, // Blu
    {0x1566D92215896025p-60L, 2, "71.6943687529145", 71.6943687529144556301L,
     -0.454585510157313676206L, 52.0916623196309764281L, false}, // Blu
    {0x1566D92215896025p-60L, 3, "76.7396739429195", 76.7396739429195453619L,
     -1.22127822029873256941L, 40.0518247312684820314L, true}, // Blu
    {0x1566D92215896025p-60L, 4, "79.5523247651468", 79.5523247651468254614L,
     1.17061988111565833662L, 45.8568427959332020762L, true}, // Blu
    {0x1566D92215896025p-60L, 5, "81.3637015286188", 81.3637015286188101095L,
     0.428971042776675684151L, 49.1564605688588291412L, false}, // Blu
    {0xAB9F9CC652DB37A7p-63L, 1, "58.9573024133984", 58.9573024133983900172L,
     0.35740885188505039639L, 40.956037547259488285L, false}, // Indaco
    {0xAB9F9CC652DB37A7p-63L, 2, "71.5917175409976", 71.5917175409976337443L,
     -0.46178450092433716608L, 52.9166058950391629367L, false}, // Indaco
    {0xAB9F9CC652DB37A7p-63L, 3, "76.6665628928524", 76.6665628928523864422L,
     -1.23138592664118556097L, 38.8935669033081413286L, true}, // Indaco
    {0xAB9F9CC652DB37A7p-63L, 4, "79.49512136204", 79.4951213620400198893L, 1.15770133175633858041L,
     47.3371995073741133356L, true}, // Indaco
    {0xAB9F9CC652DB37A7p-63L, 5, "81.3165850927904", 81.3165850927904170118L,
     0.41328681380297776788L, 47.3591803186394426884L, false}, // Indaco
    {0xAC158AF2AE3D74F5p-63L, 1, "58.7488315924493", 58.7488315924493233437L,
     0.352973419961291881733L, 40.4477744881615794637L, false}, // Viola
    {0xAC158AF2AE3D74F5p-63L, 2, "71.4765282367438", 71.4765282367438292115L,
     -0.46981178411253413985L, 53.836464790319175549L, false}, // Viola
    {0xAC158AF2AE3D74F5p-63L, 3, "76.5845474509842", 76.584547450984220701L,
     -1.24266010845245356093L, 37.6016408328105125192L, true}, // Viola
    {0xAC158AF2AE3D74F5p-63L, 4, "79.4309589899896", 79.430958989989559669L,
     1.14329012915777731823L, 48.9886016805851634788L, true}, // Viola
    {0xAC158AF2AE3D74F5p-63L, 5, "81.2637401371188", 81.2637401371188089243L,
     0.39578927025149457472L, 45.3541095239467698633L, false}, // Viola
    {0x4333333333333333p-62L, 1, "79.3480631655523", 79.3480631655522787734L,
     1.03712163446008619321L, 61.1546150074546838253L, true}, // "1.05"
    {0x5p-2L, 4, "81.1937804648248", 81.1937804648248096969L, 1.57079632679489661923L, 0L,
     true},                                  // "1.25"
    {0x1p1L, 1, "0", 0.0L, 0.0L, 0L, false}, // "2"
    {0x4B645A1CAC083127p-62L, 3, "80.7486588897069", 80.7486588897068989736L,
     -0.577558468630237267076L, 66.1833253491030933976L, false}, // "1.178"
    {0xE333333333333333p-63L, 4, "72.5815382544874", 72.5815382544873662948L,
     0.0000369846826725372156671L, 0.00423813244753401700131L, false}, // "1.775"
    {0x1004189374BC6A7Fp-60L, 1, "88.5200949905964", 88.5200949905963981935L,
     1.49337751755000936392L, 8.87154204932087877454L, true}, // "1.001"
    {0xFFFFFFFDDA3E82FBp-63L, 1, "0.00209214605949704", 0.00209214605949704375822L,
     1.21716123968984165674e-14L, 1.39476404042278219702e-12L, false}, // "1.999999999"
    {0x800000D6BF94D5E5p-63L, 2, "89.990940741557", 89.9909407415569663151L, 1.5695314157888046818L,
     0.144948124217429550932L, true}, // "1.0000001"
    {0xF01709FC3B5F6C81p-63L, 1, "23.6234139398503", 23.6234139398503413814L,
     0.0182907017255105041188L, 2.09596002640880839592L, false}, // random
    {0x8C9281C625C7B75p-59L, 3, "83.2686153228575", 83.2686153228574793198L,
     -0.0760809936841176261567L, 8.71823967852282426468L, false}, // random
    {0x19C0E5E45163D4F1p-60L, 4, "75.08089680651", 75.080896806510006685L, 0.338373213598444583392L,
     38.7747140789391786989L, false}, // random
    {0xA87739804A71217p-59L, 1, "60.3936700699408", 60.3936700699408073414L,
     0.389165573595377505664L, 44.5950897976059213835L, false}, // random
    {0xEDA25747AEB45B81p-63L, 4, "71.380212789078", 71.3802127890779972575L,
     -0.138078384991964692525L, 15.8226174040442080667L, false}, // random
    {0x28FE8FF91E5D8C27p-61L, 4, "80.5930166343082", 80.5930166343081832698L,
     1.41755987412101630938L, 17.5596040115390401731L, true}, // random
    {0xBBAFA3CC145A3827p-63L, 3, "73.925268069711", 73.9252680697109733219L,
     1.56821147436340190262L, 0.296202269977552014127L, true}, // random
    {0x4C4DFB2992C1CFEDp-62L, 2, "76.7304250561242", 76.7304250561241536285L,
     -0.0448075019053247386932L, 5.13456149939900444335L, false}, // random
    {0xBA8D3BD62D384967p-63L, 2, "67.9847833756975", 67.9847833756974697106L,
     -0.689028494285129922143L, 78.9568493735838120069L, false}, // random
    {0xFA181E4FF24B7BE1p-63L, 5, "73.5171166738229", 73.5171166738229336083L,
     -1.34683995250350124983L, 25.6635100838982539667L, true}, // random
    {0xE6562A71CB0198A3p-63L, 4, "72.2187675343271", 72.2187675343271428919L,
     -0.0431881857087167108626L, 4.94900153187337119416L, false}, // random
    {0x653E7CE1223BEB55p-62L, 5, "78.0420220101531", 78.0420220101530585828L,
     -0.503313461993402688633L, 57.675474288680278228L, false}, // random
    {0x6AC8D593BBF475CDp-62L, 5, "76.9522277217155", 76.9522277217155449636L,
     -0.743779959730445007613L, 85.230905157929649376L, false}, // random
    {0x7587BFBBB5B1FDF1p-62L, 5, "74.9090743777938", 74.9090743777938450223L,
     -1.12734230261491606793L, 50.8160879872104836399L, true}, // random
    {0xB288A0FBD46E2E13p-63L, 5, "80.5401716758818", 80.5401716758817917962L,
     0.165910493143873846215L, 19.0119420681563039534L, false}, // random
    {0x9799FD51D78526B5p-63L, 5, "83.8417841748116", 83.8417841748115782977L,
     1.37267594463982179145L, 22.7029234660095531006L, true}, // random
    {0xCE6AE7DCD7D5B1C3p-63L, 5, "77.651987044627", 77.6519870446269957856L,
     -0.59257260479436402349L, 67.9038186195814977827L, false}, // random
    {0xCF72191D578C4A07p-63L, 1, "42.5798205610374", 42.5798205610374005388L,
     0.118209144715095127647L, 13.5457701840522614338L, false}, // random
    {0x33AC65FFC7CC3859p-61L, 1, "42.9439520730521", 42.943952073052126591L,
     0.121567504817597375634L, 13.9306099039692641207L, false}, // random
    {0x619761B3031B8AEBp-62L, 4, "76.4093594183567", 76.4093594183566582135L,
     0.551420781406763181221L, 63.1881670208269332809L, false}, // random
    {0xD80BD0DCBF595939p-63L, 5, "76.712536454073", 76.7125364540729962861L,
     -0.793074133451451949054L, 89.1203986244735697586L, true}, // random
    {0xAE5D942ED652BA79p-63L, 5, "81.00444150903", 81.0044415090299666265L,
     0.311351168471676260789L, 35.6782157997874218497L, false}, // random
    {0x28CE28ADA0EE0023p-61L, 1, "62.8180320295254", 62.8180320295253850472L,
     0.447712961531607207532L, 51.3041262581281469337L, false}, // random
    {0x7DA12C5858EBF5E7p-62L, 2, "53.3300913382487", 53.3300913382487373951L,
     -1.23878450077457240715L, 38.0457527587926876331L, true}, // random
    {0xC684541C1310F029p-63L, 3, "72.1764706403694", 72.1764706403693769539L,
     1.38391679760913494985L, 21.4148165994720662288L, true}, // random
    {0xA6923AFD6489F011p-63L, 4, "80.2130392495343", 80.2130392495342947461L,
     1.32473453388778543927L, 28.1966044659991309588L, true}, // random
    {0x187C2103E84A66D3p-60L, 5, "78.7084716770425", 78.7084716770424577397L,
     -0.341951654191353925796L, 39.1847731653631732067L, false}, // random
    {0xE2D02FB9064FB953p-63L, 2, "58.85586130859", 58.8558613085899515079L,
     -1.08578548394981750203L, 55.5781486262117464676L, true}, // random
    {0x7218F7DE3BA3Fp-50L, 3, "67.5996560730214", 67.5996560730214308037L, 1.00100699713240121951L,
     65.2930476024986253702L, true}, // random
    {0x1CFE150BFDFBB56Fp-60L, 5, "75.2012578657291", 75.2012578657290545072L,
     -1.07727171141846199344L, 56.5537550937739103884L, true}, // random
};

// The angle between two lines at these angles, radians: ±π/2 is one line.
long double linesApart(long double a, long double b) {
    const long double d = a - b;
    return std::fabs(d - kPi * std::nearbyint(d / kPi));
}

TEST(RainbowRay, EveryPrintedDigitAsGeometricOptics) {
    for (std::size_t band = 0; band < kBandTable.size(); ++band)
        EXPECT_EQ(kBandTable[band].relativeIndex(), kGeometricRays[5 * band].index) << band;
    numbers::NumberModelScope numberModel;
    for (const GeometricRay& row : kGeometricRays) {
        SCOPED_TRACE(testing::Message()
                     << "n " << static_cast<double>(row.index) << " k " << row.order);
        const optics::RainbowRayAngles ray =
            optics::RainbowRay(numberModel, Extended(row.index), row.order, 150);
        EXPECT_EQ(numbers::RealToText(ray.incidenceAngle, '.'), row.incidenceText);
        // A few units of the extended last place: 2^-61 of α*, or of 1 degree for a small α*.
        EXPECT_LE(std::fabs(ray.incidenceAngle.value() - row.incidenceAngle),
                  std::ldexp(std::max(row.incidenceAngle, 1.0L), -61));
        // A few units of the last place of the exit angle near π/2 and of the radius near 180°.
        EXPECT_LE(linesApart(ray.exitAngle.value(), row.exitAngle), 4e-18L);
        EXPECT_NEAR(ray.skyRadius.value(), row.skyRadius, 4e-16L);
        EXPECT_EQ(ray.aroundSun, row.aroundSun);
        if (row.skyRadius == 0) {
            EXPECT_EQ(ray.skyRadius.value(), 0);
        }
    }
}

// The traced exit angle (orders.h) has its largest value at α*, to within the model's rounding
// of its path: its neighbours near α* exceed the exit angle there by no more, and those farther
// off lie below it. The bands at two radii, then the indices at random.
TEST(RainbowRay, LargestTracedExitAngleWithinItsRounding) {
    // The traced paths' slopes and points round to doubles: near the flat top the exit angles
    // of neighbouring angles of incidence scatter by some 4e-13 rad, and by up to 1e-11 where a
    // chord runs within a hair of the vertical, its slope huge (3β − α = 90° at n = 1.178 with
    // three reflections, 5β − α at n = 1.775 with four).
    constexpr long double kRounding = 2e-11L;
    const long double near[] = {1e-9L, 1e-8L, 1e-7L, 1e-6L, 1e-5L};
    // At n = 2 the top is flat to the third order: 0.1 degree off it lies 6e-10 rad lower.
    const long double far[] = {0.1L, 1};
    numbers::NumberModelScope numberModel;
    for (const GeometricRay& row : kGeometricRays)
        for (const std::int32_t radius : {150, 1000}) {
            // At the sun the line of the traced ray is within its rounding of the vertical.
            if (row.aroundSun && row.skyRadius < 1e-3L)
                continue;
            SCOPED_TRACE(testing::Message() << "n " << static_cast<double>(row.index) << " k "
                                            << row.order << " R " << radius);
            const optics::RainbowRayAngles ray =
                optics::RainbowRay(numberModel, Extended(row.index), row.order, radius);
            const auto tracedAbove = [&](long double offset) {
                const Extended alpha(ray.incidenceAngle.value() + offset);
                const long double traced =
                    optics::TraceOrder(numberModel, alpha, radius, Extended(row.index), row.order)
                        .exitAngle.value();
                const long double d = traced - ray.exitAngle.value();
                return d - kPi * std::nearbyint(d / kPi);
            };
            EXPECT_LE(std::fabs(tracedAbove(0)), kRounding);
            for (const long double side : {-1.0L, 1.0L}) {
                for (const long double offset : near)
                    EXPECT_LE(tracedAbove(side * offset), kRounding) << side * offset;
                for (const long double offset : far) {
                    if (ray.incidenceAngle.value() + side * offset >= 0) {
                        EXPECT_LT(tracedAbove(side * offset), -kRounding) << side * offset;
                    }
                }
            }
        }
}

// A bow on a pole is radius 0: at n = 2 with one reflection on the antisolar point, α* = 0; at
// n = 1.25 with four on the sun, where the traced path's mirror axis is vertical and its slope
// may divide by zero. Beside them a bow just off the sun, radius 5.9e-5 degrees.
TEST(RainbowRay, OnAPoleRadiusZero) {
    numbers::NumberModelScope numberModel;
    for (const std::int32_t radius : {1, 150, 1000, 100000}) {
        const optics::RainbowRayAngles antisolar =
            optics::RainbowRay(numberModel, Extended(2.0L), 1, radius);
        EXPECT_EQ(antisolar.incidenceAngle.value(), 0);
        EXPECT_EQ(antisolar.skyRadius.value(), 0);
        EXPECT_FALSE(antisolar.aroundSun);
        const optics::RainbowRayAngles sun =
            optics::RainbowRay(numberModel, Extended(1.25L), 4, radius);
        EXPECT_EQ(sun.skyRadius.value(), 0) << radius;
        EXPECT_TRUE(sun.aroundSun);
        EXPECT_LE(linesApart(sun.exitAngle.value(), kPi / 2), 1e-18L);
    }
    const optics::RainbowRayAngles offTheSun =
        optics::RainbowRay(numberModel, Extended(1.2500001L), 4, 150);
    EXPECT_NEAR(offTheSun.skyRadius.value(), 5.91748e-5L, 1e-9L);
    EXPECT_TRUE(offTheSun.aroundSun);
}

// The last digits depend on the radius, the ray does not.
TEST(RainbowRay, OtherRadiiAgreeWithTheClosedForm) {
    for (const std::int32_t radius : {1, 7, 1000, 46340, -150})
        for (std::size_t band = 0; band < 7; band += 3)
            EXPECT_NEAR(rainbowRay(band, radius).incidenceAngle.value(),
                        closedForm(kBandTable[band].relativeIndex()).incidenceAngle, 1e-6L)
                << kBandTable[band].key << " R " << radius;
}

TEST(RainbowRay, FailsAsTheExitAngleDoes) {
    EXPECT_THROW(rainbowRay(0, 0), numbers::EInvalidOp);
    EXPECT_THROW(rainbowRay(0, 46341), numbers::EInvalidOp);
}

} // namespace
