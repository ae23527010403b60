#pragma once
#include "widgets/Dialogs.h"

class QWidget;

namespace kv::widgets {

// The program's dialogs: TfrmUyari for messages, TfrmSorgu for questions, the toolkit's
// file choosers for file names.
class WidgetDialogs : public Dialogs {
public:
    explicit WidgetDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    void message(const QString& text, MessageKind kind) override;
    bool confirm(const QString& text) override;
    QString saveFileName(const QString& caption, const QString& defaultName, const QString& filter,
                         const QString& defaultSuffix) override;
    QString openFileName(const QString& caption, const QString& filter) override;

    // "Excel  (*.xls)|*.xls|Tümü|*.*" -> "Excel  (*.xls);;Tümü (*.*)"; a filter without '|'
    // is taken as already written for the toolkit.
    static QString toolkitFilter(const QString& filter);

private:
    QWidget* owner() const;
    QWidget* m_parent;
};

}  // namespace kv::widgets
