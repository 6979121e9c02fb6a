#pragma once
// The two roundings of the storeroom. Money and quantities round only where a call names the
// places and one of these modes; nothing rounds on its own, formatting least of all.

enum class Rounding {
    HalfToEven, // 0,125 -> 0,12 and 0,135 -> 0,14 (the rounding of Round(x, 2))
    HalfAwayFromZero, // 0,125 -> 0,13 and -0,125 -> -0,13 (the rounding of the "0.00" format)
};
