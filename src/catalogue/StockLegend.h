#pragma once
#include <QColor>
#include <QWidget>

class QLabel;

namespace kv::catalogue {

class StockStatusIcons;

// The legend bar Panel12 above the result grid: one small panel per marker, icon and text.
class StockLegend : public QWidget {
    Q_OBJECT
public:
    StockLegend(const StockStatusIcons& icons, QWidget* parent = nullptr);

    // Substitutes told apart by stock: the two stock entries, otherwise the plain one.
    void showSubstituteEntries(bool byStock);
    void setCampaignColour(const QColor& colour);
    QString arayinizCaption() const;
    // Hides one entry by its panel name (pnlKritik, pnlTedarik, pnlSiparisIle, lblStokDurumInfoArayiniz ...).
    void hideEntry(const QString& name);

private:
    QWidget* addEntry(const char* name, const QIcon& icon, const QString& text, const QString& hint = QString());

    QWidget* m_campaign = nullptr;
    QLabel* m_arayiniz = nullptr;
};

}  // namespace kv::catalogue
