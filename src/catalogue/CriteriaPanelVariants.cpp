/*
 * Adapts the search page's criteria panel to the edition through a table of variants. For a
 * matching entry, apply hides widgets, renames labels, runs the entry's extra step and finally
 * sets the view button. Widgets are reached by object name, so the names in the table must follow
 * those of the page. Nothing is reset first: a second call with another edition would add its
 * changes to the earlier ones, and an edition without an entry leaves the panel untouched.
 */
#include "catalogue/CriteriaPanelVariants.h"
#include "catalogue/SearchPage.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

namespace kv::catalogue::CriteriaPanelVariants {

namespace {

struct Caption {
    const char* label;
    const char* text;
};

struct Variant {
    // The defaults let a table entry stop at the last part it needs; an entry with only an extra
    // step passes empty braces for the parts before it.
    Variant(QStringList editions, bool viewSwitch = true, QStringList hidden = {}, std::vector<Caption> captions = {},
            std::function<void(SearchPage&)> more = {})
        : editions(std::move(editions)), viewSwitch(viewSwitch), hidden(std::move(hidden)),
          captions(std::move(captions)), more(std::move(more))
    {
    }
    // Compared with case, so "tivel" would not match "Tivel".
    QStringList editions;
    bool viewSwitch;
    QStringList hidden;
    std::vector<Caption> captions;
    std::function<void(SearchPage&)> more;
};

// Labels are listed beside their combos because hiding a combo alone would leave its caption
// standing.
const QStringList Categories = {"lblAnaUrun", "cmbAna", "lblAltUrun1", "cmbAlt1", "lblAltUrun2", "cmbAlt2"};
const QStringList Vehicle = {"lblAracMarka", "cmbAracMarka", "lblAracModel", "cmbModel"};

template <typename Widget = QWidget>
Widget* child(SearchPage& page, const char* name)
{
    // Gives null when no child has both the name and the type. The callers use the result at once,
    // so they may only name widgets the page has.
    return page.findChild<Widget*>(QString::fromLatin1(name));
}

// A text criterion shown under a label of the panel that now names it.
void labelControl(SearchPage& page, const char* label, const char* control)
{
    // Both are shown explicitly because the entry's hidden list may have hidden the label just
    // before. For torvesk, Categories hides lblAltUrun2, and this brings it back above
    // edtGrupKodu.
    QWidget* edit = child(page, control);
    page.placeUnderLabel(QString::fromLatin1(label), edit);
    child(page, label)->show();
    edit->show();
}

void tivel(SearchPage& page)
{
    child(page, "chkLDYedek")->show();
    QWidget* groupCode = child(page, "edtGrupKodu");
    groupCode->show();
    // The group code can be seen but not typed into.
    groupCode->setEnabled(false);
}

void zolvane(SearchPage& page)
{
    // The entry has already hidden lblAltUrun1 and cmbAlt1, so their place is free for the stock
    // status combo, whose own label is passed along.
    page.placeUnderLabel(QStringLiteral("lblAltUrun1"), child(page, "cmbDurum"), child(page, "lblStokDurumu"));
}

void sarvo(SearchPage& page)
{
    labelControl(page, "lblAltUrun1", "edtOrjinalKodu");
    labelControl(page, "lblAltUrun2", "edtGrupKodu");
}

void tesmin(SearchPage& page)
{
    // Index 6 is the seventh item, so the combo must be filled before this runs, and filling it
    // again would bring the old text back. Only the text changes; the item's data stays. The info
    // label gets the same wording to match.
    child<QComboBox>(page, "cmbDurum")->setItemText(6, QStringLiteral("2 Güne Tedarik"));
    child<QLabel>(page, "lblStokDurumInfoArayiniz")->setText(QStringLiteral("2 Güne Tedarik"));
}

void torvesk(SearchPage& page)
{
    labelControl(page, "lblStokDurumu", "edtOrjinalKodu");
    labelControl(page, "lblAltUrun2", "edtGrupKodu");
    child(page, "edtHizliArama")->setMinimumWidth(360);
}

void zuva(SearchPage& page)
{
    auto* button = child<QPushButton>(page, "btnBul");
    button->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 140);"));
}

const std::vector<Variant>& variants()
{
    // Built on the first call, when the namespace-level lists it joins have been initialised.
    static const std::vector<Variant> table = {
        {{"TORLU", "Ekrom", "Sivren", "Nilo", "VinKel", "Pemarok", "Lorvinta", "kelso", "dramo", "Pirel", "Belkon",
          "Olvar", "Pendrovaluks", "Hormalek"}, true},
        {{"Tivel"}, true, {"cmbAlt2"}, {{"lblAltUrun2", "Motor"}}, tivel},
        {{"Varnesko"}, false, Categories},
        {{"zolvane"}, true, {"lblAltUrun1", "cmbAlt1", "lblAltUrun2", "cmbAlt2"}, {}, zolvane},
        {{"Sarvo"}, true, {"lblAnaUrun", "cmbAna", "cmbAlt1", "cmbAlt2"},
         {{"lblAltUrun1", "Orjinal Kodu"}, {"lblAltUrun2", "Grup Kodu"}}, sarvo},
        {{"virta"}, true, {"lblAracModel", "cmbModel", "lblAltUrun1", "cmbAlt1", "lblAltUrun2", "cmbAlt2"},
         {{"lblTedarikci", "Ürün"}, {"lblAracMarka", "Bijon aralığı"}, {"lblAnaUrun", "İnç"}}},
        {{"Gomsa"}, true, {}, {{"lblTedarikci", "Marka"}}},
        {{"ferin"}, true, {}, {{"lblTedarikci", "Marka"}, {"lblAltUrun2", "Ürün Özellik"}}},
        {{"tesmin"}, true, {}, {}, tesmin},
        {{"Merdo"}, true, Categories + Vehicle + QStringList{"lblStokDurumu", "cmbDurum"}},
        {{"pusko"}, true, {"lblAltUrun2", "cmbAlt2"}},
        {{"Temuzo"}, true, {},
         {{"lblAracMarka", "Traktör Marka"}, {"lblAracModel", "Traktör Model"}, {"lblAnaUrun", "Ana Aksamlar"},
          {"lblAltUrun1", "Ana Aksam Alt Grubu"}, {"lblAltUrun2", "Aksamlar"}},
         [](SearchPage& page) { page.actAltKategori2LoadExecute(); }},
        {{"torvesk"}, true, Categories + Vehicle + QStringList{"cmbDurum"},
         {{"lblStokDurumu", "Orjinal Kodu"}, {"lblAltUrun2", "Ürün Adı"}}, torvesk},
        {{"Rendavasi"}, true,
         QStringList{"lblKampanya", "lblYeniUrun", "chkKmp", "chkYeni", "edtKampanya", "edtYeniUrun"} + Categories},
        {{"Zuva"}, true, {}, {}, zuva},
    };
    return table;
}

}  // namespace

void apply(SearchPage& page, const QString& edition)
{
    // The search does not stop at a match, so an edition named in two entries would get both, in
    // table order.
    for (const Variant& variant : variants()) {
        if (!variant.editions.contains(edition))
            continue;
        for (const QString& name : variant.hidden) {
            // A name the page lacks is skipped here, while the captions below need their labels to
            // exist.
            if (QWidget* widget = page.findChild<QWidget*>(name))
                widget->hide();
        }
        for (const Caption& caption : variant.captions)
            child<QLabel>(page, caption.label)->setText(QString::fromUtf8(caption.text));
        // Runs after hiding and renaming so that it can show or move what those left. The test is
        // needed because calling an empty std::function throws.
        if (variant.more)
            variant.more(page);
        // Set last, so the entry's flag decides even if the extra step touched the button.
        // Varnesko is the one entry that hides it.
        child(page, "btnGorunum")->setVisible(variant.viewSwitch);
    }
}

}  // namespace kv::catalogue::CriteriaPanelVariants
