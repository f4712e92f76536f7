// The picture the window must show, made by the same command passes without a window, for the
// end-to-end test to compare screenshots with.
//
//   iridella_e2e_reference WIDTH HEIGHT ANGLE RADIUS TICKS OUT.ppm
//
// TICKS holds one character per band, Rosso first: "1" ticked, "0" clear. The picture is written
// as a binary PPM; a failure of the pass is printed and ends with status 1.
#include <array>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "passes/command_passes.h"
#include "optics/band_table.h"
#include "optics/text_conversion.h"

namespace {

class HeadlessForm : public passes::FormOperations {
  public:
    std::string angle;
    std::string radius;
    std::string ticks;
    raster::Scene scene;

    std::string radiusText() const override { return radius; }
    std::string angleText() const override { return angle; }
    bool isTicked(std::size_t band) const override {
        return band < ticks.size() && ticks[band] == '1';
    }
    void setCaptionLabelVisible(std::size_t, bool) override {}
    void setValueLabel(std::size_t, const std::string&) override {}
    void setStartEnabled(bool) override {}
    raster::Scene& image() override { return scene; }
    char decimalSeparator() const override { return optics::UserDecimalSeparator(); }
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT ANGLE RADIUS TICKS OUT.ppm\n", argv[0]);
        return 2;
    }
    HeadlessForm form;
    form.scene.setControlSize(std::stoi(argv[1]), std::stoi(argv[2]));
    form.angle = argv[3];
    form.radius = argv[4];
    form.ticks = argv[5];
    try {
        passes::BitBtnStartClick(form);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    const raster::Picture& picture = *form.scene.picture();
    std::ofstream out(argv[6], std::ios::binary);
    out << "P6\n" << picture.width() << ' ' << picture.height() << "\n255\n";
    for (std::int32_t row = 0; row < picture.height(); ++row)
        for (std::int32_t column = 0; column < picture.width(); ++column) {
            const raster::Colour colour = picture.colourAt(column, row);
            out.put(static_cast<char>(colour.red()));
            out.put(static_cast<char>(colour.green()));
            out.put(static_cast<char>(colour.blue()));
        }
    return out ? 0 : 1;
}
