// SPDX-License-Identifier: GPL-3.0-or-later
// Each translation file holds every text the sources show, each translated, and nothing else.
#include "temp_folder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace versanto {
namespace {

struct Entry
{
    QString source;
    // One text, or for a message with a number (%n) one for each plural form of the language.
    QStringList translations;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished one
};

// Messages by context and source text.
using Catalog = std::map<std::pair<QString, QString>, Entry>;

std::string show(const QString &text)
{
    return text.toStdString();
}

// The texts of the element just started, with lupdate's <byte value="xd"/> for a control
// character put back in: its own text, or the text of each of its <numerusform>s (the
// spaces lupdate lays out between them are no text).
QStringList readTexts(QXmlStreamReader &xml)
{
    QString text;
    QStringList forms;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1StringView("numerusform")) {
                text.clear();
            } else if (xml.name() == QLatin1StringView("byte")) {
                const QString value = xml.attributes().value(QLatin1StringView("value")).toString();
                text += QChar(value.mid(1).toUShort(nullptr, 16));
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == QLatin1StringView("numerusform")) {
                forms << text;
                text.clear();
            }
            break;
        default:
            break;
        }
    }
    return forms.isEmpty() ? QStringList{text} : forms;
}

Catalog readTs(const QString &file)
{
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << show(file);
    QXmlStreamReader xml(&in);
    Catalog catalog;
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            entry = {};
        } else if (xml.name() == u"source") {
            entry.source = readTexts(xml).constFirst();
        } else if (xml.name() == u"translation") {
            entry.type = xml.attributes().value(QLatin1StringView("type")).toString();
            entry.translations = readTexts(xml);
            catalog[{context, entry.source}] = entry;
        }
    }
    EXPECT_FALSE(xml.hasError()) << show(file) << ": " << show(xml.errorString());
    return catalog;
}

QStringList listOf(const char *joined)
{
    return QString::fromUtf8(joined).split(u'|', Qt::SkipEmptyParts);
}

// What lupdate finds in the sources now, read as the build's update target reads them.
Catalog extracted()
{
    const test::TempFolder folder;
    const QString ts = QString::fromStdString((folder.path() / "now.ts").string());
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(VERSANTO_SOURCE_DIR));
    lupdate.start(QStringLiteral(VERSANTO_LUPDATE),
                  listOf(VERSANTO_LUPDATE_OPTIONS) + listOf(VERSANTO_TRANSLATED_DIRS) +
                      QStringList{QStringLiteral("-silent"), QStringLiteral("-ts"), ts});
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    return readTs(ts);
}

// The %1, %2... a text fills in, in order of their numbers, and the number %n of a plural.
std::string placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%[0-9n]"));
    QStringList found;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found << match.captured();
    found.sort();
    return found.join(u' ').toStdString();
}

// The access keys of a menu text: each "&" before a letter ("&&" is an ampersand).
int accessKeys(const QString &text)
{
    int keys = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            ++keys;
        ++i;
    }
    return keys;
}

TEST(TranslationFiles, HoldEveryTextOfTheSourcesTranslated)
{
    const Catalog sources = extracted();
    ASSERT_GT(sources.size(), 100u) << "lupdate found too few texts: are its options right?";
    for (const QString &file : listOf(VERSANTO_TS_FILES)) {
        SCOPED_TRACE(show(file));
        const Catalog catalog = readTs(file);
        for (const auto &[key, entry] : sources) {
            if (!catalog.contains(key))
                ADD_FAILURE() << "not in the file: [" << show(key.first) << "] "
                              << show(key.second);
        }
        for (const auto &[key, entry] : catalog) {
            SCOPED_TRACE("[" + show(key.first) + "] " + show(key.second));
            EXPECT_TRUE(sources.contains(key)) << "no longer in the sources";
            EXPECT_EQ(show(entry.type), "") << "not finished";
            for (const QString &translation : entry.translations) {
                EXPECT_FALSE(translation.isEmpty());
                EXPECT_EQ(placeholders(translation), placeholders(entry.source));
                EXPECT_EQ(accessKeys(translation), accessKeys(entry.source));
                EXPECT_EQ(translation.count(u'\n'), entry.source.count(u'\n'));
            }
        }
    }
}

} // namespace
} // namespace versanto
