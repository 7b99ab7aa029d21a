#pragma once

#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace lf {

// Children in cells of `cellSize`, filled row by row from the upper left.
// The column count is fixed, follows from a fixed row count, or (Flexible)
// is as many cells as fit in the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float PreferredSize(int axis) const override;
    void Arrange() override;
    // Columns and rows for `count` children in the current rectangle.
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace lf
