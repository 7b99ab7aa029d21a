/*
 * Lays children out in equal cells, row by row from the upper left. Arrange and the vertical
 * PreferredSize both take their columns and rows from GridShape, so measuring and placing agree on
 * the shape. The horizontal PreferredSize works out its own column count, because a Flexible
 * grid's columns depend on the width being asked for. Arrange aligns the whole block inside the
 * padding, then sizes and places the children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lf {

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    columns = rows = 0;
    if (count <= 0) return;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = std::max(1, constraintCount); break;
        case Constraint::FixedRowCount: {
            int r = std::max(1, constraintCount);
            // Rounds up so that the rows asked for are enough: 7 children in 3 rows give 3
            // columns. The row count is derived again below and can come out smaller: 5 children
            // in 4 rows give 2 columns, hence 3 rows.
            columns = (count + r - 1) / r;
            break;
        }
        case Constraint::Flexible: {
            RectTransform* self = rectTransform();
            float inner = self ? self->size().x - padding.left - padding.right : 0;
            float step = cellSize.x + spacing.x;
            // N cells have N - 1 gaps, so one extra spacing makes the width a whole number of
            // steps: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small
            // addend keeps an exact fit from rounding down.
            columns = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / step)) : 1;
            columns = std::max(1, columns);
            break;
        }
    }
    // Fewer children than columns shrink the block, so Arrange aligns the cells in use and not
    // empty ones.
    columns = std::min(columns, count);
    rows = (count + columns - 1) / columns;
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        int cols = constraint == Constraint::FixedColumnCount ? std::max(1, constraintCount)
                   : constraint == Constraint::FixedRowCount
                       ? (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount)
                       : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        cols = std::max(cols, 1);
        return padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x;
    }
    int cols, rows;
    GridShape(n, cols, rows);
    if (rows == 0) return padding.top + padding.bottom;
    return padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange() {
    RectTransform* self = rectTransform();
    if (!self) return;
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols, rows;
    GridShape(n, cols, rows);
    Rect r = self->rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float needW = cols * cellSize.x + (cols - 1) * spacing.x;
    float needH = rows * cellSize.y + (rows - 1) * spacing.y;
    Vec2 frac = AnchorFraction(childAlignment);
    float offX = std::max(0.0f, innerW - needW) * frac.x;
    // Y runs upwards and frac.y counts from the bottom, so the offset from the top takes the
    // complement.
    float offY = std::max(0.0f, innerH - needH) * (1 - frac.y);
    float left = r.x + padding.left + offX;
    float top = r.y + r.height - padding.top - offY;
    for (int i = 0; i < n; ++i) {
        RectTransform& c = *children[i];
        int col = i % cols, row = i / cols;
        c.SetSize(cellSize);
        PlaceAlongAxis(c, 0, left + col * (cellSize.x + spacing.x), cellSize.x, 1);
        // PlaceAlongAxis wants the lower edge, hence one more cell height off the row's top.
        PlaceAlongAxis(c, 1, top - row * (cellSize.y + spacing.y) - cellSize.y, cellSize.y, 1);
    }
}

}  // namespace lf
