// The window's side of word timing: F5 as a line or a word stamp, the mode, and taking the
// word tags out.
#include "window/main_form.h"

#include "core/tag_commands.h"
#include "player/player_link.h"
#include "widgets/qt_text_buffer.h"
#include "window/word_timing.h"

#include <QAction>

namespace versanto {

void TMainForm::createWordTiming()
{
    m_words = std::make_unique<WordTiming>(*m_actions.value(QStringLiteral("NTagWordTiming")),
                                           *pbtnInsertTag, *m_buffer, *m_document, *m_player);
}

void TMainForm::NTagStampClick(QObject *sender)
{
    if (m_words->on())
        m_words->stamp();
    else
        NTagAddTimeClick(sender);
}

void TMainForm::NTagWordTimingClick(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    m_words->setOn(item ? item->isChecked() : !m_words->on());
}

void TMainForm::NTagDeleteWordTagsClick(QObject *)
{
    CommandScope scope(*m_buffer);
    removeWordTimeTagsInFile(*m_document);
}

} // namespace versanto
