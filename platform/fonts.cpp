/*
 * Maps the font names that windows and printouts ask for onto the installed families, and builds
 * every font through that one mapping so screen and paper match.
 */
#include "platform/fonts.h"

QString vbFontFamily(const QString& name)
{
    // Names match after trimming and lowering case, so " Arial " and "ARIAL" both give Liberation
    // Sans.
    const QString key = name.trimmed().toLower();
    if (key == u"ms sans serif" || key == u"arial" || key == u"@arial unicode ms"
        || key == u"arial unicode ms" || key == u"arial cyr")
        return QStringLiteral("Liberation Sans");
    if (key == u"liquid crystal display")
        return QStringLiteral("DSEG7 Classic");
    if (key == u"courier new" || key == u"courier new cyr")
        return QStringLiteral("Liberation Mono");
    // "Times New Roman", "Times New Roman cyr" and every other face: a metric-compatible serif.
    return QStringLiteral("Liberation Serif");
}

QFont vbFont(const QString& name, double size, bool bold, bool italic)
{
    QFont font(vbFontFamily(name));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

QFont vbDefaultFont()
{
    return vbFont(QStringLiteral("MS Sans Serif"), 8.25);
}
