/*
 * Builds a two-column set of radio buttons from a query and tells which one is chosen. load()
 * replaces the buttons and ticks the first; the getters then ask the button group, which keeps the
 * numeric code as the button's id, while the joined code text travels on the button as a property.
 */
#include "session/SevkiyatYeriGroup.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace kv {

SevkiyatYeriGroup::SevkiyatYeriGroup(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Sevkiyat Yeri"), parent), m_context(context), m_buttons(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    new QGridLayout(this);
    hide();
}

void SevkiyatYeriGroup::clearItems()
{
    // buttons() returns a list of its own, so removing from the group inside the loop does not
    // disturb the iteration.
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
}

void SevkiyatYeriGroup::load()
{
    const bool severalBranches = m_context.properties->IsCokluSube;
    db::Query query(m_context.data->dbSirket());
    query.add(severalBranches ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER")
                              : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR"));
    db::ResultSet& rows = query.open();
    // An empty result keeps the items of an earlier load.
    if (!rows.isEmpty()) {
        clearItems();
        auto* layout = static_cast<QGridLayout*>(this->layout());
        for (int index = 0; !rows.eof(); rows.next(), ++index) {
            auto* item = new QRadioButton(rows.text(QStringLiteral("SUBE_ADI")), this);
            item->setProperty("value", rows.text(QStringLiteral("SUBE_KODU")) + rows.text(QStringLiteral("DEPO_KODU")));
            m_buttons->addButton(item, rows.toInt(QStringLiteral("DEPO_KODU")));
            // Two items to a row: index 3 lands in row 1, column 1.
            layout->addWidget(item, index / 2, index % 2);
            item->setChecked(index == 0);
        }
    }
    setVisible(severalBranches);
}

int SevkiyatYeriGroup::count() const { return int(m_buttons->buttons().size()); }

QString SevkiyatYeriGroup::selectedValue() const
{
    const QAbstractButton* selected = m_buttons->checkedButton();
    return selected ? selected->property("value").toString() : QString();
}

// Gives -1 while no button is checked, as before the first load().
int SevkiyatYeriGroup::selectedTag() const { return m_buttons->checkedId(); }

}  // namespace kv
