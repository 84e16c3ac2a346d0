// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/path_text.h"
#include "core/prompt.h"

#include <QFont>
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace versanto {

// Between the core's UTF-16 strings and paths and Qt's types; no conversion loses a unit.
inline QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

inline std::u16string toU16(const QString &text)
{
    return text.toStdU16String();
}

// Paths go through UTF-16 both ways, so a file name in any script survives on Windows, where
// a path's native form is wide.
inline QString pathToQString(const std::filesystem::path &path)
{
    return toQString(pathText(path));
}

inline std::filesystem::path toPath(const QString &path)
{
    return pathFromText(toU16(path));
}

inline QFont toQFont(const FontSpec &wanted)
{
    QFont font(toQString(wanted.family));
    if (wanted.pointSize > 0)
        font.setPointSize(wanted.pointSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    return font;
}

inline FontSpec toFontSpec(const QFont &font)
{
    return {toU16(font.family()), font.pointSize(), font.bold(), font.italic(), font.underline()};
}

} // namespace versanto
