// A window whose cells a 32-bit cell number cannot reach: the buffers for it
// cannot be had.
#pragma once

#include <climits>
#include <cstdint>

#include "platform/view_surface.h"

namespace prismet::testing {

class UnaddressableSurface final : public ViewSurface {
public:
    ClientRect clientRect() const override { return {INT_MIN, 0, INT_MAX, 480}; }
    void fillRect(const ClientRect& /*rect*/, std::uint32_t /*colour*/) override {}
    void transferImage(const FrameImage& /*image*/) override {}
};

}  // namespace prismet::testing
