/*
 * Stands in for real dialogs by recording each request and answering from queues filled
 * beforehand, so no window opens and no call waits for a user. Every request first passes
 * requireNoTransaction and is then recorded; confirm and the two file choosers reply with the
 * oldest queued answer.
 */
#include "widgets/ScriptedDialogs.h"

namespace kv {

void ScriptedDialogs::message(const QString& text, MessageKind kind)
{
    requireNoTransaction(text);
    m_messages.append({text, kind});
}

bool ScriptedDialogs::confirm(const QString& text)
{
    requireNoTransaction(text);
    m_questions.append(text);
    // Queued answers are used up in order. Once they run out the default answer is given, and
    // clear() leaves that default unchanged.
    return m_answers.isEmpty() ? m_defaultAnswer : m_answers.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& defaultName, const QString& filter,
                                      const QString& defaultSuffix)
{
    requireNoTransaction(caption);
    m_fileRequests.append({true, caption, defaultName, filter, defaultSuffix});
    return nextFileName();
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& filter)
{
    requireNoTransaction(caption);
    m_fileRequests.append({false, caption, QString(), filter, QString()});
    return nextFileName();
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Message& message : m_messages)
        texts << message.text;
    return texts;
}

void ScriptedDialogs::clear()
{
    m_messages.clear();
    m_questions.clear();
    m_fileRequests.clear();
    m_answers.clear();
    m_fileNames.clear();
}

// An empty queue gives a null string, which callers see as a cancelled chooser.
QString ScriptedDialogs::nextFileName() { return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue(); }

}  // namespace kv
