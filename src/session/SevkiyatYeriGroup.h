#pragma once
#include <QGroupBox>

class QButtonGroup;

namespace kv {

class AppContext;

// The radio group "Sevkiyat Yeri": the branches and warehouses an order can ship from.
// Each item's value is the branch code followed by the warehouse code; its tag is the
// warehouse code as a number.
class SevkiyatYeriGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit SevkiyatYeriGroup(AppContext& context, QWidget* parent = nullptr);

    // Fills the items from TB_SUBELER (several branches) or TB_AYARLAR; shown only for several.
    void load();

    int count() const;
    QString selectedValue() const;
    int selectedTag() const;

private:
    void clearItems();

    AppContext& m_context;
    QButtonGroup* m_buttons = nullptr;
};

}  // namespace kv
