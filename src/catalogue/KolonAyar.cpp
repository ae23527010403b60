/*
 * Lets the user edit the title, the multiplier and the column check rows kept in the user's own
 * record. The constructor builds the widgets from kolonAyarSettings(), the show event fills them
 * through KolonAyarRecord, and the save button writes them back and runs the callback that
 * refreshes the grids. m_rows runs parallel to kolonAyarSettings(), and the object name of each
 * check row is also its column name in the record. Both links must hold for loading and saving to
 * reach the right column.
 */
#include "catalogue/KolonAyar.h"
#include "app/AppContext.h"
#include "catalogue/KolonAyarCheck.h"
#include "catalogue/KolonAyarRecord.h"
#include "catalogue/KolonAyarTable.h"
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::catalogue {

TfrmKolonAyar::TfrmKolonAyar(AppContext& context, std::function<void()> getGridValues, QWidget* parent)
    : QDialog(parent), m_context(context), m_getGridValues(std::move(getGridValues))
{
    setObjectName(QStringLiteral("frmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    setWindowFlag(Qt::Tool);
    auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
    save->setObjectName(QStringLiteral("btnSepeteEkle"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(buildRows(), 1);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &TfrmKolonAyar::btnSepeteEkleClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 640);
}

void TfrmKolonAyar::open(AppContext& context, std::function<void()> getGridValues, QWidget* parent)
{
    TfrmKolonAyar window(context, std::move(getGridValues), parent);
    window.exec();
}

QWidget* TfrmKolonAyar::buildHeader()
{
    auto* group = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    m_baslik = new QLineEdit(group);
    m_baslik->setObjectName(QStringLiteral("edtBaslik"));
    m_carpan = new QDoubleSpinBox(group);
    m_carpan->setObjectName(QStringLiteral("numCarpan"));
    // With the Turkish locale and the group separator, 1234.5 is shown as 1.234,50.
    m_carpan->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The spin box rounds to two decimals, so a stored 1.256 is loaded as 1.26 and saved that way.
    m_carpan->setDecimals(2);
    // A spin box clamps to its range, which ends at 99.99 by default; without this line a stored
    // multiplier of 150 would load as 99.99.
    m_carpan->setRange(-1e9, 1e9);
    m_carpan->setGroupSeparatorShown(true);
    m_carpan->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Başlık Adı"), m_baslik);
    form->addRow(QStringLiteral("Çarpan"), m_carpan);
    return group;
}

QWidget* TfrmKolonAyar::buildRows()
{
    // Created without a parent because the scroll area takes ownership in setWidget() below.
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("kategori_ek_bilgiler"));
    auto* column = new QVBoxLayout(rows);
    for (const KolonAyarSetting& setting : kolonAyarSettings()) {
        auto* row = new KolonAyarCheck(setting.name, setting.caption, rows);
        column->addWidget(row);
        // Pushed in table order, so m_rows[i] belongs to kolonAyarSettings()[i];
        // captionDiscountRows relies on that.
        m_rows.push_back(row);
    }
    column->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    return scroll;
}

void TfrmKolonAyar::captionDiscountRows()
{
    // The discount names come from the session's properties, so the table leaves these captions
    // empty and they are filled here. For example kl_isk3 has iskonto 3 and takes names[2], which
    // is IskKolon3. Rows with iskonto 0 keep their fixed caption.
    const TProperties& p = *m_context.properties;
    const QString names[] = {p.IskKolon1, p.IskKolon2, p.IskKolon3, p.IskKolon4, p.IskKolon5, p.IskKolon6, p.IskKolon7};
    const auto& settings = kolonAyarSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (settings[i].iskonto > 0)
            m_rows[i]->setText(names[settings[i].iskonto - 1]);
    }
}

void TfrmKolonAyar::loadRecord()
{
    const std::optional<db::ResultSet> row = KolonAyarRecord(m_context).readAll();
    // Without a record the title stays empty, the multiplier stays 0 and the rows stay visible and
    // half-checked.
    if (!row)
        return;
    m_baslik->setText(row->text(QStringLiteral("kl_baslik")));
    m_carpan->setValue(row->toDouble(QStringLiteral("kl_carpan")));
    for (KolonAyarCheck* check : m_rows) {
        const int value = row->toInt(check->objectName());
        // A 2 is not set here because the row already starts at 2; it is only hidden below, and so
        // it goes back as 2 on saving.
        if (value == 0 || value == 1)
            check->setValue(value);
        check->setHidden(value == 2);
    }
}

void TfrmKolonAyar::centreOnDesktop()
{
    // Uses the area left free by the taskbar. On a free area of 1920 by 1040 the centre is (959,
    // 519); a window of 320 by 640 has its centre at (159, 319), so it moves to (800, 200).
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

void TfrmKolonAyar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnDesktop();
    captionDiscountRows();
    loadRecord();
}

void TfrmKolonAyar::keyPressEvent(QKeyEvent* event)
{
    // QDialog would click its default button on Enter, and push buttons in a dialog become default
    // by themselves, so Enter in the title field would save. Accepting the key here stops that,
    // while other keys, such as Escape to cancel, still reach QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmKolonAyar::btnSepeteEkleClick()
{
    // Hidden rows are collected too, since the record is written as a whole.
    QHash<QString, int> values;
    for (const KolonAyarCheck* check : m_rows)
        values.insert(check->objectName(), check->value());
    KolonAyarRecord(m_context).write(m_baslik->text(), m_carpan->value(), values);
    // Runs after the write because the grids are refreshed from the stored record, not from this
    // window.
    if (m_getGridValues)
        m_getGridValues();
    accept();
}

}  // namespace kv::catalogue
