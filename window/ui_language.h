// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <span>

class QObject;

namespace versanto {

// A language the program is translated into: the code its translation files are named by
// ("versanto_zh_CN.qm") and the name the Language menu shows, in that language.
struct UiLanguage
{
    const char *code;
    const char *name; // UTF-8
};

// Chinese (Simplified), Japanese, German and Spanish, in the menu's order.
std::span<const UiLanguage> uiLanguages();

// The choice the settings keep: empty for the system's language, "en" for English, else one
// of the codes above.
inline constexpr const char *kEnglishChoice = "en";

// The translation to load: the code of one of uiLanguages(), or empty for English (the texts as
// written). A choice names its language; the system's choice takes the first of the user's
// languages (QLocale::uiLanguages(), most wanted first) that is English or translated, and
// English for none. LANGUAGE=C (`languageVariable`) asks for the untranslated program.
QString translationFor(const QString &choice, const QStringList &systemLanguages,
                       const QString &languageVariable);

// Installs the program's translation `code` (built into the program under ":/i18n") and Qt's
// own for the same language (its dialogs' buttons, from Qt's translations folder), owned by
// `owner`. Nothing for an empty code. False when the program's own could not be loaded.
bool installTranslation(const QString &code, QObject *owner);

} // namespace versanto
