/*
 * Drives the two banners and the footer. A timer tick or a button click steps the lists, and
 * showPictures then hands each list's current row to its picture. The left and right lists share
 * one timer and are stepped together, while the footer has its own. A double click on a picture
 * looks up the current row and either starts a search through the search callback or opens a web
 * page. The owner sets the callbacks and calls startBanners and startFooter once the settings are
 * loaded.
 */
#include "notifications/Banners.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"
#include "notifications/BannerPicture.h"
#include "notifications/BannerStrip.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include <QScopeGuard>
#include <QToolButton>

namespace kv::notifications {

namespace {

// Milliseconds; the start functions replace it with the server's time.
constexpr int kDesignedInterval = 18000;

std::function<db::ResultSet()> serverCall(AppContext& context, const QString& statement)
{
    // The context is held by reference and must outlive the lists; the statement is copied. Each
    // call creates its own query, so the database is looked up at load time and not at
    // construction.
    return [&context, statement] {
        db::Query query(context.data->dbSirket());
        query.add(statement);
        return query.open();
    };
}

}  // namespace

Banners::Banners(AppContext& context, QObject* parent)
    : QObject(parent),
      m_context(context),
      m_left(serverCall(context, QStringLiteral("EXEC ap_GetBannerNew 'L'")), BannerList::Order::Ascending, false),
      m_right(serverCall(context, QStringLiteral("EXEC ap_GetBannerNew 'R'")), BannerList::Order::Ascending, true),
      m_footerList(serverCall(context, QStringLiteral("EXEC ap_GetFooter")), BannerList::Order::Descending, false),
      m_tmrBanner(QStringLiteral("tmrBanner"), kDesignedInterval, this),
      m_tmrFooter(QStringLiteral("tmrFooter"), kDesignedInterval, this)
{
    // Both widgets are created without a parent, and a parent widget given later becomes their
    // owner. They must exist before connectControls runs.
    m_strip = BannerStrip::bannerStrip(context.properties->FCompanyBr);
    m_footer = BannerStrip::footer();
    m_tmrBanner.onTimer = [this] { tmrBannerTimer(); };
    m_tmrFooter.onTimer = [this] { tmrFooterTimer(); };
    connectControls();
}

void Banners::connectControls()
{
    connect(m_strip->next(), &QToolButton::clicked, this, &Banners::btnNextClick);
    connect(m_strip->prior(), &QToolButton::clicked, this, &Banners::btnPriorClick);
    connect(m_footer->next(), &QToolButton::clicked, this, &Banners::btnFooterNextClick);
    connect(m_footer->prior(), &QToolButton::clicked, this, &Banners::btnFooterPriorClick);
    connect(m_strip->left(), &BannerPicture::doubleClicked, this, &Banners::imgLeftBannerDblClick);
    connect(m_strip->right(), &BannerPicture::doubleClicked, this, &Banners::imgRightBannerDblClick);
    connect(m_footer->left(), &BannerPicture::doubleClicked, this, &Banners::imgFooterDblClick);
}

void Banners::startBanners()
{
    const int repeat = m_context.ayar->BannerTekrar;
    m_left.rotation().setRepeat(repeat);
    m_right.rotation().setRepeat(repeat);
    // The setting is in seconds and the timer in milliseconds: 20 becomes 20000.
    m_tmrBanner.setInterval(m_context.ayar->BannerSure * 1000);
    m_tmrBanner.setEnabled(true);
    // The lists are still closed at the first start, so this tick loads them and the pictures
    // appear without waiting a full interval.
    tmrBannerTimer();
}

void Banners::startFooter(bool on)
{
    m_footer->setVisible(on);
    if (!on)
        return;
    // Set only when the footer is switched on; actFooterExecute does nothing without it.
    m_context.ayar->FooterIsActive = true;
    m_footerList.rotation().setRepeat(m_context.ayar->BannerTekrar);
    m_tmrFooter.setInterval(m_context.ayar->BannerSure * 1000);
    m_tmrFooter.setEnabled(true);
    tmrFooterTimer();
}

// Server errors of a tick are ignored; the next tick tries again.
void Banners::stepIgnoringErrors(BannerList& list)
{
    // The error is caught per list, so a failing left list does not keep the right one from
    // stepping.
    try {
        list.rotation().tick();
    } catch (const std::exception&) {
    }
}

void Banners::tmrBannerTimer()
{
    stepIgnoringErrors(m_left);
    stepIgnoringErrors(m_right);
    showPictures();
}

void Banners::tmrFooterTimer()
{
    stepIgnoringErrors(m_footerList);
    showPictures();
}

void Banners::showPictures()
{
    // All three pictures are refreshed whichever list moved; showRow skips those that are
    // unchanged. A list that is closed or empty gives null and clears its picture.
    m_strip->left()->showRow(m_left.current());
    m_strip->right()->showRow(m_right.current());
    m_footer->left()->showRow(m_footerList.current());
}

void Banners::btnNextClick()
{
    // Both lists must be loaded, otherwise one would move alone.
    if (!m_left.isOpen() || !m_right.isOpen())
        return;
    m_left.rotation().forward();
    m_right.rotation().forward();
    showPictures();
}

void Banners::btnPriorClick()
{
    if (!m_left.isOpen() || !m_right.isOpen())
        return;
    m_left.rotation().back();
    m_right.rotation().back();
    showPictures();
}

void Banners::btnFooterNextClick()
{
    if (!m_footerList.isOpen())
        return;
    m_footerList.rotation().forward();
    showPictures();
}

void Banners::btnFooterPriorClick()
{
    if (!m_footerList.isOpen())
        return;
    m_footerList.rotation().back();
    showPictures();
}

void Banners::actFooterExecute()
{
    // isHidden() reports the footer's own state even while its window is not on screen, which
    // isVisible() would not, so this toggles correctly in both cases.
    if (m_context.ayar->FooterIsActive)
        m_footer->setVisible(m_footer->isHidden());
}

void Banners::imgLeftBannerDblClick() { bannerDoubleClick(m_left); }

void Banners::imgRightBannerDblClick() { bannerDoubleClick(m_right); }

// The banner timer pauses meanwhile and runs on afterwards only if it was running; the search
// boxes are emptied in every case, also when the banner has no action.
void Banners::bannerDoubleClick(const BannerList& list)
{
    const bool running = m_tmrBanner.isEnabled();
    m_tmrBanner.setEnabled(false);
    // The guard also runs on the early return and when a callback throws. It empties the boxes
    // after the search has used their text.
    const auto end = qScopeGuard([this, running] {
        m_tmrBanner.setEnabled(running);
        if (clearSearchBoxes)
            clearSearchBoxes();
    });
    // This points into the list's rows. With the timer stopped, no tick can reload them while the
    // search runs.
    const BannerRow* row = list.current();
    if (!row)
        return;
    // A text or a brand alone is enough for a search; the other is passed on empty.
    if (row->isLink == QStringLiteral("A") && (!row->aramaText.isEmpty() || !row->marka.isEmpty()) && search)
        search(row->aramaText, row->marka);
    if (row->isLink == QStringLiteral("W") && !row->link.isEmpty())
        openWebLink(row->link);
}

void Banners::imgFooterDblClick()
{
    const bool running = m_tmrFooter.isEnabled();
    m_tmrFooter.setEnabled(false);
    const auto end = qScopeGuard([this, running] { m_tmrFooter.setEnabled(running); });
    const BannerRow* row = m_footerList.current();
    if (!row)
        return;
    // Unlike the banners, the footer empties the search boxes only after it has started a search.
    if (row->isLink == QStringLiteral("A") && (!row->aramaText.isEmpty() || !row->marka.isEmpty()) && search) {
        search(row->aramaText, row->marka);
        if (clearSearchBoxes)
            clearSearchBoxes();
    }
    if (row->isLink == QStringLiteral("W") && !row->link.isEmpty())
        openWebLink(row->link);
}

// Only web pages open: a file or network path could start a program.
void Banners::openWebLink(const QString& link)
{
    // Strict parsing makes a malformed address invalid instead of repairing it. Surrounding spaces
    // are trimmed first, as they would otherwise count as part of the address.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (platform::WebAddress::isWebAddress(url))
        platform::WebView::openInSystemBrowser(url);
}

}  // namespace kv::notifications
