// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/qt_prompt.h"

#include "widgets/qt_convert.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace versanto {
namespace {

QMessageBox::Icon toQt(Prompt::Icon icon)
{
    switch (icon) {
    case Prompt::Icon::Error:
        return QMessageBox::Critical;
    case Prompt::Icon::Warning:
        return QMessageBox::Warning;
    case Prompt::Icon::Information:
        return QMessageBox::Information;
    case Prompt::Icon::Question:
        return QMessageBox::Question;
    case Prompt::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(Prompt::Answer answer)
{
    switch (answer) {
    case Prompt::Answer::Ok:
        return QMessageBox::Ok;
    case Prompt::Answer::Cancel:
        return QMessageBox::Cancel;
    case Prompt::Answer::Yes:
        return QMessageBox::Yes;
    case Prompt::Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons toQt(Prompt::Buttons buttons)
{
    switch (buttons) {
    case Prompt::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompt::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompt::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompt::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

} // namespace

// The texts of the document's commands and of the lifecycle come as plain English, marked
// with VERSANTO_UI_TEXT. Each is looked up whole, in the context "Prompt"; a text that carries
// a file name was looked up through localized() before the name went in, and is not found
// again here: it shows as it stands, as does every text without a translation.
QString QtPrompt::translatedText(std::u16string_view text)
{
    const QString english = toQString(text);
    const QByteArray source = english.toUtf8();
    const QString found = QCoreApplication::translate("Prompt", source.constData());
    // Not found, translate() hands back the UTF-8 decoded, which may differ from the text in
    // a lone surrogate of a file name.
    return found == QString::fromUtf8(source) ? english : found;
}

std::u16string QtPrompt::localized(std::u16string_view english) const
{
    return toU16(translatedText(english));
}

namespace {

QString translated(std::u16string_view text)
{
    return QtPrompt::translatedText(text);
}

// Qt reads the patterns between the parentheses of a filter and splits them at blanks, so
// "*.html;*.htm" becomes "*.html *.htm"; "*.*" would hide files without a dot on this
// platform, so it becomes "*".
QString toQtFilter(const FileDialogOptions::Filter &filter)
{
    QString patterns = toQString(filter.patterns);
    patterns.replace(u';', u' ');
    if (patterns == u"*.*")
        patterns = QStringLiteral("*");
    QString description = translated(filter.description);
    const qsizetype open = description.lastIndexOf(u'(');
    if (open > 0 && description.endsWith(u')'))
        description.truncate(open);
    return description.trimmed() + QStringLiteral(" (") + patterns + u')';
}

} // namespace

QtPrompt::QtPrompt(QWidget *owner) : m_owner(owner) {}

Prompt::Answer QtPrompt::message(std::u16string_view text, std::u16string_view caption, Icon icon,
                                 Buttons buttons, Answer defaultButton)
{
    // Texts break their lines with CR LF; a label shows a lone CR as a mark of its own.
    QString shown = translated(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(toQt(icon), translated(caption), shown, toQt(buttons), m_owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(toQt(defaultButton));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

int QtPrompt::choose(std::u16string_view text, std::u16string_view caption, Icon icon,
                     const std::vector<std::u16string> &buttons, int defaultButton)
{
    QMessageBox box(toQt(icon), translated(caption), translated(text), QMessageBox::NoButton,
                    m_owner);
    box.setWindowModality(Qt::ApplicationModal);
    QList<QAbstractButton *> added;
    for (const std::u16string &label : buttons)
        added << box.addButton(translated(label), QMessageBox::AcceptRole);
    if (defaultButton >= 0 && defaultButton < added.size())
        box.setDefaultButton(static_cast<QPushButton *>(added.at(defaultButton)));
    // Escape and the close box answer "no choice": without an escape button Qt would take
    // the only accepting one as the answer.
    auto *none = box.addButton(QMessageBox::Cancel);
    none->hide();
    box.setEscapeButton(none);
    box.exec();
    return static_cast<int>(added.indexOf(box.clickedButton()));
}

std::optional<std::filesystem::path> QtPrompt::openFile(const FileDialogOptions &options)
{
    return runFileDialog(options, false);
}

std::optional<std::filesystem::path> QtPrompt::saveFile(const FileDialogOptions &options)
{
    return runFileDialog(options, true);
}

std::optional<std::filesystem::path> QtPrompt::runFileDialog(const FileDialogOptions &options,
                                                             bool save)
{
    QFileDialog dialog(m_owner, translated(options.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save || !options.fileMustExist ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    QStringList filters;
    for (const FileDialogOptions::Filter &filter : options.filters)
        filters << toQtFilter(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(options.filterIndex, filters.first()));
    }
    dialog.setDefaultSuffix(toQString(options.defaultExtension));
    if (!options.initialDirectory.empty())
        dialog.setDirectory(pathToQString(options.initialDirectory));
    if (!options.fileName.empty())
        dialog.selectFile(pathToQString(options.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return toPath(dialog.selectedFiles().constFirst());
}

std::optional<FontSpec> QtPrompt::chooseFont(const FontSpec &current)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, toQFont(current), m_owner);
    if (!ok)
        return std::nullopt;
    return toFontSpec(font);
}

std::optional<std::u16string> QtPrompt::askText(std::u16string_view text,
                                                std::u16string_view caption,
                                                std::u16string_view initial)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(m_owner, toQString(caption), toQString(text),
                                                 QLineEdit::Normal, toQString(initial), &ok);
    if (!ok)
        return std::nullopt;
    return toU16(answer);
}

} // namespace versanto
