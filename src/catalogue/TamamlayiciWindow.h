#pragma once
#include "db/EditableDataSet.h"
#include <QDialog>
#include <QHash>
#include <memory>

namespace kv {
class AppContext;
namespace widgets { class EditingGrid; }
}  // namespace kv

namespace kv::catalogue {

// "Tamamlayıcı Grup Stok Tanımlama": the complement groups (left) and the member products of
// the selected group (right), both edited in place; every post and delete is written at once.
class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTamamlayici(AppContext& context, QWidget* parent = nullptr);
    ~TfrmTamamlayici() override;

    db::EditableDataSet& qryTamamlayici() { return *m_groups; }
    db::EditableDataSet& qryDetay() { return *m_members; }
    widgets::EditingGrid& groupGrid() const { return *m_groupGrid; }
    widgets::EditingGrid& memberGrid() const { return *m_memberGrid; }

    // The ellipsis buttons: pick a group to go to, pick a product for the member row.
    void pickGroup();
    void pickMember();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildGroups();
    void buildMembers();
    void hookGroups();
    void hookMembers();
    void followGroup();
    void loadNames();
    QVariant currentGroupId() const;
    bool memberCanBeSaved();

    AppContext& m_context;
    std::unique_ptr<db::EditableDataSet> m_groups;
    std::unique_ptr<db::EditableDataSet> m_members;
    widgets::EditingGrid* m_groupGrid = nullptr;
    widgets::EditingGrid* m_memberGrid = nullptr;
    QHash<QString, QString> m_names;  // qryStokAdi: upper-case product code -> name
    QVariant m_shownGroup;
    bool m_shown = false;
};

}  // namespace kv::catalogue
