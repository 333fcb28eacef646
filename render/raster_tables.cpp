// The reciprocal table and the depth tolerance.
#include "render/raster_tables.h"

namespace prismet {

ReciprocalTable reciprocalTable{};
float depthTolerance = 0.0f;

void fillReciprocalTable() {
    reciprocalTable[0] = 0.0f;
    reciprocalTable[1] = 1.0f;
    reciprocalTable[2] = 0.5f;
    reciprocalTable[3] = 1.0f / 3.0f;
    for (int n = 4; n < kReciprocalCount; ++n) reciprocalTable[n] = static_cast<float>(1.0 / n);
}

}  // namespace prismet
