// ShadeTable: the colour of every normal-table direction in every colour slot
// for the view of the current pass.
#pragma once

#include <array>
#include <vector>

namespace prismet {

inline constexpr int kShadeRowCount = 16;

// 0x00RRGGBB for a direction facing the viewer; negative for one facing away
// (the complement of its opposite's colour, or -1 where that one faces away
// too). A frame rebuilds slots 0..7 before each pass; the others stay 0.
class ShadeTable {
public:
    // Every slot sized for `directions` directions (one spare entry), all 0.
    void resize(int directions) {
        for (auto& row : rows_) row.assign(static_cast<std::size_t>(directions) + 1, 0);
    }
    int size() const { return static_cast<int>(rows_[0].size()); }
    const int* row(int slot) const { return rows_[static_cast<std::size_t>(slot)].data(); }
    int at(int slot, int i) const {
        return rows_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)];
    }
    void set(int slot, int i, int value) {
        rows_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)] = value;
    }

private:
    std::array<std::vector<int>, kShadeRowCount> rows_;
};

}  // namespace prismet
