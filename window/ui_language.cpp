// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>

namespace versanto {
namespace {

constexpr UiLanguage kLanguages[] = {
    {"zh_CN", "中文(简体)"},
    {"ja", "日本語"},
    {"de", "Deutsch"},
    {"es", "Español"},
};

// The translation for one of the user's languages: English as written, a translated one, or
// nothing, so that the next language is tried. Traditional Chinese readers are not given the
// simplified characters unasked.
std::optional<QString> translationOf(const QString &uiLanguage)
{
    const QLocale locale(uiLanguage);
    switch (locale.language()) {
    case QLocale::English:
        return QString();
    case QLocale::Chinese:
        if (locale.script() == QLocale::TraditionalHanScript)
            return std::nullopt;
        return QStringLiteral("zh_CN");
    case QLocale::Japanese:
        return QStringLiteral("ja");
    case QLocale::German:
        return QStringLiteral("de");
    case QLocale::Spanish:
        return QStringLiteral("es");
    default:
        return std::nullopt;
    }
}

} // namespace

std::span<const UiLanguage> uiLanguages()
{
    return kLanguages;
}

QString translationFor(const QString &choice, const QStringList &systemLanguages,
                       const QString &languageVariable)
{
    if (choice == QLatin1String(kEnglishChoice))
        return {};
    for (const UiLanguage &language : kLanguages) {
        if (choice == QLatin1String(language.code))
            return choice;
    }
    if (languageVariable == u"C" || languageVariable == u"POSIX")
        return {};
    for (const QString &uiLanguage : systemLanguages) {
        if (const std::optional<QString> code = translationOf(uiLanguage))
            return *code;
    }
    return {};
}

bool installTranslation(const QString &code, QObject *owner)
{
    if (code.isEmpty())
        return true;
    auto *program = new QTranslator(owner);
    if (!program->load(QStringLiteral(":/i18n/versanto_") + code)) {
        delete program;
        return false;
    }
    QCoreApplication::installTranslator(program);
    // Qt's own texts (Yes, No, Cancel, the file dialog's) where Qt's translations are: in Qt's
    // folder, else (the Windows folder, whose Qt has none of its own) beside the program.
    auto *qt = new QTranslator(owner);
    const QString qtFile = QStringLiteral("qtbase_") + code;
    if (qt->load(qtFile, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qt->load(qtFile, QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}

} // namespace versanto
