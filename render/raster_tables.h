// The rasterizers' shared values: the ReciprocalTable and depthTolerance.
#pragma once

#include <array>

namespace prismet {

// Entry n holds 1/n as a float for n = 1..1023 (entry 0 holds 0). Filled once
// by the frame driver before its first frame, read by the triangle filler.
inline constexpr int kReciprocalCount = 1024;
using ReciprocalTable = std::array<float, kReciprocalCount>;
extern ReciprocalTable reciprocalTable;
void fillReciprocalTable();

// 1/n as a float for any n >= 1: the table where it reaches, the same
// rounding of 1.0 / n beyond it (spans of wide buffers, edges of tall ones).
inline float reciprocalOf(int n) {
    return n < kReciprocalCount ? reciprocalTable[n] : static_cast<float>(1.0 / n);
}

// The depth window within which two depths count as equal in clipped spans,
// and a quarter of the lift that puts lines in front of their own facet. Set
// by the frame driver at the start of every frame; read on the DrawThread.
extern float depthTolerance;

}  // namespace prismet
