// The outline of a section: the loops where the plane cuts the Solids, as
// depth-tested lines over the kept parts.
#pragma once

#include <cstdint>
#include <vector>

#include "model/section.h"
#include "render/solid_drawer.h"

namespace prismet {

// The outline's colour: an orange that stands out against the grey model, its
// highlight and the support's complementary colours.
inline constexpr std::uint32_t kSectionOutlineColour = 0x00FF7A1Au;
// The cut's fill, seen where the kept part of a closed model opens.
inline constexpr std::uint32_t kSectionFillColour = 0x004E79B8u;

// Draws every loop of `sections` through context.screen into
// context.target, `width` lines side by side (1 or more) so that the outline
// reads at any size. The lines are lifted a little more than facet edges
// are: they lie on the rim of the kept surface, in its facets' depth.
void drawSectionOutline(const DrawContext& context, const std::vector<const Section*>& sections,
                        std::uint32_t colour, int width);

}  // namespace prismet
