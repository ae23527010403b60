#pragma once
#include "lookup/TBaseForm.h"

class QLineEdit;

namespace kv {
namespace widgets { class DataGrid; }
}

namespace kv::catalogue {

// The caution when a correct word is already stored in another row.
extern const QString DuplicateWordText;

// The robot's folding of Turkish capitals: İ Ğ Ş ı Ç Ö Ü become I G S I C O U.
QString RobotFoldWord(const QString& word);

// "Robot Kelime Kayıtları": per correct word the wrong spellings users type, stored folded in
// tb_robot. Typing a stored correct word edits its row instead of adding a second one.
class TfrmRobot : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmRobot(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* edtDogru() const { return m_edtDogru; }
    QLineEdit* edtYanlis() const { return m_edtYanlis; }
    widgets::DataGrid& list() const { return *m_list; }
    // Leaving "Doğru Kelime": the stored row of the word, or a new row for it.
    void edtDogruExit();
    void loadListRow(int row);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void hookData();
    void openList();
    void loadEditing(const QString& sql, const QString& name, const QVariant& value);
    void showEditedWords();
    void afterWrite();
    bool wordIsStored() const;
    bool focusMovesForward(Qt::FocusReason reason) const;

    QLineEdit* m_edtDogru = nullptr;
    QLineEdit* m_edtYanlis = nullptr;
    widgets::DataGrid* m_list = nullptr;
    bool m_shown = false;
};

}  // namespace kv::catalogue
