#pragma once
#include "notifications/BannerList.h"
#include "notifications/WindowTimer.h"
#include <QObject>
#include <functional>

namespace kv {
class AppContext;
}

namespace kv::notifications {

class BannerStrip;

// The two banners above the search and the footer at the bottom: their lists, the timers
// tmrBanner and tmrFooter, the buttons, F11 and the double-click actions.
class Banners : public QObject {
    Q_OBJECT
public:
    Banners(AppContext& context, QObject* parent);

    BannerStrip* strip() const { return m_strip; }
    BannerStrip* footer() const { return m_footer; }

    // USTBANNER "E": the banner timer at the server's time, started, and one tick at once.
    void startBanners();
    // ALTBANNER: "E" shows the footer, marks it active and starts its timer the same way;
    // otherwise the footer is hidden.
    void startFooter(bool on);

    void tmrBannerTimer();
    void tmrFooterTimer();
    void btnNextClick();
    void btnPriorClick();
    void btnFooterNextClick();
    void btnFooterPriorClick();
    void actFooterExecute();
    void imgLeftBannerDblClick();
    void imgRightBannerDblClick();
    void imgFooterDblClick();

    // Puts the text into the quick search and the brand into its box, and presses "Bul".
    std::function<void(const QString& text, const QString& brand)> search;
    // Empties the quick search and the brand box.
    std::function<void()> clearSearchBoxes;

    WindowTimer& tmrBanner() { return m_tmrBanner; }
    WindowTimer& tmrFooter() { return m_tmrFooter; }
    const BannerList& leftList() const { return m_left; }
    const BannerList& rightList() const { return m_right; }
    const BannerList& footerList() const { return m_footerList; }

private:
    void connectControls();
    void showPictures();
    void bannerDoubleClick(const BannerList& list);
    void openWebLink(const QString& link);
    static void stepIgnoringErrors(BannerList& list);

    AppContext& m_context;
    BannerList m_left;
    BannerList m_right;
    BannerList m_footerList;
    WindowTimer m_tmrBanner;
    WindowTimer m_tmrFooter;
    BannerStrip* m_strip = nullptr;
    BannerStrip* m_footer = nullptr;
};

}  // namespace kv::notifications
