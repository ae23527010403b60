#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

// The complement filter of the list procedure: " ('A','B')", each code folded and quoted
// with its inner quotes doubled.
QString complementFilter(const QStringList& codes);

// The complement window: the complement groups of one product; a double click lists the
// group's members in the result grid (through `showMembers` with the complement filter).
class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    TfrmTamamlayiciUrun(AppContext& context, const QString& stokKodu, std::function<void(const QString&)> showMembers,
                        QWidget* parent = nullptr);

    widgets::DataGrid& grid() const { return *m_grid; }
    void chooseCurrentGroup();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& m_context;
    QString m_stokKodu;
    std::function<void(const QString&)> m_showMembers;
    widgets::DataGrid* m_grid = nullptr;
    bool m_shown = false;
};

}  // namespace kv::catalogue
