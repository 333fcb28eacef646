// The rasterizers' reciprocals: 1/n as a float, from a table for small n.
#pragma once

#include <array>
#include <cstddef>

namespace prismet {

inline constexpr int kReciprocalCount = 1024;
using ReciprocalTable = std::array<float, kReciprocalCount>;

// Entry n holds 1/n as a float for n = 1..1023 (entry 0 holds 0). Built by the
// compiler, whose IEEE arithmetic rounds as the processor does at run time.
inline constexpr ReciprocalTable kReciprocalTable = [] {
    ReciprocalTable table{};
    for (int n = 1; n < kReciprocalCount; ++n)
        table[static_cast<std::size_t>(n)] = static_cast<float>(1.0 / n);
    return table;
}();

// 1/n as a float for any n >= 0: the table where it reaches, the same
// rounding of 1.0 / n beyond it (spans of wide buffers, edges of tall ones).
inline float reciprocalOf(int n) {
    return n < kReciprocalCount ? kReciprocalTable[static_cast<std::size_t>(n)] : static_cast<float>(1.0 / n);
}

}  // namespace prismet
