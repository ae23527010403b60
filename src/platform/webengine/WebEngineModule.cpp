// The embedded browser's engine as a module of its own, loaded by platform::WebView on the
// first page it shows inside: linked into the program, the engine's libraries would be mapped
// and initialised at every start, whether or not a page is ever shown.
#include <QUrl>
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* kvCreateWebEngineView(QWidget* parent)
{
    return new QWebEngineView(parent);
}

extern "C" Q_DECL_EXPORT void kvLoadWebAddress(QWidget* view, const QUrl& address)
{
    static_cast<QWebEngineView*>(view)->load(address);
}
