#include "optics/extended.h"

namespace optics {

Extended tan(Extended v) {
    const long double x = v.value();
    if (!(std::fabs(x) < kTwoToThe63))
        throw EInvalidOp();
    long double result;
    // FPTAN pushes 1.0 above the tangent; pop it.
    asm("fptan\n\tfstp %%st(0)" : "=t"(result) : "0"(x));
    return Extended(result);
}

Extended sin(Extended v) {
    const long double x = v.value();
    if (!(std::fabs(x) < kTwoToThe63))
        return Extended(0.0L);
    long double result;
    asm("fsin" : "=t"(result) : "0"(x));
    return Extended(result);
}

Extended atan2(Extended y, Extended x) {
    long double result;
    // FPATAN computes atan(st(1)/st(0)) with the quadrant of (st(0), st(1)) and pops st(1).
    asm("fpatan" : "=t"(result) : "0"(x.value()), "u"(y.value()) : "st(1)");
    return Extended(result);
}

Extended checkedSqrt(Extended v) {
    if (v.value() < 0)
        throw EInvalidOp();
    long double result;
    asm("fsqrt" : "=t"(result) : "0"(v.value()));
    return Extended(result);
}

Extended arcsin(Extended v) {
    return atan2(v, checkedSqrt(Extended(1) - v * v));
}

} // namespace optics
