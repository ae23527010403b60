#pragma once
#include <QIcon>
#include <QString>

class QMainWindow;

namespace kv {

class Dialogs;
class TProperties;

// The look of the main window from the company profile's colours, the toolbar pictures,
// and the toolkit's Turkish translation.
namespace MainWindowLook {

void apply(QMainWindow& window, const TProperties& profile);
QIcon toolbarIcon(const QString& buttonName);
// Loads the toolkit's own Turkish texts; a failure is told as "Hata : " and the start goes on.
void loadTranslation(const QString& homeFolder, Dialogs& dialogs);

}  // namespace MainWindowLook
}  // namespace kv
