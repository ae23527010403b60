/*
 * Lets the user pick one brand from a grid of cards. The brands are loaded on the first showEvent;
 * a click stores the brand in m_chosen and accepts the dialog, while the cancel button rejects it
 * and leaves m_chosen untouched. A released key goes through keyCharacter and jumpTo, which move
 * the current card without choosing it.
 */
#include "catalogue/TedarikciWindow.h"
#include "app/AppContext.h"
#include "app/GridLook.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "widgets/DataGrid.h"
#include "widgets/ResultSetModel.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::catalogue {

TfrmTedarikci::TfrmTedarikci(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    resize(1000, 640);
    auto* layout = new QVBoxLayout(this);
    m_cards = new widgets::DataGrid(QStringLiteral("grdTedarikciView"), this);
    widgets::GridColumn brand;
    brand.name = QStringLiteral("grdTedarikciViewMARKA");
    brand.field = QStringLiteral("MARKA");
    brand.caption = QStringLiteral("Marka");
    brand.width = 120;
    brand.alignment = Qt::AlignCenter;
    m_cards->setColumns({brand});
    GridLook::apply(*m_cards, *m_context.properties);
    widgets::GridStyle style = m_cards->model()->gridStyle();
    style.selectedRow = QColor(0, 0, 255);
    style.selectedText = Qt::white;
    m_cards->setGridStyle(style);
    widgets::GridOptions options;
    options.readOnly = true;
    options.cardWidth = 120;
    options.rowHeight = 34;
    m_cards->setOptions(options);
    layout->addWidget(m_cards, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    // Without auto-default and focus, Enter does not trigger the cancel button and the keyboard
    // stays with the cards, where the jump keys are wanted.
    cancel->setAutoDefault(false);
    cancel->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A negative row means that no card was hit. The brand is stored before accept(), so that
    // chosenBrand() is already set when the caller learns the result.
    connect(m_cards, &widgets::DataGrid::cellClicked, this, [this](int row) {
        if (row < 0)
            return;
        m_chosen = m_cards->resultSet().at(row, 0).toString();
        accept();
    });
}

void TfrmTedarikci::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    db::Query query(m_context.data->dbSirket());
    // The brand criterion's own list (the catalogue's brands), so a picked card always sets it.
    query.add(QStringLiteral("EXEC ap_Marka"));
    m_cards->setResultSet(query.open());
    m_cards->setFocus();
}

// Qt's codes for letter keys are the capital letters themselves, so the A key, 0x41, gives "A".
// Keys such as Escape have codes above 0xFFFF and give a null character, and so does Space, which
// is in range but neither a letter nor a digit.
QChar TfrmTedarikci::keyCharacter(int key)
{
    if (key <= 0 || key > 0xFFFF)
        return {};
    const QChar character(char16_t(key & 0xFFFF));
    return character.isLetterOrNumber() ? character : QChar();
}

bool TfrmTedarikci::jumpTo(QChar character)
{
    if (character.isNull())
        return false;
    const db::ResultSet& brands = m_cards->resultSet();
    // The search starts at the first row each time, so pressing the same key again stays on the
    // same card.
    for (int row = 0; row < brands.rowCount(); ++row) {
        if (brands.at(row, 0).toString().startsWith(character, Qt::CaseSensitive)) {
            m_cards->setCurrentRow(row);
            m_cards->activeView()->scrollTo(m_cards->activeView()->currentIndex());
            return true;
        }
    }
    return false;
}

void TfrmTedarikci::keyReleaseEvent(QKeyEvent* event)
{
    // A key that leads to a card is used up here; the others keep their normal handling in
    // QDialog.
    if (!jumpTo(keyCharacter(event->key())))
        QDialog::keyReleaseEvent(event);
}

}  // namespace kv::catalogue
