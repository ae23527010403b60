/*
 * Records what the code under test asks of its dialogs and feeds it scripted replies, so no window
 * has to open. A test queues answers and file names before it triggers an action, then reads the
 * recorded messages, questions and file requests.
 */
#pragma once
#include "widgets/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace kv {

// Dialogs for tests: remembers every message and question, answers questions from a queue
// (then with the default answer) and file choosers from a queue (then as cancelled).
class ScriptedDialogs : public Dialogs {
public:
    struct Message {
        QString text;
        MessageKind kind;
    };
    struct FileRequest {
        bool save;
        QString caption;
        QString defaultName;
        QString filter;
        QString defaultSuffix;
    };

    void message(const QString& text, MessageKind kind) override;
    bool confirm(const QString& text) override;
    QString saveFileName(const QString& caption, const QString& defaultName, const QString& filter,
                         const QString& defaultSuffix) override;
    QString openFileName(const QString& caption, const QString& filter) override;

    void queueAnswer(bool yes) { m_answers.enqueue(yes); }
    void setDefaultAnswer(bool yes) { m_defaultAnswer = yes; }
    void queueFileName(const QString& fileName) { m_fileNames.enqueue(fileName); }

    // The three lists are returned by reference, so what a caller holds changes with later calls;
    // copy a list to compare before and after.
    const QList<Message>& messages() const { return m_messages; }
    const QStringList& questions() const { return m_questions; }
    const QList<FileRequest>& fileRequests() const { return m_fileRequests; }
    QStringList messageTexts() const;
    // An empty result means that no message has been recorded, which lets a test check for
    // silence.
    QString lastMessage() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear();

private:
    QList<Message> m_messages;
    QStringList m_questions;
    QList<FileRequest> m_fileRequests;
    QQueue<bool> m_answers;
    QQueue<QString> m_fileNames;
    bool m_defaultAnswer = false;

    QString nextFileName();
};

}  // namespace kv
