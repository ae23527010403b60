#pragma once
#include <QString>

namespace kv {

enum class MessageKind { Positive = 0, Caution = 1, Warning = 2 };

// Every message and question of the program goes through this interface: the windows show
// TfrmUyari and TfrmSorgu, tests put in a scripted one.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void message(const QString& text, MessageKind kind) = 0;
    // True only when the user answered "Evet".
    virtual bool confirm(const QString& text) = 0;
    // Filters may be written as "Excel  (*.xls)|*.xls". Both give an empty text when cancelled.
    virtual QString saveFileName(const QString& caption, const QString& defaultName, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    virtual QString openFileName(const QString& caption, const QString& filter) = 0;

protected:
    // No message, question or window may wait for the user while a database transaction is
    // open: every other terminal's writes would wait on its lock. Stops the program with the
    // dialog's text when one is (debug builds and the scripted dialogs of the tests).
    static void requireNoTransaction(const QString& text);
};

}  // namespace kv
