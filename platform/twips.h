#pragma once
// Window geometry is given in twips; the screen has 15 twips to a pixel.

#include <QtGlobal>

constexpr int TwipsPerPixel = 15;

constexpr int twipsToPx(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int pxToTwips(int px)
{
    return px * TwipsPerPixel;
}
