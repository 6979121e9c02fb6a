#pragma once
// The fonts the windows and printouts ask for by name, mapped onto the fonts
// installed with the program (Liberation, DSEG). One mapping for screen and paper.

#include <QFont>
#include <QString>

// The installed family that stands for a font name a window or printout asks for:
// "Times New Roman" (also "… cyr") → "Liberation Serif", "MS Sans Serif", "Arial",
// "@Arial Unicode MS" → "Liberation Sans", "Liquid Crystal Display" → "DSEG7 Classic";
// any other name → "Liberation Serif".
QString vbFontFamily(const QString& name);

// A font of the mapped family in points, as a window's control or a printout sets it.
QFont vbFont(const QString& name, double size, bool bold = false, bool italic = false);

// The default font of a window and its controls ("MS Sans Serif" 8.25).
QFont vbDefaultFont();
