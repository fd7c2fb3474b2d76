#pragma once
// A rectangle in pixels: left and top inclusive, right and bottom exclusive.

struct TOrvaneRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
