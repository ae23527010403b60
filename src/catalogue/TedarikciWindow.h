#pragma once
#include <QDialog>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

// "Tedarikçi Listesi": every brand of the catalogue as a card; a click picks it, a key jumps
// to the first brand starting with that key's character. chosenBrand() is empty after "İptal".
class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTedarikci(AppContext& context, QWidget* parent = nullptr);

    widgets::DataGrid& cards() const { return *m_cards; }
    QString chosenBrand() const { return m_chosen; }
    // The first card whose brand starts with the character; false leaves the position.
    bool jumpTo(QChar character);

    // The character a key stands for: its key code, so Shift or Caps Lock change nothing.
    static QChar keyCharacter(int key);

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    AppContext& m_context;
    widgets::DataGrid* m_cards = nullptr;
    QString m_chosen;
    bool m_shown = false;
};

}  // namespace kv::catalogue
