/*
 * Shows the keyboard shortcuts in a modal window. Each table of key and action literals becomes
 * the rows of an in-memory result set, shown in a read-only grid of its own. The first table is
 * for everybody; a user whose Plasiyermi is "E" gets the second grid beside it and a wider window.
 */
#include "support/TfrmTusBilgi.h"
#include "core/TProgramUser.h"
#include "widgets/DataGrid.h"
#include <QHBoxLayout>
#include <QTableView>
#include <algorithm>

namespace kv::support {

namespace {

using Shortcuts = std::vector<std::pair<const char*, const char*>>;

const Shortcuts kEveryone = {
    {"Enter", "Bul"}, {"F3", "Temizle"}, {"F12", "İskonto Ekranı"}, {"Ctrl + F", "Hızlı Arama"},
    {"Ctrl + S", "Sepet"}, {"Ctrl + R", "Resim"}, {"Ctrl + H", "Hesap Makinası"}, {"Ctrl + D", "Muadil Stoklar"},
    {"F11", "Banner Ekranı"},
};

const Shortcuts kRepresentatives = {
    {"Ctrl + M", "Plasiyer Açık Sepet Rehberi"}, {"Ctrl + N", "Tüm Plasiyer Açık Sepet Rehberi"},
    {"Ctrl + B", "Müşteri Açık Sepet Rehberi"}, {"Ctrl + 1", "Müşteri Değiştirme Rehberi"},
    {"Ctrl + X", "Müşteri Bilgileri"},
};

widgets::DataGrid* shortcutList(const QString& name, const Shortcuts& shortcuts, int descriptionWidth, QWidget* parent)
{
    // The grid's name is put before its column names, so that two lists in one window do not share
    // a column name.
    auto* grid = new widgets::DataGrid(name, parent);
    grid->setOptions({.readOnly = true});
    grid->setColumns({
        {.name = name + QStringLiteral("Tus"), .field = "TUS", .caption = "Tuş", .width = 70},
        {.name = name + QStringLiteral("Islem"), .field = "ISLEM", .caption = "İşlem", .width = descriptionWidth,
         .fitContent = true},
    });
    std::vector<db::ResultSet::Row> rows;
    // The literals are plain char strings with Turkish letters in them, hence the conversion from
    // UTF-8.
    for (const auto& [key, action] : shortcuts)
        rows.push_back({QString::fromUtf8(key), QString::fromUtf8(action)});
    grid->setResultSet(db::ResultSet({QStringLiteral("TUS"), QStringLiteral("ISLEM")}, std::move(rows)));
    // Every shortcut is read whole, without a scroll bar (a list this short never scrolls).
    grid->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Comes last: shownWidth() adds up the fitted column widths, which depend on the rows, and
    // counts a visible scroll bar, which the policies above rule out.
    grid->setMinimumWidth(grid->shownWidth());
    return grid;
}

}  // namespace

TfrmTusBilgi::TfrmTusBilgi(const TProgramUser& user, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTusBilgi"));
    setWindowTitle(QStringLiteral("Tuş Bilgisi"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(shortcutList(QStringLiteral("grdTuslar"), kEveryone, 135, this));
    const bool representative = user.Plasiyermi == QStringLiteral("E");
    if (representative)
        layout->addWidget(shortcutList(QStringLiteral("grdPlasiyerTuslar"), kRepresentatives, 210, this));
    const int width = representative ? RepresentativeWidth : CustomerWidth;
    // The named widths are a lower limit. Should the grids' minimum widths and the margins come to
    // 560, a representative's window is 560 wide instead of 541.
    setFixedSize(std::max(width, layout->minimumSize().width()), 300);
}

void TfrmTusBilgi::open(const TProgramUser& user, QWidget* parent)
{
    TfrmTusBilgi window(user, parent);
    window.exec();
}

}  // namespace kv::support
